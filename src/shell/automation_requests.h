#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/requests.h"

namespace nestglow::shell {

// Requests that exist only when the program is started with --automation.
// automation_emit_event (`channel`, optional `payload`) sends the payload to
// the page's listeners on the channel from a thread of its own, the way
// background work reports back.
void add_automation_requests(RequestRegistry& registry, EmitEvent emit);

}  // namespace nestglow::shell
