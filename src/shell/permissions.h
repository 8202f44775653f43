#pragma once

#include <optional>
#include <string_view>

namespace nestglow::shell {

inline constexpr std::string_view kMainWindow = "main";

enum class Permission { Allowed, Refused };

// Whether the window with this label may send the named request; nothing for
// a name the host does not know.
std::optional<Permission> permission_for(std::string_view window_label, std::string_view request);

}  // namespace nestglow::shell
