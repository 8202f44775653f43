/*
 * Fetches the feed over HTTPS with a 1 MiB size limit and passes the status and body to
 * read_feed_answer. A fetch error becomes a CheckFailure.
 */
#include "updater/update_check.h"

#include "updater/https_fetch.h"

namespace nestglow::updater {

CheckOutcome check_feed(const FeedSource& source, const Version& current, std::span<const std::string_view> keys) {
  const FetchAnswer answer = https_get(
      FetchRequest{source.feed_url, "application/json", source.timeout_ms, std::size_t{1} << 20, source.ca_file, {}});
  if (answer.error) return CheckFailure{*answer.error};
  return read_feed_answer(answer.status, answer.body, current, keys);
}

}  // namespace nestglow::updater
