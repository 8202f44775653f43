#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "updater/feed.h"

// Downloading, verifying and putting in place the program of an update (the Linux edition).
namespace nestglow::updater {

// The largest download accepted.
inline constexpr std::size_t kMaxDownloadBytes = std::size_t{512} << 20;

struct InstallSource {
  // The Base64 text of the minisign public-key file the download must be signed with.
  std::string public_key;
  // Certificate authorities to trust instead of the system's (a PEM file).
  std::optional<std::string> ca_file;
};

// Told the bytes downloaded so far and the announced size (0 while unknown).
using DownloadProgress = std::function<void(std::size_t received, std::size_t total)>;

// Downloads the entry's file over HTTPS (asking for "application/octet-stream") into a temporary
// file beside `program`, checks its signature against the key, takes the program out of it and
// swaps it in for `program`; no more than a few pieces of the download are in memory at any time,
// and the temporary files are gone when it returns.
// Any failure (an unusable key, no answer, a status outside 200–299, a signature that does
// not verify, no program in the download, a folder that cannot be written) leaves `program`
// as it was and answers kInstallFailed; nothing on success. Blocks; may run on any thread, and
// `on_progress` is called on that thread while the download runs.
std::optional<std::string> install_update(const PlatformEntry& entry, const InstallSource& source,
                                          const std::filesystem::path& program, DownloadProgress on_progress = {});

}  // namespace nestglow::updater
