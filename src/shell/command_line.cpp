/*
 * Turns the program's options into a CommandLine and fails on the first option other than
 * --automation; repeating that option is accepted.
 */
#include "shell/command_line.h"

namespace nestglow::shell {

std::variant<CommandLine, std::string> parse_command_line(std::span<const std::string> options) {
  CommandLine command_line;
  for (const std::string& option : options) {
    if (option != "--automation") return "Unknown Option: " + option + ".";
    command_line.automation = true;
  }
  return command_line;
}

}  // namespace nestglow::shell
