#include "vaults/vault_registry.h"

#include "vaults/registry_json.h"
#include "vaults/unicode_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <system_error>
#include <utility>

namespace nestglow::vaults {
namespace {

namespace fs = std::filesystem;

DiscoveryResult failure(std::string_view message) { return DiscoveryResult{{}, std::string(message)}; }

fs::path registry_file_in(const fs::path& folder) { return folder / "obsidian" / "obsidian.json"; }

bool names_regular_file(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && fs::is_regular_file(status);
}

// Closes a file descriptor when it goes out of scope.
class OpenFile {
 public:
  explicit OpenFile(const fs::path& path) : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// The bytes of a regular file of at most kMaxRegistryBytes; nothing when it cannot be opened
// or read, or is larger. The size is checked before reading, and the reading stops one byte
// beyond the limit in case the file grows meanwhile. (Opening without blocking keeps a pipe
// put in the file's place from stalling the request.)
std::optional<std::string> read_registry_file(const fs::path& path) {
  const OpenFile file(path);
  struct stat info {};
  if (file.descriptor() < 0 || ::fstat(file.descriptor(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uintmax_t>(info.st_size) > kMaxRegistryBytes) {
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  while (true) {
    const std::size_t room = kMaxRegistryBytes + 1 - bytes.size();
    const ssize_t count = ::read(file.descriptor(), buffer, std::min(sizeof buffer, room));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(count));
    if (bytes.size() > kMaxRegistryBytes) return std::nullopt;
  }
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Position after `count` further components from `at`, each with its leading separators.
std::size_t skip_components(std::string_view path, std::size_t at, int count) {
  for (int i = 0; i < count; ++i) {
    while (at < path.size() && is_separator(path[at])) ++at;
    while (at < path.size() && !is_separator(path[at])) ++at;
  }
  return at;
}

bool equals_ascii_case_insensitive(std::string_view text, std::string_view upper) {
  return std::ranges::equal(
      text, upper, [](char a, char b) { return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b; });
}

// Length of the part of a path that names a root rather than a folder: a drive ("C:"),
// a share ("\\server\share"), or a device or verbatim prefix ("\\?\C:", "\\?\UNC\server\share").
std::size_t root_length(std::string_view path) {
  if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
    const std::size_t first_end = skip_components(path, 2, 1);
    const std::string_view first = path.substr(2, first_end - 2);
    if (first != "?" && first != ".") return skip_components(path, 2, 2);
    const std::size_t next_end = skip_components(path, first_end, 1);
    std::string_view next = path.substr(first_end, next_end - first_end);
    while (!next.empty() && is_separator(next.front())) next.remove_prefix(1);
    return equals_ascii_case_insensitive(next, "UNC") ? skip_components(path, next_end, 2) : next_end;
  }
  const bool drive_letter =
      path.size() >= 2 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return drive_letter && path[1] == ':' ? 2 : 0;
}

// The folder name a path ends in, white space trimmed: the last component after the root
// that, trimmed, is not "." (those are ignored). Nothing when there is none, or when it is
// ".." or blank.
std::optional<std::string> folder_name(std::string_view path) {
  const std::size_t root = root_length(path);
  std::size_t end = path.size();
  while (end > root) {
    std::size_t start = end;
    while (start > root && !is_separator(path[start - 1])) --start;
    if (start < end) {
      std::string name = trim_white_space(path.substr(start, end - start));
      if (name != ".") {
        if (name.empty() || name == "..") return std::nullopt;
        return name;
      }
    }
    end = start > root ? start - 1 : root;
  }
  return std::nullopt;
}

// Stable sort on the lower-case forms, compared byte by byte (std::string compares its
// bytes as unsigned values, a prefix first). The positions are sorted, not the records.
void sort_by_name(std::vector<Vault>& vaults) {
  std::vector<std::string> keys;
  keys.reserve(vaults.size());
  for (const Vault& vault : vaults) keys.push_back(to_lower(vault.name));
  std::vector<std::size_t> order(vaults.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::ranges::stable_sort(order, {}, [&keys](std::size_t i) -> const std::string& { return keys[i]; });
  std::vector<Vault> sorted;
  sorted.reserve(vaults.size());
  for (const std::size_t i : order) sorted.push_back(std::move(vaults[i]));
  vaults = std::move(sorted);
}

void append_json_string(std::string& out, std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.substr(run, i - run));
    run = i + 1;
    out += '\\';
    switch (c) {
      case '"':
      case '\\':
        out += static_cast<char>(c);
        break;
      case '\b':
        out += 'b';
        break;
      case '\f':
        out += 'f';
        break;
      case '\n':
        out += 'n';
        break;
      case '\r':
        out += 'r';
        break;
      case '\t':
        out += 't';
        break;
      default:
        out += "u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(text.substr(run));
  out += '"';
}

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

DiscoveryResult read_registry_text(std::string_view bytes) {
  if (!is_valid_utf8(bytes)) return failure(kRegistryUnreadable);
  std::optional<std::vector<RegisteredVault>> registered = scan_registry(bytes);
  if (!registered) return failure(kRegistryNotJson);

  DiscoveryResult result;
  result.vaults.reserve(registered->size());
  for (RegisteredVault& entry : *registered) {
    if (!entry.path) continue;
    if (std::optional<std::string> name = folder_name(*entry.path)) {
      result.vaults.push_back({std::move(entry.id), std::move(*name)});
    }
  }
  sort_by_name(result.vaults);
  return result;
}

DiscoveryResult discover_vaults(const std::optional<std::string>& appdata) {
  if (!appdata || appdata->empty()) return failure(kAppDataMissing);
  const fs::path registry = registry_file_in(*appdata);
  if (!names_regular_file(registry)) return {};
  const std::optional<std::string> bytes = read_registry_file(registry);
  if (!bytes) return failure(kRegistryUnreadable);
  return read_registry_text(*bytes);
}

std::optional<std::string> locate_appdata() {
  if (auto appdata = environment("APPDATA")) return appdata;

  const std::optional<std::string> home = environment("HOME");
  std::optional<fs::path> config_home;
  if (const auto xdg = environment("XDG_CONFIG_HOME"); xdg && fs::path(*xdg).is_absolute()) {
    config_home = *xdg;
  } else if (home) {
    config_home = fs::path(*home) / ".config";
  }
  if (!config_home) return std::nullopt;

  std::vector<fs::path> candidates{*config_home};
  if (home) {
    candidates.push_back(fs::path(*home) / ".var" / "app" / "md.obsidian.Obsidian" / "config");
    candidates.push_back(fs::path(*home) / "snap" / "obsidian" / "current" / ".config");
  }
  for (const fs::path& folder : candidates) {
    if (names_regular_file(registry_file_in(folder))) return folder.string();
  }
  return config_home->string();
}

std::string to_json_text(const std::vector<Vault>& vaults) {
  std::size_t size = 2;
  for (const Vault& vault : vaults) size += vault.id.size() + vault.name.size() + 20;
  std::string text;
  text.reserve(size);
  text += '[';
  for (const Vault& vault : vaults) {
    if (text.size() > 1) text += ',';
    text += R"({"id":)";
    append_json_string(text, vault.id);
    text += R"(,"name":)";
    append_json_string(text, vault.name);
    text += '}';
  }
  text += ']';
  return text;
}

}  // namespace nestglow::vaults
