#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/requests.h"

namespace nestglow::shell {

// Sends an event to the page; may be called from any thread.
using EmitEvent = std::function<void(const std::string& channel, const nlohmann::json& payload)>;

// Requests that exist only when the program is started with --automation.
// automation_emit_event (`channel`, optional `payload`) sends the payload to
// the page's listeners on the channel from a thread of its own, the way
// background work reports back.
void add_automation_requests(RequestRegistry& registry, EmitEvent emit);

}  // namespace nestglow::shell
