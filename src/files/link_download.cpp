#include "files/link_download.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "net/curl_transfer.h"

namespace nestglow::files {

namespace {

constexpr long kConnectSeconds = 30;
// A transfer slower than one byte a second for a minute is given up.
constexpr long kStallSeconds = 60;
constexpr long kRedirectLimit = 10;

bool names_html(const char* content_type) {
  if (content_type == nullptr) return false;
  std::string lower(content_type);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("text/html") != std::string::npos;
}

bool is_web_address(std::string_view url) {
  std::string scheme(url.substr(0, url.find(':')));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return url.find(':') != std::string_view::npos && (scheme == "http" || scheme == "https");
}

struct Transfer {
  Transfer(CURL* easy, std::uint64_t max_bytes, const ChunkSink& sink, const DownloadProgress& progress)
      : easy(easy), max_bytes(max_bytes), sink(sink), progress(progress) {}

  CURL* easy;
  std::uint64_t max_bytes;
  const ChunkSink& sink;
  const DownloadProgress& progress;
  std::uint64_t received = 0;
  bool checked = false;
  bool refused = false;

  // The status and content type are known once the body starts; a refused answer stops here.
  bool accept_answer() {
    long status = 0;
    char* content_type = nullptr;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &content_type);
    return status >= 200 && status < 300 && !names_html(content_type);
  }

  static std::size_t receive(char* data, std::size_t size, std::size_t count, void* target) {
    auto* transfer = static_cast<Transfer*>(target);
    const std::size_t length = size * count;
    if (!transfer->checked) {
      transfer->checked = true;
      transfer->refused = !transfer->accept_answer();
    }
    if (transfer->refused || transfer->received + length > transfer->max_bytes ||
        !transfer->sink(std::string_view(data, length))) {
      transfer->refused = true;
      return 0;
    }
    transfer->received += length;
    if (transfer->progress) transfer->progress(transfer->received);
    return length;
  }
};

}  // namespace

bool fetch_link(const std::string& url, std::uint64_t max_bytes, const ChunkSink& sink,
                const DownloadProgress& progress) {
  if (!is_web_address(url)) return false;
  net::initialise_curl_once();
  const net::CurlEasy easy(curl_easy_init());
  if (!easy) return false;
  CURL* handle = easy.get();
  Transfer transfer(handle, max_bytes, sink, progress);

  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kRedirectLimit);
  curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_bytes));
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_USERAGENT, "Nestglow");
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Transfer::receive);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);

  if (curl_easy_perform(handle) != CURLE_OK || transfer.refused) return false;
  return transfer.received > 0 && transfer.accept_answer();
}

}  // namespace nestglow::files
