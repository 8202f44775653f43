#pragma once

#include <span>
#include <string>
#include <variant>

namespace nestglow::shell {

struct CommandLine {
  bool automation = false;  // --automation: WebKitWebDriver may drive the window
};

// Reads the options after the program name. `--automation` is the only one;
// anything else is answered with an error text.
std::variant<CommandLine, std::string> parse_command_line(std::span<const std::string> options);

}  // namespace nestglow::shell
