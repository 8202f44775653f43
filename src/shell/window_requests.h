#pragma once

#include "shell/requests.h"
#include "shell/window.h"

namespace nestglow::shell {

// The window_* requests. Each names its window with `label`; a missing or
// unknown label and malformed arguments are answered with an error.
void add_window_requests(RequestRouter& router, WindowLookup windows);

}  // namespace nestglow::shell
