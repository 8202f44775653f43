#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nestglow::shell {

// The answer to one request: a JSON value, or an error text in Title Case
// ending in a full stop.
struct Reply {
  bool ok = true;
  nlohmann::json value;
  std::string error;

  static Reply success(nlohmann::json value = nullptr) { return {true, std::move(value), {}}; }
  static Reply failure(std::string text) { return {false, nullptr, std::move(text)}; }
};

using Respond = std::function<void(Reply)>;
using RequestHandler = std::function<void(const nlohmann::json& args, const Respond& respond)>;

// Request handlers by name, behind the permission set: a request runs only
// when its name is known and allowed for the sending window.
class RequestRouter {
 public:
  void add(std::string name, RequestHandler handler);

  // Answers exactly once through `respond`, unless the handler ends the process.
  void dispatch(std::string_view window_label, std::string_view name, const nlohmann::json& args,
                const Respond& respond) const;

 private:
  std::map<std::string, RequestHandler, std::less<>> handlers_;
};

}  // namespace nestglow::shell
