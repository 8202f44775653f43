#pragma once

#include <optional>
#include <string>
#include <string_view>

// The updater's settings, compiled into the program.
namespace nestglow::updater {

// Who puts a newer version in place: the program itself (the tarball edition), or the system's package
// manager (a copy installed from the Debian package, whose program file the package manager owns).
enum class Installer { Program, PackageManager };

struct UpdaterSettings {
  // The release feed's HTTPS address.
  std::string feed_url;
  // The Base64 text of the release signing key's minisign public-key file.
  std::string public_key;
  // Certificate authorities to trust for the release server instead of the system's; set only
  // in a test build.
  std::optional<std::string> ca_file;
  std::string current_version;
  Installer installer = Installer::Program;
};

// The program's own semantic version.
std::string_view program_version();

UpdaterSettings compiled_settings();

}  // namespace nestglow::updater
