/*
 * Keeps a map from random folder ids to folder paths in a JSON file. Each add and find reads the
 * whole file again. Add writes the whole map back through a temporary file that is renamed over
 * the original, so a reader sees either the old file or the new one. No state is held between
 * calls except the file's path.
 */
#include "apps/folder_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "files/file_io.h"
#include "vaults/unicode_text.h"

namespace nestglow::apps {

namespace {

using nlohmann::json;

constexpr std::string_view kIdPrefix = "folder-";
constexpr std::size_t kIdDigits = 32;
// A file grown past this is not read: it holds far more than anyone puts on tiles.
constexpr std::uintmax_t kMaxFileSize = 4 * 1024 * 1024;

std::string random_id() {
  std::random_device source;
  std::ostringstream id;
  id << kIdPrefix << std::hex;
  // Each digit is the low four bits of one random_device draw, giving the 32 lowercase hex digits
  // that is_folder_id expects.
  for (std::size_t digit = 0; digit < kIdDigits; ++digit) id << (source() & 0xf);
  return id.str();
}

// The stored map of id to path; empty when the file is missing, too large or not the expected JSON.
json read_folders(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > kMaxFileSize) return json::object();
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With exceptions off, a parse failure yields a discarded value; it is not an object, so it
  // reads as an empty map.
  const json stored = json::parse(text, nullptr, false);
  if (!stored.is_object()) return json::object();
  const auto folders = stored.find("folders");
  return folders != stored.end() && folders->is_object() ? *folders : json::object();
}

// Replaces the file whole: written beside it, then renamed over it.
bool write_folders(const std::filesystem::path& file, const json& folders) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  const std::filesystem::path part = file.string() + ".part";
  // O_NOFOLLOW keeps the open from following a symlink at the temporary name, and mode 0600 leaves
  // the file to its owner.
  files::Descriptor out(::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!out.valid()) return false;
  // fsync before the rename makes the contents reach the disk before the file takes the real name.
  const bool written = files::write_all(out.get(), json{{"folders", folders}}.dump()) && ::fsync(out.get()) == 0;
  if (!out.close() || !written) return false;
  std::filesystem::rename(part, file, error);
  return !error;
}

}  // namespace

bool is_folder_id(std::string_view id) {
  if (id.size() != kIdPrefix.size() + kIdDigits || id.substr(0, kIdPrefix.size()) != kIdPrefix) return false;
  for (const char digit : id.substr(kIdPrefix.size())) {
    if (!((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'))) return false;
  }
  return true;
}

std::optional<std::string> FolderStore::add(const std::filesystem::path& folder) const {
  // Example: "/a/b/../c" is kept as "/a/c".
  const std::string path = folder.lexically_normal().string();
  // nlohmann-json's dump throws on strings that are not UTF-8, so such a path is refused before it
  // is stored.
  if (!vaults::is_valid_utf8(path)) return std::nullopt;
  json folders = read_folders(file_);
  std::string id = random_id();
  while (folders.contains(id)) id = random_id();
  folders[id] = path;
  if (!write_folders(file_, folders)) return std::nullopt;
  return id;
}

std::optional<std::filesystem::path> FolderStore::find(std::string_view id) const {
  if (!is_folder_id(id)) return std::nullopt;
  const json folders = read_folders(file_);
  const auto found = folders.find(std::string(id));
  if (found == folders.end() || !found->is_string()) return std::nullopt;
  return std::filesystem::path(found->get<std::string>());
}

}  // namespace nestglow::apps
