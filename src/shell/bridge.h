#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "shell/requests.h"

namespace nestglow::shell {

// Name of the script message handler the bridge posts to.
inline constexpr std::string_view kBridgeHandler = "nestglow";

// Longest message and deepest nesting of arrays and objects the host reads;
// both are checked on the text, before it is parsed.
inline constexpr std::size_t kMaxMessageBytes = 8 * 1024 * 1024;
inline constexpr int kMaxMessageDepth = 64;

// A fresh random token for one run; only the injected bridge knows it.
std::string new_bridge_token();

// The script placed in the page before its own scripts: it defines
// window.__NESTGLOW__ with invoke(name, args), which resolves with the host's
// JSON value or rejects with an Error carrying the host's text, and
// listen(channel, callback), which hands the callback every event the host
// sends on that channel and returns a function that stops it. The script
// keeps its own references to everything it uses, taken before any script of
// the page runs, and the token passes through no function at all.
std::string bridge_script(std::string_view token);

// The script that hands one event to the page's listeners on `channel`.
std::string event_script(std::string_view channel, const nlohmann::json& payload);

struct BridgeRequest {
  std::string name;
  nlohmann::json args;
};

// Reads one message posted by the bridge: {"token", "name", "args"} as JSON
// text. A message without the run's token is refused, and so is one that is
// too long or too deeply nested.
std::variant<BridgeRequest, std::string> parse_bridge_message(std::string_view text, std::string_view token);

// The JSON text the bridge receives as the answer.
std::string reply_text(const Reply& reply);

}  // namespace nestglow::shell
