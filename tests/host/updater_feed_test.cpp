/*
 * Tests read_feed_answer, which turns an HTTP status and body into Update, NoUpdate or
 * CheckFailure, given the current version and an ordered list of platform keys. It also tests
 * PendingUpdates and update_metadata. entry and feed_with build feed JSON text. The parameterised
 * suites cover which platform entry is chosen, which answers mean no update, and which message
 * each bad answer fails with.
 */
#include "updater/feed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nestglow::updater {
namespace {

using nlohmann::json;

const Version kCurrent = *parse_version("0.1.5");

// The signature is "sig-" plus the same name, which OffersTheNewerVersionWithItsInstaller rebuilds
// from the url.
std::string entry(const std::string& name) {
  return R"({"url": "https://releases.example/)" + name + R"(", "signature": "sig-)" + name + R"("})";
}

// The platforms text goes inside braces, so an empty string gives an empty platforms object.
std::string feed_with(const std::string& version, const std::string& platforms) {
  return R"({"version": ")" + version + R"(", "notes": "Calmer cards.", "pub_date": "2026-12-01T10:00:00Z",
               "platforms": {)" +
         platforms + "}}";
}

struct FoundCase {
  std::string name;
  std::string body;
  std::vector<std::string_view> keys;
  std::string url;
};

class FeedFindsEntry : public ::testing::TestWithParam<FoundCase> {};

TEST_P(FeedFindsEntry, OffersTheNewerVersionWithItsInstaller) {
  const auto outcome = read_feed_answer(200, GetParam().body, kCurrent, GetParam().keys);
  const auto* update = std::get_if<Update>(&outcome);
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->entry.url, GetParam().url);
  // For example, ".../nsis.exe" takes the text after the last slash, "nsis.exe", and expects the
  // signature "sig-nsis.exe".
  EXPECT_EQ(update->entry.signature, "sig-" + GetParam().url.substr(GetParam().url.rfind('/') + 1));
}

// The platform keys are copied into vectors so each FoundCase can hold its own list.
const std::vector<std::string_view> kWindows(windows_platform_keys().begin(), windows_platform_keys().end());
const std::vector<std::string_view> kLinux(linux_platform_keys().begin(), linux_platform_keys().end());

// The NSIS key wins over the plain Windows key even though it comes second in the feed, so the key
// list's order decides, not the feed's. Without a platforms object, the top-level url and
// signature serve every platform.
INSTANTIATE_TEST_SUITE_P(
    PlatformKeys, FeedFindsEntry,
    ::testing::Values(
        FoundCase{"NsisFirst",
                  feed_with("0.2.0", R"("windows-x86_64": )" + entry("plain.exe") + R"(, "windows-x86_64-nsis": )" +
                                         entry("nsis.exe")),
                  kWindows, "https://releases.example/nsis.exe"},
        FoundCase{"WindowsPlainOnly", feed_with("0.2.0", R"("windows-x86_64": )" + entry("plain.msi")), kWindows,
                  "https://releases.example/plain.msi"},
        FoundCase{"Linux",
                  feed_with("0.2.0", R"("windows-x86_64": )" + entry("plain.exe") + R"(, "linux-x86_64": )" +
                                         entry("nestglow.tar.gz")),
                  kLinux, "https://releases.example/nestglow.tar.gz"},
        FoundCase{"TopLevelForEveryPlatform",
                  R"({"version": "1.0.0", "url": "https://releases.example/all.exe", "signature": "sig-all.exe"})",
                  kWindows, "https://releases.example/all.exe"},
        FoundCase{"TopLevelOnLinux",
                  R"({"version": "1.0.0", "url": "https://releases.example/all.bin", "signature": "sig-all.bin"})",
                  kLinux, "https://releases.example/all.bin"}),
    [](const auto& info) { return info.param.name; });

TEST(FeedAnswer, CarriesNotesDateAndTheFeedAsReceived) {
  // A prerelease of a newer version counts as newer. notes becomes body, pub_date becomes date,
  // and raw_json keeps the whole parsed feed.
  const std::string body = feed_with("0.2.0-rc.1", R"("linux-x86_64": )" + entry("nestglow"));
  const auto outcome = read_feed_answer(200, body, kCurrent, linux_platform_keys());
  const auto* update = std::get_if<Update>(&outcome);
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->version, "0.2.0-rc.1");
  EXPECT_EQ(update->body, "Calmer cards.");
  EXPECT_EQ(update->date, "2026-12-01T10:00:00Z");
  EXPECT_EQ(update->raw_json, json::parse(body));
}

struct NoUpdateCase {
  std::string name;
  long status;
  std::string body;
};

class FeedNoUpdate : public ::testing::TestWithParam<NoUpdateCase> {};

TEST_P(FeedNoUpdate, IsNoUpdate) {
  const auto outcome = read_feed_answer(GetParam().status, GetParam().body, kCurrent, windows_platform_keys());
  EXPECT_TRUE(std::holds_alternative<NoUpdate>(outcome));
}

