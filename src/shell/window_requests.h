#pragma once

#include "shell/requests.h"
#include "shell/window.h"

namespace nestglow::shell {

// The window_* requests, for the main window only. Each names its window
// with `label`; a missing or unknown label and malformed arguments are
// answered with an error. Setting the title or position, minimizing and
// closing exist but are refused. Full screen, maximize, unmaximize and set
// size answer once the window has carried them out.
void add_window_requests(RequestRegistry& registry, WindowLookup windows);

}  // namespace nestglow::shell
