#pragma once

#include <optional>

namespace nestglow::net {

// The port the local model runtime listens on.
inline constexpr int kRuntimePort = 11434;

// Reads a port number (1 to 65535, digits only) from an environment value;
// nothing for a missing or malformed value.
std::optional<int> parse_runtime_port(const char* value);

}  // namespace nestglow::net
