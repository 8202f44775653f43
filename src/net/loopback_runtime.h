#pragma once

#include <string>
#include <variant>

#include "net/runtime_requests.h"

namespace nestglow::net {

// A reply body larger than this is not handed to the page.
inline constexpr std::size_t kMaxReplyBytes = 4 * 1024 * 1024;

inline constexpr std::string_view kRuntimeReplyTooLarge = "Local Runtime Reply Too Large.";

// Sends the request over HTTP to 127.0.0.1 on `port`: no proxy, no
// redirects, no Origin header, and the request's time limit for the whole
// exchange. Blocks until the answer arrives or the limit has passed.
std::variant<RuntimeResponse, std::string> send_to_loopback_runtime(int port, const RuntimeRequest& request);

}  // namespace nestglow::net
