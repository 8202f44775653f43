#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/requests.h"
#include "shell/window.h"

namespace nestglow::shell {

// The request that exists only when the program is started with --automation,
// for the tests: automation_emit_event (`channel`, optional `payload`), which sends the
// payload to the page's listeners on the channel from a thread of its own, the
// way background work reports back.
void add_automation_requests(RequestRegistry& registry, EmitEvent emit);

}  // namespace nestglow::shell
