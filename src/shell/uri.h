#pragma once

#include <string>
#include <string_view>

namespace nestglow::shell {

// The interface is served from this origin, a URI scheme of the program's own.
inline constexpr std::string_view kPrivateScheme = "nestglow";
inline constexpr std::string_view kPrivateHost = "app";
inline constexpr std::string_view kEntryUri = "nestglow://app/index.html";

// The scheme of an absolute URI in lower case; empty when there is none.
std::string uri_scheme(std::string_view uri);

// True for nestglow://app/… (the scheme in any letter case, the host exactly
// "app", no user, no port, any path).
bool is_private_origin(std::string_view uri);

}  // namespace nestglow::shell
