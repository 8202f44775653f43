#pragma once

#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "shell/requests.h"

namespace nestglow::shell {

// Name of the script message handler the bridge posts to.
inline constexpr std::string_view kBridgeHandler = "nestglow";

// A fresh random token for one run; only the injected bridge knows it.
std::string new_bridge_token();

// The script placed in the page before its own scripts: it defines
// window.__NESTGLOW__.invoke(name, args), which resolves with the host's JSON
// value or rejects with an Error carrying the host's text.
std::string bridge_script(std::string_view token);

struct BridgeRequest {
  std::string name;
  nlohmann::json args;
};

// Reads one message posted by the bridge: {"token", "name", "args"} as JSON
// text. A message without the run's token is refused.
std::variant<BridgeRequest, std::string> parse_bridge_message(std::string_view text, std::string_view token);

// The JSON text the bridge receives as the answer.
std::string reply_text(const Reply& reply);

}  // namespace nestglow::shell
