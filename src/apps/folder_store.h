#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nestglow::apps {

// The folders the user put on tiles. The page knows each only by an id of the form
// "folder-" followed by 32 hexadecimal digits; the paths stay in one small JSON file of
// the host's own ({"folders": {id: path}}), readable by the user alone.
class FolderStore {
 public:
  explicit FolderStore(std::filesystem::path file) : file_(std::move(file)) {}

  // Keeps the folder under a new random id and answers the id; nothing when the file
  // cannot be written or the path is not UTF-8 text.
  std::optional<std::string> add(const std::filesystem::path& folder) const;

  // The folder kept under `id`; nothing for an id of another form, an unknown id or an
  // unreadable file.
  std::optional<std::filesystem::path> find(std::string_view id) const;

 private:
  std::filesystem::path file_;
};

// Whether `id` has the form of a folder id.
bool is_folder_id(std::string_view id);

}  // namespace nestglow::apps
