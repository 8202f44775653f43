/*
 * Checks the fonts bundled in interface_files(). Every path with a font extension must match
 * kFontFile and be WOFF2, and the family, subset and weight triples found must equal the expected
 * set exactly, so an extra file and a missing file both fail. The second test reads the entry page
 * as ContentTable serves it and requires its preload links to name exactly the latin-subset font
 * files.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "content/content_table.h"

namespace nestglow::content {
namespace {

// Font files are named family-subset-weight-style.extension, for example
// "assets/manrope-latin-ext-400-normal-<hash>.woff2".
const std::regex kFontFile(R"(^assets/(manrope|dm-mono)-([a-z-]+)-(\d{3})-normal-[^.]+\.(woff2?|ttf|otf)$)");

TEST(EmbeddedFonts, OnlyWoff2InTheLatinSubsetsOfTheLoadedWeights) {
  const std::set<std::string> expected = {
      "manrope latin 400", "manrope latin-ext 400", "manrope latin 500", "manrope latin-ext 500",
      "manrope latin 600", "manrope latin-ext 600", "manrope latin 700", "manrope latin-ext 700",
      "dm-mono latin 400", "dm-mono latin-ext 400", "dm-mono latin 500", "dm-mono latin-ext 500",
  };
  std::set<std::string> embedded;
  for (const auto& file : interface_files()) {
    const std::string path(file.path);
    // Font-like is judged by extension alone, so a font whose name breaks the pattern fails the
    // assertion below instead of being skipped.
    const bool font_like =
        path.ends_with(".woff") || path.ends_with(".woff2") || path.ends_with(".ttf") || path.ends_with(".otf");
    if (!font_like) continue;
    std::smatch match;
    ASSERT_TRUE(std::regex_match(path, match, kFontFile)) << path;
    EXPECT_EQ(match[4], "woff2") << path;
    embedded.insert(match[1].str() + " " + match[2].str() + " " + match[3].str());
  }
  EXPECT_EQ(embedded, expected);
}

TEST(EmbeddedFonts, TheEntryPagePreloadsExactlyTheLatinSubsets) {
  const std::regex preload(R"re(<link rel="preload" href="/(assets/[^"]+)" as="font" type="font/woff2" crossorigin)re");
  const std::string page = ContentTable(interface_files()).serve("/index.html").bytes;
  std::set<std::string> preloaded;
  // Capture 1 is the path without its leading slash, which is the form interface file paths take.
  for (std::sregex_iterator it(page.begin(), page.end(), preload), end; it != end; ++it) preloaded.insert((*it)[1]);

  std::set<std::string> latin;
  for (const auto& file : interface_files()) {
    const std::string path(file.path);
    std::smatch match;
    if (std::regex_match(path, match, kFontFile) && match[2] == "latin") latin.insert(path);
  }
  EXPECT_EQ(latin.size(), 6u);
  EXPECT_EQ(preloaded, latin);
}

}  // namespace
}  // namespace nestglow::content
