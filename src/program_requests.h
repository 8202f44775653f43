#pragma once

#include "shell/process_requests.h"
#include "shell/requests.h"
#include "shell/system_requests.h"
#include "shell/window.h"

namespace nestglow {

// What the program's requests act on.
struct ProgramServices {
  shell::WindowLookup windows;
  shell::ProcessControl process;
  shell::HandToSystem hand_to_system;
};

// Registers every request the program answers: discover_obsidian_vaults for
// every window; the window, process, updater and open_external requests for
// the main window.
void add_program_requests(shell::RequestRegistry& registry, ProgramServices services);

}  // namespace nestglow
