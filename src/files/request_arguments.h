#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace nestglow::files {

// The text argument `name` of a request, or nothing when it is missing or not text.
inline const std::string* text_argument(const nlohmann::json& args, const char* name) {
  if (!args.is_object()) return nullptr;
  const auto found = args.find(name);
  return found != args.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

}  // namespace nestglow::files
