/*
 * Checks that parse_command_line accepts no options or the single exact flag --automation, and
 * otherwise returns error text naming the unknown option instead of a CommandLine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace nestglow::shell {
namespace {

TEST(CommandLine, OnlyTheAutomationFlagIsAccepted) {
  const struct {
    std::vector<std::string> options;
    bool automation;
  } accepted[] = {
      {{}, false},
      {{"--automation"}, true},
  };
  for (const auto& c : accepted) {
    const auto parsed = parse_command_line(c.options);
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << c.options.size();
    EXPECT_EQ(std::get<CommandLine>(parsed).automation, c.automation);
  }

  const struct {
    std::vector<std::string> options;
    const char* error;
  } refused[] = {
      {{"--display=:1"}, "Unknown Option: --display=:1."},
      {{"--automation", "nestglow://app/"}, "Unknown Option: nestglow://app/."},
      {{"-automation"}, "Unknown Option: -automation."},
      {{"--Automation"}, "Unknown Option: --Automation."},
  };
  // Matching is exact and case-sensitive: one dash or a capital letter makes the option unknown,
  // and an extra argument is refused even after a valid flag.
  for (const auto& c : refused) {
    const auto parsed = parse_command_line(c.options);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.error;
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

}  // namespace
}  // namespace nestglow::shell
