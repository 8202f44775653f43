#pragma once

#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reading a request's arguments. A reader that finds its argument missing, of the wrong kind or
// out of range throws ArgumentError; the request registry answers the request with its text.
namespace nestglow::shell {

class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The named argument as sent, or nullptr when the request does not carry it.
inline const nlohmann::json* find_argument(const nlohmann::json& args, std::string_view name) {
  if (!args.is_object()) return nullptr;
  const auto found = args.find(name);
  return found != args.end() ? &*found : nullptr;
}

namespace detail {

// The argument, which must be there and pass `is_kind`; else the text `must_be` followed by its name.
inline const nlohmann::json& argument_of_kind(const nlohmann::json& args, std::string_view name,
                                              bool (nlohmann::json::*is_kind)() const noexcept,
                                              std::string_view must_be) {
  const nlohmann::json* value = find_argument(args, name);
  if (value == nullptr || !(value->*is_kind)()) throw ArgumentError(std::string(must_be) + std::string(name) + ".");
  return *value;
}

}  // namespace detail

// "Argument Must Be Text: {name}." unless the argument is text.
inline const std::string& text_argument(const nlohmann::json& args, std::string_view name) {
  return detail::argument_of_kind(args, name, &nlohmann::json::is_string, "Argument Must Be Text: ")
      .get_ref<const std::string&>();
}

// "Argument Must Be True Or False: {name}." unless the argument is true or false.
inline bool flag_argument(const nlohmann::json& args, std::string_view name) {
  return detail::argument_of_kind(args, name, &nlohmann::json::is_boolean, "Argument Must Be True Or False: ")
      .get<bool>();
}

// "Argument Must Be A Number: {name}." unless the argument is a number.
inline double number_argument(const nlohmann::json& args, std::string_view name) {
  return detail::argument_of_kind(args, name, &nlohmann::json::is_number, "Argument Must Be A Number: ").get<double>();
}

// "Argument Must Be A Whole Number: {name}." unless the argument is a whole number that fits an int.
inline int whole_number_argument(const nlohmann::json& args, std::string_view name) {
  constexpr std::string_view kMustBe = "Argument Must Be A Whole Number: ";
  const nlohmann::json& value = detail::argument_of_kind(args, name, &nlohmann::json::is_number_integer, kMustBe);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw ArgumentError(std::string(kMustBe) + std::string(name) + ".");
  }
  return value.get<int>();
}

}  // namespace nestglow::shell
