#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "updater/semver.h"

// The release feed: what a check answer means, and the update it offers.
namespace nestglow::updater {

// The installer for this platform: where to download it and its minisign signature (Base64).
struct PlatformEntry {
  std::string url;
  std::string signature;
};

struct Update {
  std::string version;
  std::optional<std::string> date;
  std::optional<std::string> body;
  PlatformEntry entry;
  nlohmann::json raw_json;
};

struct NoUpdate {};

struct CheckFailure {
  std::string message;
};

using CheckOutcome = std::variant<NoUpdate, Update, CheckFailure>;

inline constexpr std::string_view kFeedNotJson = "The Update Feed Is Not Valid JSON.";
inline constexpr std::string_view kFeedWithoutVersion = "The Update Feed Names No Version.";
inline constexpr std::string_view kFeedVersionInvalid = "The Update Feed’s Version Is Not A Semantic Version.";
inline constexpr std::string_view kFeedWithoutPlatform = "The Update Feed Has No Installer For This Platform.";
inline constexpr std::string_view kFeedEntryIncomplete = "The Update Feed’s Installer Entry Lacks A URL Or Signature.";

// The platform keys each edition looks up, in order; the first present entry is used.
std::span<const std::string_view> windows_platform_keys();
std::span<const std::string_view> linux_platform_keys();
// The keys of the edition this program was built as.
std::span<const std::string_view> edition_platform_keys();

// The failure text for an HTTP status outside 200–299; it names the status ("… 404.").
std::string status_failure_message(long status);

// What a feed answer means against the running version: 204 is no update, another status
// outside 200–299 a failure; otherwise the body must be a JSON object with a semantic
// `version` and an installer entry (under `platforms` by the first of `keys` present, or at
// the top level when the feed has no `platforms`). A version not newer than `current` is
// no update.
CheckOutcome read_feed_answer(long status, std::string_view body, const Version& current,
                              std::span<const std::string_view> keys);

// The update found by the latest check, under a handle the interface names it by; holding a
// new update lets go of the one before, and no handle is given out twice.
// Used from the event-loop thread only.
class PendingUpdates {
 public:
  std::uint64_t hold(Update update);
  const Update* find(std::uint64_t rid) const;

 private:
  std::uint64_t next_rid_ = 1;
  std::optional<std::pair<std::uint64_t, Update>> latest_;
};

// {"rid", "currentVersion", "version", "date", "body", "rawJson"}; an absent date or body is null.
nlohmann::json update_metadata(std::uint64_t rid, std::string_view current_version, const Update& update);

}  // namespace nestglow::updater
