#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/background.h"

namespace nestglow::shell {

inline constexpr std::string_view kMainWindow = "main";

// The answer to one request: a JSON value, or an error text in Title Case
// ending in a full stop. A large value may come already written as JSON text
// (`value_text`, then used instead of `value`), so that it is written where it
// is worked out rather than built as a document and written on the loop's thread.
struct Reply {
  bool ok = true;
  nlohmann::json value;
  std::string error;
  std::string value_text;

  static Reply success(nlohmann::json value = nullptr) { return {true, std::move(value), {}, {}}; }
  // `json_text` must be one JSON value in UTF-8.
  static Reply success_text(std::string json_text) { return {true, nullptr, {}, std::move(json_text)}; }
  static Reply failure(std::string text) { return {false, nullptr, std::move(text), {}}; }
};

using Respond = std::function<void(Reply)>;
// Reads its arguments (shell/arguments.h) before it acts: an argument it cannot use ends the request
// with that argument's error.
using RequestHandler = std::function<void(const nlohmann::json& args, const Respond& respond)>;

// Sends an event to the page; may be called from any thread.
using EmitEvent = std::function<void(const std::string& channel, const nlohmann::json& payload)>;

// Works out a reply in the background (run_in_background) and gives it through
// `respond` on the loop's thread.
inline void reply_in_background(PostToLoop post, Respond respond, std::function<Reply()> work) {
  run_in_background<Reply>(std::move(post), std::move(work), std::move(respond));
}

// Which windows may send a request.
enum class Access {
  EveryWindow,
  MainWindow,  // the window labelled `main` only
  Refused,     // the handler exists, but no window may use it
};

enum class Permission { Allowed, Refused };

// Every request the host knows, each registered once with its name, the
// windows that may send it and its handler.
class RequestRegistry {
 public:
  void add(std::string name, Access access, RequestHandler handler);

  // Whether the window with this label may send the named request; nothing
  // for a name the host does not know.
  std::optional<Permission> permission_for(std::string_view window_label, std::string_view name) const;

  // Answers exactly once through `respond`, unless the handler ends the process.
  void dispatch(std::string_view window_label, std::string_view name, const nlohmann::json& args,
                const Respond& respond) const;

  // The names of every registered request, in alphabetical order.
  std::vector<std::string> names() const;

 private:
  struct Entry {
    Access access;
    RequestHandler handler;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace nestglow::shell
