/*
 * Checks the settings compiled into the updater: the feed address must pass is_https_url, end in
 * /latest-v2.json and hold no "{". The current version must be 0.1.5, parse as a semantic version
 * and appear in the user agent.
 */
#include "updater/settings.h"

#include <gtest/gtest.h>

#include "updater/https_fetch.h"
#include "updater/semver.h"

namespace nestglow::updater {
namespace {

TEST(UpdaterSettings, FeedIsAnHttpsAddressOfTheLatestFeed) {
  const auto settings = compiled_settings();
  EXPECT_TRUE(is_https_url(settings.feed_url)) << settings.feed_url;
  EXPECT_TRUE(settings.feed_url.ends_with("/latest-v2.json")) << settings.feed_url;
  EXPECT_EQ(settings.feed_url.find('{'), std::string::npos) << settings.feed_url;
}

TEST(UpdaterSettings, CurrentVersionIsTheProgramsSemanticVersion) {
  const auto settings = compiled_settings();
  EXPECT_EQ(settings.current_version, "0.1.5");
  EXPECT_TRUE(parse_version(settings.current_version).has_value());
  EXPECT_EQ(user_agent(), "nestglow-updater/0.1.5");
}

}  // namespace
}  // namespace nestglow::updater
