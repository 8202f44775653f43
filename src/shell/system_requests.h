#pragma once

#include <functional>
#include <string>

#include "shell/requests.h"

namespace nestglow::shell {

// Hands an address to the system's program for its scheme; false when none
// took it.
using HandToSystem = std::function<bool(const std::string& uri)>;

// open_external (`uri`), for the main window: an http, https, mailto or
// obsidian address goes to the system while the page stays; anything else is
// refused.
void add_open_external_request(RequestRegistry& registry, HandToSystem hand_to_system);

}  // namespace nestglow::shell
