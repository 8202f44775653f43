#pragma once

#include <functional>

#include "shell/requests.h"

namespace nestglow::shell {

struct ProcessControl {
  std::function<void(int status)> exit;  // ends the process with this status
  std::function<void()> restart;         // starts a fresh copy of the program, then ends this one
};

// process_exit (optional whole-number `code`, 0 when absent) and
// process_restart, for the main window. Neither answers: the process ends.
void add_process_requests(RequestRegistry& registry, ProcessControl control);

}  // namespace nestglow::shell
