#include "updater/https_fetch.h"

#include <algorithm>
#include <cctype>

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
    return url.size() > kScheme.size() &&
           std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

FetchAnswer https_get(const FetchRequest& request) {
    if (!is_https_url(request.url)) return FetchAnswer{0, {}, std::string(kNotHttps)};
    net::initialise_curl_once();
    const net::CurlEasy curl(curl_easy_init());
    if (!curl) return FetchAnswer{0, {}, std::string(kUnreachable)};
    const std::string accept_header = "Accept: " + request.accept;
    const net::CurlHeaders headers(curl_slist_append(nullptr, accept_header.c_str()));
    net::CappedBody received{.max_bytes = request.max_bytes};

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
    received.receive_from(handle);
    if (request.on_progress) {
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &report_progress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &request.on_progress);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode result = curl_easy_perform(handle);
    if (received.too_large) return FetchAnswer{0, {}, std::string(kTooLarge)};
    if (result != CURLE_OK) return FetchAnswer{0, {}, std::string(kUnreachable)};
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return FetchAnswer{status, std::move(received.bytes), std::nullopt};
}

}  // namespace nestglow::updater
