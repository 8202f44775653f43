#include "shell/navigation.h"

#include <algorithm>
#include <array>

#include "shell/uri.h"

namespace nestglow::shell {

namespace {

constexpr std::array<std::string_view, 4> kSystemSchemes{"http", "https", "mailto", "obsidian"};

}  // namespace

NavigationDecision decide_navigation(std::string_view uri, NavigationTarget target) {
  if (target == NavigationTarget::Page && is_private_origin(uri)) return NavigationDecision::Load;
  return NavigationDecision::Refuse;
}

bool is_system_address(std::string_view uri) {
  return std::ranges::find(kSystemSchemes, uri_scheme(uri)) != kSystemSchemes.end();
}

}  // namespace nestglow::shell
