/*
 * Turns an environment value into a port, accepting only plain decimal digits in the range 1 to
 * 65535.
 */
#include "net/runtime_port.h"

#include <charconv>
#include <cstring>

namespace nestglow::net {

std::optional<int> parse_runtime_port(const char* value) {
  if (value == nullptr) return std::nullopt;
  const char* end = value + std::strlen(value);
  // from_chars accepts a leading '-', so this first-digit check is what rejects "-80" and the
  // empty string.
  if (value == end || *value < '0' || *value > '9') return std::nullopt;
  int port = 0;
  const auto [rest, error] = std::from_chars(value, end, port);
  // All text must be read: "8080x" leaves rest short of end, and "70000" is out of range.
  if (error != std::errc{} || rest != end || port < 1 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace nestglow::net
