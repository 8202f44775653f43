#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Puts a verified new program file in place of the running one (the Linux edition).
namespace nestglow::updater {

inline constexpr std::string_view kInstallFailed = "The Update Could Not Be Installed. Try Checking Again.";

// An archive whose contents unpack larger than this is refused.
inline constexpr std::size_t kMaxUnpackedBytes = std::size_t{1} << 30;

// The new program in verified download bytes: the bytes themselves when they are an ELF
// program, or the regular file called `program_name` (in any folder) of a gzip-compressed tar
// archive. Nothing for any other content.
std::optional<std::string> program_from_download(std::string_view bytes, std::string_view program_name);

// Writes `contents` to a fresh temporary file beside `program`, makes it executable and renames
// it over `program` in one step. On any failure the temporary file is removed, `program` is
// left as it was, and the answer is kInstallFailed; nothing on success.
std::optional<std::string> replace_program_file(const std::filesystem::path& program, std::string_view contents);

}  // namespace nestglow::updater
