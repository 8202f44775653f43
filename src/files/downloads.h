#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nestglow::files {

// The user's download folder: the one the desktop names (XDG), else
// "Downloads" in the home folder.
std::filesystem::path download_folder(std::optional<std::string_view> named_folder, const std::filesystem::path& home);

// Saves `text` in `folder` under the confined form of `proposed_name`, or
// under the first numbered form of it that no file there has; an existing
// file is never replaced. The text is written to a hidden temporary file in
// the same folder first and only then linked in under its name, so the name
// never shows a partly written file. A missing folder is made (0700).
struct SavedDownload {
  std::string file_name;             // the name the file was saved under
  std::optional<std::string> error;  // set instead when nothing was saved
};
SavedDownload save_download(const std::filesystem::path& folder, std::string_view proposed_name, std::string_view text);

}  // namespace nestglow::files
