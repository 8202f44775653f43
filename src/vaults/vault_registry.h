#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads Obsidian's per-user vault registry (<appdata>/obsidian/obsidian.json) and lists the
// registered vaults by id and display name. Only the vaults' ids and paths are read.
namespace nestglow::vaults {

struct Vault {
  std::string id;
  std::string name;

  bool operator==(const Vault&) const = default;
};

// Either the vaults (possibly none) or, when `error` is set, one of the message texts below.
struct DiscoveryResult {
  std::vector<Vault> vaults;
  std::optional<std::string> error;
};

inline constexpr std::string_view kAppDataMissing = "Windows AppData Could Not Be Located.";
inline constexpr std::string_view kRegistryUnreadable = "Obsidian’s Vault Registry Could Not Be Read.";
inline constexpr std::string_view kRegistryNotJson = "Obsidian’s Vault Registry Was Not Valid JSON.";

// A registry file larger than this is refused unread, as one that could not be read.
inline constexpr std::size_t kMaxRegistryBytes = std::size_t{64} << 20;

// Reads <appdata>/obsidian/obsidian.json afresh. No folder means the AppData error; a missing
// registry (or anything but a regular file in its place) is an empty list, not an error.
// Keeps no state between calls and may run on any thread.
DiscoveryResult discover_vaults(const std::optional<std::string>& appdata);

// Lists the vaults in a registry file's bytes, sorted case-insensitively by name: the
// unreadable error when they are not UTF-8, the JSON error when they are not strict JSON.
DiscoveryResult read_registry_text(std::string_view bytes);

// The folder holding "obsidian/obsidian.json": APPDATA when set and not empty. Otherwise the
// Linux locations, in order: $XDG_CONFIG_HOME (or ~/.config), the Flatpak configuration
// ~/.var/app/md.obsidian.Obsidian/config, the Snap configuration ~/snap/obsidian/current/.config;
// the first that holds a registry file, else the XDG one. Nothing when no home is known.
std::optional<std::string> locate_appdata();

// The JSON text [{"id":...,"name":...},...], keys in that order, written compactly: in strings only
// the quotation mark, the backslash and the control characters are escaped (the short forms where
// JSON has them, else \u00xx). The ids and names are UTF-8, as discover_vaults gives them.
std::string to_json_text(const std::vector<Vault>& vaults);

}  // namespace nestglow::vaults
