#include "net/loopback_runtime.h"

#include "net/curl_transfer.h"

namespace nestglow::net {

std::variant<RuntimeResponse, std::string> send_to_loopback_runtime(int port, const RuntimeRequest& request) {
  initialise_curl_once();
  const CurlEasy easy(curl_easy_init());
  if (!easy) return std::string(kRuntimeNotFound);
  CURL* handle = easy.get();

  const std::string url = "http://127.0.0.1:" + std::to_string(port) + request.path;
  CappedBody received{.max_bytes = kMaxReplyBytes};
  // An "Expect:" header with no value stops curl from adding "Expect: 100-continue" to a POST and
  // waiting for the server before it sends the body.
  CurlHeaders headers(curl_slist_append(nullptr, "Expect:"));
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.time_limit.count()));
  received.receive_from(handle);
  if (request.method == "POST") {
    // release hands the list to curl_slist_append, which returns the new head of the list, and
    // reset takes ownership of that head again.
    headers.reset(curl_slist_append(headers.release(), "Content-Type: application/json"));
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // curl does not copy POSTFIELDS, so request.body must stay alive until curl_easy_perform
    // returns; the caller's reference covers the whole call.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

  const CURLcode result = curl_easy_perform(handle);
  // The size check comes before the result check, so an oversized reply is reported as too large
  // even when curl reports a failure.
  if (received.too_large) return std::string(kRuntimeReplyTooLarge);
  if (result != CURLE_OK) return std::string(kRuntimeNotFound);
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  return RuntimeResponse{.status = status, .body = std::move(received.bytes)};
}

}  // namespace nestglow::net
