#pragma once

#include "program_requests.h"

namespace nestglow::test_support {

// The program's requests as the program registers them, acting on nothing: no window, no
// process, and background work that never runs.
inline shell::RequestRegistry program_registry(bool automation) {
  shell::RequestRegistry registry;
  add_program_requests(registry, {.windows = [](std::string_view) -> shell::Window* { return nullptr; },
                                  .process = {.exit = [](int) {}, .restart = [] {}},
                                  .hand_to_system = [](const std::string&) { return true; },
                                  .post = [](std::function<void()>) {},
                                  .automation = automation});
  return registry;
}

}  // namespace nestglow::test_support
