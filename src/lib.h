#pragma once

namespace nestglow {

// Starts Nestglow: opens the main window and serves the interface until the
// window is closed. Returns the process exit status.
int run(int argc, char** argv);

}  // namespace nestglow
