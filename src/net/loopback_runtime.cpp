#include "net/loopback_runtime.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace nestglow::net {

namespace {

struct Received {
  std::string body;
  bool too_large = false;
};

std::size_t keep_body(char* data, std::size_t size, std::size_t count, void* target) {
  auto* received = static_cast<Received*>(target);
  const std::size_t bytes = size * count;
  if (received->body.size() + bytes > kMaxReplyBytes) {
    received->too_large = true;
    return 0;
  }
  received->body.append(data, bytes);
  return bytes;
}

void initialise_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

std::variant<RuntimeResponse, std::string> send_to_loopback_runtime(int port, const RuntimeRequest& request) {
  initialise_curl_once();
  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return std::string(kRuntimeNotFound);
  CURL* handle = easy.get();

  const std::string url = "http://127.0.0.1:" + std::to_string(port) + request.path;
  Received received;
  std::unique_ptr<curl_slist, ListDeleter> headers(curl_slist_append(nullptr, "Expect:"));
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.time_limit.count()));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, keep_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
  if (request.method == "POST") {
    headers.reset(curl_slist_append(headers.release(), "Content-Type: application/json"));
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

  const CURLcode result = curl_easy_perform(handle);
  if (received.too_large) return std::string(kRuntimeReplyTooLarge);
  if (result != CURLE_OK) return std::string(kRuntimeNotFound);
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  return RuntimeResponse{.status = status, .body = std::move(received.body)};
}

}  // namespace nestglow::net
