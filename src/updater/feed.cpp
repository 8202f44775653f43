#include "updater/feed.h"

#include <array>

namespace nestglow::updater {

namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 2> kWindowsKeys{"windows-x86_64-nsis", "windows-x86_64"};
constexpr std::array<std::string_view, 1> kLinuxKeys{"linux-x86_64"};

std::optional<std::string> text_member(const json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// The entry object for this platform, or nothing when the feed has none.
const json* find_entry(const json& feed, std::span<const std::string_view> keys) {
  const auto platforms = feed.find("platforms");
  if (platforms == feed.end()) return &feed;
  if (!platforms->is_object()) return nullptr;
  for (const auto key : keys) {
    const auto entry = platforms->find(std::string(key));
    if (entry != platforms->end()) return entry->is_object() ? &*entry : nullptr;
  }
  return nullptr;
}

}  // namespace

std::span<const std::string_view> windows_platform_keys() { return kWindowsKeys; }
std::span<const std::string_view> linux_platform_keys() { return kLinuxKeys; }

std::span<const std::string_view> edition_platform_keys() {
#ifdef _WIN32
  return windows_platform_keys();
#else
  return linux_platform_keys();
#endif
}

std::string status_failure_message(long status) {
  return "The Update Feed Answered With Status " + std::to_string(status) + ".";
}

CheckOutcome read_feed_answer(long status, std::string_view body, const Version& current,
                              std::span<const std::string_view> keys) {
  if (status == 204) return NoUpdate{};
  if (status < 200 || status > 299) return CheckFailure{status_failure_message(status)};

  const json feed = json::parse(body, nullptr, false);
  if (feed.is_discarded() || !feed.is_object()) return CheckFailure{std::string(kFeedNotJson)};

  const auto version_text = text_member(feed, "version");
  if (!version_text) return CheckFailure{std::string(kFeedWithoutVersion)};
  const auto version = parse_version(*version_text);
  if (!version) return CheckFailure{std::string(kFeedVersionInvalid)};

  const json* entry = find_entry(feed, keys);
  if (entry == nullptr) return CheckFailure{std::string(kFeedWithoutPlatform)};
  auto url = text_member(*entry, "url");
  auto signature = text_member(*entry, "signature");
  if (!url || !signature) return CheckFailure{std::string(kFeedEntryIncomplete)};

  if (compare_versions(*version, current) != std::strong_ordering::greater) return NoUpdate{};
  return Update{*version_text, text_member(feed, "pub_date"), text_member(feed, "notes"),
                PlatformEntry{std::move(*url), std::move(*signature)}, feed};
}

std::uint64_t PendingUpdates::hold(Update update) {
  const std::uint64_t rid = next_rid_++;
  latest_.emplace(rid, std::move(update));
  return rid;
}

const Update* PendingUpdates::find(std::uint64_t rid) const {
  return latest_ && latest_->first == rid ? &latest_->second : nullptr;
}

nlohmann::json update_metadata(std::uint64_t rid, std::string_view current_version, const Update& update) {
  const auto optional_text = [](const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); };
  return json{{"rid", rid},
              {"currentVersion", current_version},
              {"version", update.version},
              {"date", optional_text(update.date)},
              {"body", optional_text(update.body)},
              {"rawJson", update.raw_json}};
}

}  // namespace nestglow::updater
