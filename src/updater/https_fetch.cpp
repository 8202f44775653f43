#include "updater/https_fetch.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "files/descriptor.h"
#include "net/curl_transfer.h"
#include "updater/settings.h"

namespace nestglow::updater {

namespace {

int report_progress(void* target, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  const auto& on_progress = *static_cast<const std::function<void(std::size_t, std::size_t)>*>(target);
  on_progress(static_cast<std::size_t>(received), static_cast<std::size_t>(total));
  return 0;
}

}  // namespace

std::string user_agent() { return "nestglow-updater/" + std::string(program_version()); }

bool is_https_url(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  return url.size() > kScheme.size() && std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

namespace {

// The body's destination: memory (`bytes`) or an open file (`fd`), both capped at `max_bytes`.
struct BodyTarget {
  std::size_t max_bytes = 0;
  int fd = -1;
  std::string bytes;
  std::size_t received = 0;
  bool too_large = false;
  bool not_written = false;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* target) {
  auto* body = static_cast<BodyTarget*>(target);
  const std::size_t length = size * count;
  if (body->received + length > body->max_bytes) {
    body->too_large = true;
    return 0;
  }
  if (body->fd < 0) {
    body->bytes.append(data, length);
  } else if (!files::write_all(body->fd, {data, length})) {
    body->not_written = true;
    return 0;
  }
  body->received += length;
  return length;
}

FetchAnswer fetch(const FetchRequest& request, BodyTarget& body) {
  if (!is_https_url(request.url)) return FetchAnswer{0, {}, std::string(kNotHttps)};
  net::initialise_curl_once();
  const net::CurlEasy curl(curl_easy_init());
  if (!curl) return FetchAnswer{0, {}, std::string(kUnreachable)};
  const std::string accept_header = "Accept: " + request.accept;
  const net::CurlHeaders headers(curl_slist_append(nullptr, accept_header.c_str()));

  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (request.ca_file) curl_easy_setopt(handle, CURLOPT_CAINFO, request.ca_file->c_str());
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, request.timeout_ms);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_USERAGENT, user_agent().c_str());
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &receive);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
  if (request.on_progress) {
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &report_progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &request.on_progress);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  }

  const CURLcode result = curl_easy_perform(handle);
  if (body.too_large) return FetchAnswer{0, {}, std::string(kTooLarge)};
  if (body.not_written) return FetchAnswer{0, {}, std::string(kNotWritten)};
  if (result != CURLE_OK) return FetchAnswer{0, {}, std::string(kUnreachable)};
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  return FetchAnswer{status, std::move(body.bytes), std::nullopt};
}

}  // namespace

FetchAnswer https_get(const FetchRequest& request) {
  BodyTarget body;
  body.max_bytes = request.max_bytes;
  return fetch(request, body);
}

FetchAnswer https_download(const FetchRequest& request, int fd) {
  BodyTarget body;
  body.max_bytes = request.max_bytes;
  body.fd = fd;
  return fetch(request, body);
}

}  // namespace nestglow::updater
