#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

// What the host's libcurl transfers share: the library's one-time set-up, owned
// handles, and a body kept in memory up to a limit.
namespace nestglow::net {

// libcurl's global set-up, done once before the first transfer on any thread.
inline void initialise_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlEasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CurlListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlHeaders = std::unique_ptr<curl_slist, CurlListDeleter>;

// A response body that stops the transfer once it would grow past `max_bytes`.
struct CappedBody {
  std::size_t max_bytes = 0;
  std::string bytes;
  bool too_large = false;

  // Hands the body to a transfer as its write target.
  void receive_from(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CappedBody::append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  }

 private:
  static std::size_t append(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<CappedBody*>(target);
    const std::size_t length = size * count;
    if (body->bytes.size() + length > body->max_bytes) {
      body->too_large = true;
      return 0;
    }
    body->bytes.append(data, length);
    return length;
  }
};

}  // namespace nestglow::net
