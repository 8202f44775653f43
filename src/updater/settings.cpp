/*
 * Builds the updater settings from build-time macros. An empty CA-file macro leaves ca_file unset,
 * and the package-manager flag picks the installer.
 */
#include "updater/settings.h"

namespace nestglow::updater {

std::string_view program_version() { return NESTGLOW_VERSION; }

UpdaterSettings compiled_settings() {
  const std::string ca_file = NESTGLOW_UPDATE_CA_FILE;
  return UpdaterSettings{NESTGLOW_UPDATE_FEED_URL, NESTGLOW_UPDATE_PUBLIC_KEY,
                         ca_file.empty() ? std::nullopt : std::optional(ca_file), std::string(program_version()),
                         NESTGLOW_UPDATES_BY_PACKAGE_MANAGER ? Installer::PackageManager : Installer::Program};
}

}  // namespace nestglow::updater
