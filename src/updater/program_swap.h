#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Puts a verified new program file in place of the running one (the Linux edition).
namespace nestglow::updater {

inline constexpr std::string_view kInstallFailed = "The Update Could Not Be Installed. Try Checking Again.";

// An archive whose contents unpack larger than this is refused.
inline constexpr std::size_t kMaxUnpackedBytes = std::size_t{1} << 30;

// Writes the new program held in the verified download file to the open file `out`, piece by piece:
// the download itself when it is an ELF program, or the regular file called `program_name` (in any
// folder) of a gzip-compressed tar archive. The archive is unpacked as a stream that stops as soon
// as more than `max_unpacked` bytes have come out of it, and it must end properly. False for any
// other content, an archive past the cap, or a file that cannot be read or written.
bool write_program_from_download(const std::filesystem::path& download, std::string_view program_name, int out,
                                 std::size_t max_unpacked = kMaxUnpackedBytes);

// Makes a fresh temporary file beside `program`, has `write` fill it (given its descriptor; false when
// it could not), makes it executable and renames it over `program` in one step. On any failure the
// temporary file is removed, `program` is left as it was, and the answer is kInstallFailed; nothing
// on success.
std::optional<std::string> replace_program_file(const std::filesystem::path& program,
                                                const std::function<bool(int fd)>& write);

}  // namespace nestglow::updater
