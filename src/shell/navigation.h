#pragma once

#include <string_view>

namespace nestglow::shell {

// Where a navigation would show its document. WebKitGTK does not tell the
// page's own frame from frames inside it, so both count as the page.
enum class NavigationTarget { Page, NewWindow };

enum class NavigationDecision {
  Load,  // the web view goes ahead
  Refuse,
};

// The page stays on the private origin; every other address, and every
// request for a new window, is refused. Addresses reach the system only
// through the open_external request, which only the page itself can send.
NavigationDecision decide_navigation(std::string_view uri, NavigationTarget target);

// The addresses the host hands to the system: http, https, mailto and
// obsidian.
bool is_system_address(std::string_view uri);

}  // namespace nestglow::shell
