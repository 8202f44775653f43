/*
 * Fetches an outside image, checks it and caches it on disk. image_media_type sniffs the leading
 * bytes, so only PNG, ICO, GIF, JPEG and WebP data are served or kept. KeptImage serves one URL.
 * The first serve starts a background job that reads the cached file or else fetches the image and
 * keeps it. Later callers wait in a shared list, and when the job is done every caller gets the
 * same result, posted back to the loop.
 */
#include "content/outside_image.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "files/descriptor.h"

#include "net/curl_transfer.h"

namespace nestglow::content {

namespace {

constexpr long kFetchTimeoutMs = 15000;

struct Signature {
  std::string_view start;
  std::string_view media_type;
};

constexpr std::array kSignatures{
    Signature{"\x89PNG\r\n\x1a\n", "image/png"},
    Signature{std::string_view("\0\0\1\0", 4), "image/vnd.microsoft.icon"},
    Signature{"GIF87a", "image/gif"},
    Signature{"GIF89a", "image/gif"},
    Signature{"\xff\xd8\xff", "image/jpeg"},
};

}  // namespace

std::optional<std::string_view> image_media_type(std::string_view bytes) {
  for (const auto& signature : kSignatures) {
    // The data must run past the signature, so a file that holds only the signature is refused.
    if (bytes.starts_with(signature.start) && bytes.size() > signature.start.size()) return signature.media_type;
  }
  // WebP: "RIFF", four length bytes, then "WEBP" at offset 8, with more than 12 bytes in all.
  if (bytes.size() > 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") return "image/webp";
  return std::nullopt;
}

std::optional<Image> read_kept_image(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  // The size is checked before reading, so an oversized file is never loaded.
  if (error || size > kMaxImageBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto media_type = image_media_type(bytes);
  // A read error, or bytes that are not a known image, count as a cache miss, which leads to a new
  // fetch.
  if (in.bad() || !media_type) return std::nullopt;
  return Image{std::string(*media_type), std::move(bytes)};
}

bool keep_image(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return false;
  std::string temporary_name = file.filename().string();
  // Example: for "icon.png" the temporary is ".icon.png-XXXXXX" in the same folder, so the rename
  // stays on one filesystem.
  temporary_name.insert(0, 1, '.');
  temporary_name.append("-XXXXXX");
  std::string temporary = (file.parent_path() / temporary_name).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // mkostemp creates the file with mode 0600; fchmod widens it to 0644.
  const bool written = files::write_all(fd, bytes) && ::fchmod(fd, 0644) == 0;
  const bool closed = ::close(fd) == 0;
  // On any failure the temporary file is removed, so no partial file stays behind.
  if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> fetch_outside_image(const std::string& url) {
  const bool plain_http = url.starts_with("http://");
  if (!plain_http && !url.starts_with("https://")) return std::nullopt;
  net::initialise_curl_once();
  const net::CurlEasy curl(curl_easy_init());
  if (!curl) return std::nullopt;
  net::CappedBody received;
  received.max_bytes = kMaxImageBytes;
  const net::CurlHeaders headers(curl_slist_append(nullptr, "Accept: image/*"));
  CURL* handle = curl.get();
  const char* protocols = plain_http ? "http" : "https";
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols);
  // Redirects are held to the scheme of the first address, so an https fetch cannot be redirected
  // to plain http.
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, kFetchTimeoutMs);
  // Keeps libcurl from using signals, which its timeout would otherwise do in a program with
  // threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  received.receive_from(handle);
  // A body that went over kMaxImageBytes is refused even when the transfer itself reports success.
  if (curl_easy_perform(handle) != CURLE_OK || received.too_large) return std::nullopt;
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return std::nullopt;
  return std::move(received.bytes);
}

KeptImage::KeptImage(std::string url, std::filesystem::path file, shell::PostToLoop post, Fetch fetch)
    : url_(std::move(url)), file_(std::move(file)), post_(std::move(post)), fetch_(std::move(fetch)) {}

void KeptImage::serve(Answer answer) {
  if (state_->stage == Stage::Done) {
    answer(state_->image);
    return;
  }
  state_->waiting.push_back(std::move(answer));
  // A job is already running, so this answer just waits for its result.
  if (state_->stage == Stage::Working) return;
  state_->stage = Stage::Working;
  shell::run_in_background<std::optional<Image>>(
      post_,
      [url = url_, file = file_, fetch = fetch_]() -> std::optional<Image> {
        // Runs off the loop; a kept file is used before the network is tried.
        if (auto kept = read_kept_image(file)) return kept;
        auto bytes = fetch(url);
        const auto media_type = bytes ? image_media_type(*bytes) : std::nullopt;
        if (!media_type) return std::nullopt;
        // The image is answered even when keeping it fails; in that case the next KeptImage for
        // this file fetches it again.
        keep_image(file, *bytes);
        return Image{std::string(*media_type), std::move(*bytes)};
      },
      [state = state_](std::optional<Image> image) {
        // Runs on the loop. From now on, serve answers at once with this result, a failed one
        // included, and this object never retries.
        state->stage = Stage::Done;
        state->image = std::move(image);
        // The waiting list is emptied before the answers run, and each one receives the same
        // stored image.
        for (auto& answer : std::exchange(state->waiting, {})) answer(state->image);
      });
}

}  // namespace nestglow::content
