#pragma once

#include <string_view>

namespace nestglow::shell {

// Where a navigation would show its document. WebKitGTK does not tell the
// page's own frame from frames inside it, so both count as the page.
enum class NavigationTarget { Page, NewWindow };

enum class NavigationDecision {
  Load,            // the web view goes ahead
  OpenExternally,  // handed to the system's handler for the scheme; the page stays
  Refuse,
};

// The page stays on the private origin (frames may also show srcdoc
// documents); http, https, mailto and obsidian addresses go to the system,
// from the page and from requests for a new window alike. No new window is
// ever created.
NavigationDecision decide_navigation(std::string_view uri, NavigationTarget target);

}  // namespace nestglow::shell
