#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The command lines that start a downloaded Windows installer in passive mode.
namespace nestglow::updater {

enum class InstallerKind { Nsis, Msi };

struct InstallerCommand {
  std::string program;
  std::vector<std::string> arguments;

  bool operator==(const InstallerCommand&) const = default;
};

// The installer kind of a file by its name's ending (".exe" or ".msi", in any letter case).
std::optional<InstallerKind> installer_kind(std::string_view file_name);

// The last segment of an address's path, without query or fragment; empty when it has none.
std::string file_name_of_url(std::string_view url);

// An NSIS installer gets "/P" "/R" "/UPDATE" "/ARGS" and then the program's own arguments.
// An MSI package runs through <systemroot>\System32\msiexec.exe with "/i" <path> "/passive"
// "/promptrestart" "AUTOLAUNCHAPP=True" and LAUNCHAPPARGS="<the program's arguments>";
// without a Windows folder there is no command for it.
std::optional<InstallerCommand> windows_installer_command(InstallerKind kind, const std::string& installer_path,
                                                          const std::vector<std::string>& program_arguments,
                                                          const std::optional<std::string>& systemroot);

}  // namespace nestglow::updater
