#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nestglow::files {

// Longest file name, in bytes, that a download is saved under before a number
// is added; leaves room below the file system's 255 for " (n)".
inline constexpr std::size_t kDownloadNameLimit = 200;

// Where the name's last extension starts (its "." included), or the name's end
// when it has none; a leading dot or an ending of more than 32 bytes is none.
std::size_t extension_start(std::string_view name);

// The page's proposed name turned into one plain file name: separators and
// control characters become "_", leading dots and spaces and trailing spaces
// go, too long a name is cut at a character boundary (keeping its extension),
// and nothing left becomes "download.json".
std::string confine_file_name(std::string_view proposed);

// The name tried after `name` was taken `number` times: "pack.json",
// "pack (1).json", "pack (2).json", ...; the number goes before the last
// extension.
std::string numbered_name(const std::string& name, int number);

}  // namespace nestglow::files
