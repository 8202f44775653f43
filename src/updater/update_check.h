#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "updater/feed.h"

// Asking the release server's feed whether a newer version exists.
namespace nestglow::updater {

struct FeedSource {
  std::string feed_url;
  // Certificate authorities to trust instead of the system's (a PEM file).
  std::optional<std::string> ca_file;
  long timeout_ms = 15000;
};

// Fetches the feed (asking for "application/json") and reads the answer against `current`.
// Blocks; a failure to reach the server is a CheckFailure with the fetch's message.
CheckOutcome check_feed(const FeedSource& source, const Version& current, std::span<const std::string_view> keys);

}  // namespace nestglow::updater
