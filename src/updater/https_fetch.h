#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// One HTTPS GET with libcurl: certificates checked, redirects followed only to HTTPS.
namespace nestglow::updater {

inline constexpr std::string_view kNotHttps = "The Update Address Is Not HTTPS.";
inline constexpr std::string_view kUnreachable = "The Release Server Could Not Be Reached.";
inline constexpr std::string_view kTooLarge = "The Release Server Sent More Than Expected.";
inline constexpr std::string_view kNotWritten = "The Download Could Not Be Written.";

struct FetchRequest {
  std::string url;
  // The Accept header's value.
  std::string accept;
  long timeout_ms = 15000;
  // A larger answer is cut off as a failure.
  std::size_t max_bytes = std::size_t{1} << 20;
  // Certificate authorities to trust instead of the system's (a PEM file).
  std::optional<std::string> ca_file;
  // Told the bytes received so far and the announced size (0 while unknown) as the body
  // arrives; called on the fetching thread.
  std::function<void(std::size_t received, std::size_t total)> on_progress;
};

// The server's status and body (empty for https_download), or `error` (one of the texts above) when
// there is no answer.
struct FetchAnswer {
  long status = 0;
  std::string body;
  std::optional<std::string> error;
};

// "nestglow-updater/<program version>".
std::string user_agent();

bool is_https_url(std::string_view url);

// Blocks until the answer, the time-out or a failure; an address that is not HTTPS is refused
// before any request is made. May run on any thread.
FetchAnswer https_get(const FetchRequest& request);

// https_get with the body written to the open file `fd` as it arrives, so no more than one piece of it
// is ever held in memory; past `max_bytes`, or when the file cannot be written, the transfer stops with
// kTooLarge or kNotWritten.
FetchAnswer https_download(const FetchRequest& request, int fd);

}  // namespace nestglow::updater
