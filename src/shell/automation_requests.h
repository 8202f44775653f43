#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/requests.h"
#include "shell/window.h"

namespace nestglow::shell {

// Requests that exist only when the program is started with --automation, for
// the tests: the window queries the page never sends (add_window_queries), and
// automation_emit_event (`channel`, optional `payload`), which sends the
// payload to the page's listeners on the channel from a thread of its own, the
// way background work reports back.
void add_automation_requests(RequestRegistry& registry, const WindowLookup& windows, EmitEvent emit);

}  // namespace nestglow::shell
