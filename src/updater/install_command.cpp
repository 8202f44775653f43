#include "updater/install_command.h"

#include <algorithm>
#include <cctype>

namespace nestglow::updater {

namespace {

bool ends_with_ignoring_case(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                    });
}

std::string joined_with_spaces(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += ' ';
    out += part;
  }
  return out;
}

}  // namespace

std::optional<InstallerKind> installer_kind(std::string_view file_name) {
  if (ends_with_ignoring_case(file_name, ".exe")) return InstallerKind::Nsis;
  if (ends_with_ignoring_case(file_name, ".msi")) return InstallerKind::Msi;
  return std::nullopt;
}

std::string file_name_of_url(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t scheme = url.find("://");
  if (scheme != std::string_view::npos) {
    url.remove_prefix(scheme + 3);
    const std::size_t path = url.find('/');
    if (path == std::string_view::npos) return {};
    url.remove_prefix(path);
  }
  return std::string(url.substr(url.rfind('/') + 1));
}

std::optional<InstallerCommand> windows_installer_command(InstallerKind kind, const std::string& installer_path,
                                                          const std::vector<std::string>& program_arguments,
                                                          const std::optional<std::string>& systemroot) {
  if (kind == InstallerKind::Nsis) {
    InstallerCommand command{installer_path, {"/P", "/R", "/UPDATE", "/ARGS"}};
    command.arguments.insert(command.arguments.end(), program_arguments.begin(), program_arguments.end());
    return command;
  }
  if (!systemroot || systemroot->empty()) return std::nullopt;
  std::string windows_folder = *systemroot;
  while (windows_folder.size() > 1 && (windows_folder.back() == '\\' || windows_folder.back() == '/')) {
    windows_folder.pop_back();
  }
  return InstallerCommand{windows_folder + "\\System32\\msiexec.exe",
                          {"/i", installer_path, "/passive", "/promptrestart", "AUTOLAUNCHAPP=True",
                           "LAUNCHAPPARGS=\"" + joined_with_spaces(program_arguments) + "\""}};
}

}  // namespace nestglow::updater
