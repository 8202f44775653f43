/*
 * Checks that parse_runtime_port accepts only a bare decimal port from 1 to 65535. An unset,
 * empty, signed, padded, suffixed, overflowing or hexadecimal text gives no value.
 */
#include "net/runtime_port.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace nestglow::net {
namespace {

TEST(RuntimePort, ReadsOnlyAPlainPortNumber) {
  const std::vector<std::pair<const char*, std::optional<int>>> cases = {
      {"11434", 11434},
      {"1", 1},
      {"65535", 65535},
      {nullptr, std::nullopt},
      {"", std::nullopt},
      {"0", std::nullopt},
      {"65536", std::nullopt},
      {"-1", std::nullopt},
      {"+80", std::nullopt},
      {" 80", std::nullopt},
      {"80 ", std::nullopt},
      {"80a", std::nullopt},
      {"99999999999", std::nullopt},
      {"0x50", std::nullopt},
  };
  for (const auto& [value, expected] : cases) {
    // An unset value prints as "(unset)" so a failing case is still named in the output.
    EXPECT_EQ(parse_runtime_port(value), expected) << (value ? value : "(unset)");
  }
}

}  // namespace
}  // namespace nestglow::net
