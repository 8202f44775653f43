#include "shell/uri.h"

#include <algorithm>
#include <cctype>

namespace nestglow::shell {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool is_scheme_char(char c, bool first) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isalpha(u)) return true;
  return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

}  // namespace

std::string uri_scheme(std::string_view uri) {
  const auto colon = uri.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  for (std::size_t i = 0; i < colon; ++i) {
    if (!is_scheme_char(uri[i], i == 0)) return {};
  }
  return lower(uri.substr(0, colon));
}

// The scheme is compared in any letter case, as URI schemes are. The host is
// not: the web view keeps the letter case of a host under a scheme of the
// program's own, so nestglow://APP/ is another origin to it, with a storage of
// its own, and must not count as the interface's.
bool is_private_origin(std::string_view uri) {
  if (uri_scheme(uri) != kPrivateScheme) return false;
  const std::string_view rest = uri.substr(kPrivateScheme.size() + 1);
  if (!rest.starts_with("//")) return false;
  const std::string_view after_slashes = rest.substr(2);
  const auto end = after_slashes.find_first_of("/?#");
  return after_slashes.substr(0, end) == kPrivateHost;
}

}  // namespace nestglow::shell
