/*
 * Table-driven tests for three updater helpers for Windows installers: building the command that
 * runs a downloaded installer, telling the installer kind from a file name, and taking a file name
 * out of a download URL. Each suite keeps its cases as plain structs that gtest runs one by one,
 * and each case compares one helper's result with the expected value. An empty optional stands for
 * a refusal.
 */
#include "updater/install_command.h"

#include <gtest/gtest.h>

#include <ostream>

namespace nestglow::updater {

// Lets gtest show an InstallerCommand in failure messages. It is found by argument-dependent
// lookup, so it has to stay in the type's namespace. Each argument is bracketed so that spaces
// inside one argument, as in "two words", stay visible.
void PrintTo(const InstallerCommand& command, std::ostream* out) {
  *out << command.program;
  for (const auto& argument : command.arguments) *out << " [" << argument << "]";
}

namespace {

// Path of an NSIS setup file. It is the program itself for NSIS and the /i operand for MSI.
const std::string kSetup = R"(C:\Users\ada\AppData\Local\Temp\nestglow-update-1\Nestglow_0.2.0_x64-setup.exe)";

struct CommandCase {
  std::string name;
  InstallerKind kind;
  std::vector<std::string> program_arguments;
  std::optional<std::string> systemroot;
  // Empty when the helper must refuse, as for an MSI with no usable system root.
  std::optional<InstallerCommand> expected;
};

class InstallCommandWindows : public ::testing::TestWithParam<CommandCase> {};

TEST_P(InstallCommandWindows, Table) {
  EXPECT_EQ(windows_installer_command(GetParam().kind, kSetup, GetParam().program_arguments, GetParam().systemroot),
            GetParam().expected);
}

// NSIS runs the setup itself with four fixed flags and adds each program argument unchanged as its
// own argument, whatever the system root. MSI runs msiexec.exe from System32 under the system
// root, without doubling a trailing backslash. It joins the program arguments with a space into
// one quoted LAUNCHAPPARGS property, which is "" when there are none. A missing or empty system
// root gives no command.
INSTANTIATE_TEST_SUITE_P(
    Installers, InstallCommandWindows,
    ::testing::Values(CommandCase{"NsisWithoutArguments",
                                  InstallerKind::Nsis,
                                  {},
                                  R"(C:\Windows)",
                                  InstallerCommand{kSetup, {"/P", "/R", "/UPDATE", "/ARGS"}}},
                      CommandCase{
                          "NsisHandsOnTheArguments",
                          InstallerKind::Nsis,
                          {"--automation", "two words"},
                          std::nullopt,
                          InstallerCommand{kSetup, {"/P", "/R", "/UPDATE", "/ARGS", "--automation", "two words"}}},
                      CommandCase{"MsiFromSystemRoot",
                                  InstallerKind::Msi,
                                  {},
                                  R"(D:\WINNT)",
                                  InstallerCommand{R"(D:\WINNT\System32\msiexec.exe)",
                                                   {"/i", kSetup, "/passive", "/promptrestart", "AUTOLAUNCHAPP=True",
                                                    R"(LAUNCHAPPARGS="")"}}},
                      CommandCase{"MsiSystemRootWithTrailingSeparator",
                                  InstallerKind::Msi,
                                  {"--automation", "x"},
                                  R"(C:\Windows\)",
                                  InstallerCommand{R"(C:\Windows\System32\msiexec.exe)",
                                                   {"/i", kSetup, "/passive", "/promptrestart", "AUTOLAUNCHAPP=True",
                                                    R"(LAUNCHAPPARGS="--automation x")"}}},
                      CommandCase{"MsiWithoutSystemRoot", InstallerKind::Msi, {}, std::nullopt, std::nullopt},
                      CommandCase{"MsiWithEmptySystemRoot", InstallerKind::Msi, {}, std::string(), std::nullopt}),
    [](const auto& info) { return info.param.name; });

struct KindCase {
  std::string file_name;
  std::optional<InstallerKind> kind;
};

class InstallCommandKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(InstallCommandKind, ByTheNameEnding) {
  // The extension is matched without regard to case and only at the very end. "setup.exe.zip" has
  // no extension that counts, and a bare "exe" without a dot has none at all.
  EXPECT_EQ(installer_kind(GetParam().file_name), GetParam().kind) << GetParam().file_name;
}

INSTANTIATE_TEST_SUITE_P(Names, InstallCommandKind,
                         ::testing::Values(KindCase{"Nestglow_0.2.0_x64-setup.exe", InstallerKind::Nsis},
                                           KindCase{"SETUP.EXE", InstallerKind::Nsis},
                                           KindCase{"Nestglow_0.2.0_x64_en-US.msi", InstallerKind::Msi},
                                           KindCase{"package.MsI", InstallerKind::Msi},
                                           KindCase{"nestglow.tar.gz", std::nullopt},
                                           KindCase{"setup.exe.zip", std::nullopt}, KindCase{"exe", std::nullopt},
                                           KindCase{"", std::nullopt}));

struct UrlCase {
  std::string url;
  std::string file_name;
};

class InstallCommandFileName : public ::testing::TestWithParam<UrlCase> {};

TEST_P(InstallCommandFileName, IsTheLastPathSegment) {
  // Query and fragment are dropped before the last path segment is taken, so "a/b.exe" after the
  // "?" is ignored. A URL ending in "/", one with no path, or one with only a query gives an empty
  // name.
  EXPECT_EQ(file_name_of_url(GetParam().url), GetParam().file_name) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Urls, InstallCommandFileName,
    ::testing::Values(UrlCase{"https://releases.example/v0.2.0/Nestglow_0.2.0_x64-setup.exe",
                              "Nestglow_0.2.0_x64-setup.exe"},
                      UrlCase{"https://releases.example/download/setup.msi?token=a/b.exe#x.exe", "setup.msi"},
                      UrlCase{"https://releases.example/folder/", ""}, UrlCase{"https://releases.example", ""},
                      UrlCase{"https://releases.example?file=a.exe", ""}));

}  // namespace
}  // namespace nestglow::updater
