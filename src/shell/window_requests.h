#pragma once

#include "shell/requests.h"
#include "shell/window.h"

namespace nestglow::shell {

// The window_* requests, for the main window only. Each names its window
// with `label`; a missing or unknown label and malformed arguments are
// answered with an error. The page's own: full screen, maximize, unmaximize
// and set size, which answer once the window has carried them out, centre,
// and the queries whether the window is maximized or full screen. Setting the
// title or position, minimizing and closing exist but are refused.
void add_window_requests(RequestRegistry& registry, WindowLookup windows);

// The other read-only window queries, for the main window: title, inner and
// outer size and position, whether it is minimized, visible, decorated or
// resizable, scale factor and theme. The window may ask them; the page itself
// does not, the tests do.
void add_window_queries(RequestRegistry& registry, const WindowLookup& windows);

}  // namespace nestglow::shell
