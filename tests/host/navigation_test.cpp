#include <gtest/gtest.h>

#include "shell/navigation.h"
#include "shell/uri.h"

namespace nestglow::shell {
namespace {

constexpr auto Load = NavigationDecision::Load;
constexpr auto Refuse = NavigationDecision::Refuse;

// Only the private origin loads, and only in the page: other addresses,
// about:srcdoc among them, never replace the interface, and no navigation
// hands an address to the system.
TEST(Navigation, DecisionTable) {
  const struct {
    const char* uri;
    NavigationDecision page;
    NavigationDecision new_window;
    bool system_address;  // open_external may hand it to the system
  } cases[] = {
      {"nestglow://app/index.html", Load, Refuse, false},
      {"nestglow://app/", Load, Refuse, false},
      {"nestglow://app/settings?apps=1#top", Load, Refuse, false},
      // The scheme in any letter case is the private one; the host is the web view's origin, kept in its case.
      {"NESTGLOW://app/index.html", Load, Refuse, false},
      {"NestGlow://app/?apps=1", Load, Refuse, false},
      {"NESTGLOW://APP/index.html", Refuse, Refuse, false},
      {"NestGlow://APP/index.html", Refuse, Refuse, false},
      {"nestglow://App/", Refuse, Refuse, false},
      {"nestglow://APP", Refuse, Refuse, false},
      {"nestglow://app", Load, Refuse, false},
      {"nestglow://app.evil/", Refuse, Refuse, false},
      {"nestglow://other/index.html", Refuse, Refuse, false},
      {"nestglow://user@app/", Refuse, Refuse, false},
      {"nestglow://app:80/", Refuse, Refuse, false},
      {"nestglow:app/index.html", Refuse, Refuse, false},
      {"https://ollama.com/download", Refuse, Refuse, true},
      {"http://127.0.0.1:11434/", Refuse, Refuse, true},
      {"HTTPS://example.org/", Refuse, Refuse, true},
      {"Obsidian://open?vault=abc", Refuse, Refuse, true},
      {"MAILTO:someone@example.org", Refuse, Refuse, true},
      {"mailto:someone@example.org", Refuse, Refuse, true},
      {"obsidian://open?vault=abc", Refuse, Refuse, true},
      {"about:srcdoc", Refuse, Refuse, false},
      {"about:blank", Refuse, Refuse, false},
      {"file:///etc/passwd", Refuse, Refuse, false},
      {"javascript:alert(1)", Refuse, Refuse, false},
      {"data:text/html,hi", Refuse, Refuse, false},
      {"blob:nestglow://app/1234", Refuse, Refuse, false},
      {"ftp://example.org/", Refuse, Refuse, false},
      {"ms-settings:display", Refuse, Refuse, false},
      {"", Refuse, Refuse, false},
      {"/relative/path", Refuse, Refuse, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decide_navigation(c.uri, NavigationTarget::Page), c.page) << c.uri;
    EXPECT_EQ(decide_navigation(c.uri, NavigationTarget::NewWindow), c.new_window) << c.uri;
    EXPECT_EQ(is_system_address(c.uri), c.system_address) << c.uri;
  }
}

TEST(Uri, SchemeIsLowerCaseOrEmpty) {
  EXPECT_EQ(uri_scheme("HTTPS://x"), "https");
  EXPECT_EQ(uri_scheme("web+app:x"), "web+app");
  EXPECT_EQ(uri_scheme("1http://x"), "");
  EXPECT_EQ(uri_scheme("no scheme"), "");
  EXPECT_EQ(uri_scheme(":x"), "");
}

}  // namespace
}  // namespace nestglow::shell