// Besides 204, no update means the same version (build metadata such as +7 is ignored), an older
// one, or a prerelease of the current version, which ranks below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeedNoUpdate,
    ::testing::Values(
        NoUpdateCase{"NoContent", 204, ""},
        NoUpdateCase{"SameVersion", 200, feed_with("0.1.5", R"("windows-x86_64": )" + entry("a.exe"))},
        NoUpdateCase{"SameVersionOtherBuild", 200, feed_with("0.1.5+7", R"("windows-x86_64": )" + entry("a.exe"))},
        NoUpdateCase{"Older", 200, feed_with("0.1.4", R"("windows-x86_64": )" + entry("a.exe"))},
        NoUpdateCase{"PrereleaseOfCurrent", 200, feed_with("0.1.5-rc.2", R"("windows-x86_64": )" + entry("a.exe"))}),
    [](const auto& info) { return info.param.name; });

struct FailureCase {
  std::string name;
  long status;
  std::string body;
  std::string message;
};

class FeedFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FeedFailure, FailsWithItsMessage) {
  const auto outcome = read_feed_answer(GetParam().status, GetParam().body, kCurrent, windows_platform_keys());
  const auto* failure = std::get_if<CheckFailure>(&outcome);
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->message, GetParam().message);
}

const std::string kGood = feed_with("0.2.0", R"("windows-x86_64": )" + entry("a.exe"));

// Every status other than 200 and 204 fails naming the status, including a 302 that is not
// followed here. Non-JSON or non-object bodies, a missing or numeric version, a "v" prefix, no
// matching platform key, and entries lacking url or signature each fail with their own message,
// whether under a platform key or at the top level.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeedFailure,
    ::testing::Values(FailureCase{"NotFound", 404, "", "The Update Feed Answered With Status 404."},
                      FailureCase{"ServerError", 500, kGood, "The Update Feed Answered With Status 500."},
                      FailureCase{"Redirect", 302, kGood, "The Update Feed Answered With Status 302."},
                      FailureCase{"NotJson", 200, "<html>", std::string(kFeedNotJson)},
                      FailureCase{"NotAnObject", 200, "[1, 2]", std::string(kFeedNotJson)},
                      FailureCase{"NoVersion", 200, R"({"platforms": {"windows-x86_64": )" + entry("a.exe") + "}}",
                                  std::string(kFeedWithoutVersion)},
                      FailureCase{"NumericVersion", 200, R"({"version": 2, "url": "u", "signature": "s"})",
                                  std::string(kFeedWithoutVersion)},
                      FailureCase{"InvalidVersion", 200, feed_with("v0.2.0", R"("windows-x86_64": )" + entry("a.exe")),
                                  std::string(kFeedVersionInvalid)},
                      FailureCase{"OnlyOtherPlatform", 200, feed_with("0.2.0", R"("linux-x86_64": )" + entry("a")),
                                  std::string(kFeedWithoutPlatform)},
                      FailureCase{"EmptyPlatforms", 200, feed_with("0.2.0", ""), std::string(kFeedWithoutPlatform)},
                      FailureCase{"EntryWithoutSignature", 200,
                                  feed_with("0.2.0", R"("windows-x86_64": {"url": "https://releases.example/a.exe"})"),
                                  std::string(kFeedEntryIncomplete)},
                      FailureCase{"EntryWithoutUrl", 200,
                                  feed_with("0.2.0", R"("windows-x86_64-nsis": {"signature": "s"})"),
                                  std::string(kFeedEntryIncomplete)},
                      FailureCase{"TopLevelWithoutSignature", 200,
                                  R"({"version": "0.2.0", "url": "https://releases.example/a"})",
                                  std::string(kFeedEntryIncomplete)}),
    [](const auto& info) { return info.param.name; });

// An empty holder finds nothing. Each hold gives a new handle and replaces the previous update, so
// an older handle, or one past the latest, finds nothing.
TEST(FeedPendingUpdates, FindsOnlyTheLatestUpdateByItsOwnHandle) {
  PendingUpdates pending;
  EXPECT_EQ(pending.find(1), nullptr);
  const auto first = pending.hold(Update{"0.2.0", {}, {}, {"https://a", "s1"}, json::object()});
  ASSERT_NE(pending.find(first), nullptr);
  EXPECT_EQ(pending.find(first)->entry.url, "https://a");
  const auto second = pending.hold(Update{"0.3.0", {}, {}, {"https://b", "s2"}, json::object()});
  EXPECT_NE(first, second);
  EXPECT_EQ(pending.find(first), nullptr);
  ASSERT_NE(pending.find(second), nullptr);
  EXPECT_EQ(pending.find(second)->version, "0.3.0");
  EXPECT_EQ(pending.find(second + 1), nullptr);
}

TEST(FeedMetadata, HoldsTheHandleAndTheShownFields) {
  // Fields in order are version, date, body, entry and raw JSON. An absent body appears as null in
  // the metadata, and the handle is written as rid.
  const Update update{"0.2.0", "2026-12-01T10:00:00Z", std::nullopt, {"https://a", "s"}, json{{"version", "0.2.0"}}};
  EXPECT_EQ(update_metadata(7, "0.1.5", update), (json{{"rid", 7},
                                                       {"currentVersion", "0.1.5"},
                                                       {"version", "0.2.0"},
                                                       {"date", "2026-12-01T10:00:00Z"},
                                                       {"body", nullptr},
                                                       {"rawJson", {{"version", "0.2.0"}}}}));
}

}  // namespace
}  // namespace nestglow::updater
