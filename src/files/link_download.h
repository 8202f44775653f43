#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "files/folder_writer.h"

namespace nestglow::files {

// The largest file a Music Locker download may bring: 2 GiB.
inline constexpr std::uint64_t kLinkDownloadLimit = std::uint64_t{2} << 30;

// Told how many bytes of the body have arrived so far.
using DownloadProgress = std::function<void(std::uint64_t received)>;

// Fetches an http or https link with GET, following redirects to http and
// https addresses only, and hands the body to `sink` as it arrives. False
// (after handing over nothing or part of the body) when the link is not http
// or https, the answer is not a success status, its content type names
// text/html, the body is empty or larger than `max_bytes`, or the transfer
// fails.
bool fetch_link(const std::string& url, std::uint64_t max_bytes, const ChunkSink& sink,
                const DownloadProgress& progress);

}  // namespace nestglow::files
