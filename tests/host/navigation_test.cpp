#include <gtest/gtest.h>

#include "shell/navigation.h"
#include "shell/uri.h"

namespace nestglow::shell {
namespace {

constexpr auto Load = NavigationDecision::Load;
constexpr auto System = NavigationDecision::OpenExternally;
constexpr auto Refuse = NavigationDecision::Refuse;

TEST(Navigation, DecisionTable) {
  const struct {
    const char* uri;
    NavigationDecision page;
    NavigationDecision new_window;
  } cases[] = {
      {"nestglow://app/index.html", Load, Refuse},
      {"nestglow://app/", Load, Refuse},
      {"nestglow://app/settings?apps=1#top", Load, Refuse},
      {"NestGlow://APP/index.html", Load, Refuse},
      {"nestglow://app", Load, Refuse},
      {"nestglow://app.evil/", Refuse, Refuse},
      {"nestglow://other/index.html", Refuse, Refuse},
      {"nestglow://user@app/", Refuse, Refuse},
      {"nestglow://app:80/", Refuse, Refuse},
      {"nestglow:app/index.html", Refuse, Refuse},
      {"https://ollama.com/download", System, System},
      {"http://127.0.0.1:11434/", System, System},
      {"HTTPS://example.org/", System, System},
      {"mailto:someone@example.org", System, System},
      {"obsidian://open?vault=abc", System, System},
      {"about:srcdoc", Load, Refuse},
      {"about:blank", Refuse, Refuse},
      {"file:///etc/passwd", Refuse, Refuse},
      {"javascript:alert(1)", Refuse, Refuse},
      {"data:text/html,hi", Refuse, Refuse},
      {"blob:nestglow://app/1234", Refuse, Refuse},
      {"ftp://example.org/", Refuse, Refuse},
      {"ms-settings:display", Refuse, Refuse},
      {"", Refuse, Refuse},
      {"/relative/path", Refuse, Refuse},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decide_navigation(c.uri, NavigationTarget::Page), c.page) << c.uri;
    EXPECT_EQ(decide_navigation(c.uri, NavigationTarget::NewWindow), c.new_window) << c.uri;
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
