/*
 * Tests replacing the program file on Linux and picking the new program out of a downloaded file
 * or tar.gz archive. Each test gets its own temporary folder holding bin/nestglow with the old
 * contents, and the folder is removed afterwards. Replacement goes through replace_program_file
 * with a writer callback that fills a file descriptor. Extraction goes through
 * write_program_from_download, run by a helper that returns the written contents or nothing. Tests
 * check both the result and that the bin folder still holds only the program, so no temporary file
 * is left behind.
 */
#include "updater/program_swap.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace nestglow::updater {
namespace {

namespace fs = std::filesystem;

// The literal is split because the letters after the hex escape are hex digits and would otherwise
// be swallowed by it. The explicit length keeps just those four bytes. Both programs start with
// the same header, and the new one is longer.
const std::string kOldProgram = std::string(
                                    "\x7f"
                                    "ELF",
                                    4) +
                                "old program";
const std::string kNewProgram = std::string(
                                    "\x7f"
                                    "ELF",
                                    4) +
                                std::string(5000, '\x01') + "new program";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class UpdaterProgramSwap : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "nestglow-swap-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    program_ = folder_ / "bin" / "nestglow";
    write_file(program_, kOldProgram);
    // The old program is not executable, so the swap test shows that the exec bits come from the
    // swap.
    fs::permissions(program_, fs::perms::owner_read | fs::perms::owner_write);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A gzip-compressed tar archive made by tar(1) of the files given as path → contents.
  std::string tar_gz(const std::vector<std::pair<std::string, std::string>>& files) const {
    const fs::path source = folder_ / "archive-source";
    for (const auto& [path, contents] : files) write_file(source / path, contents);
    const fs::path archive = folder_ / "update.tar.gz";
    // --sort=name fixes the member order, which the cap test relies on. -C with "." stores paths
    // relative to the source folder.
    const std::string command = "tar --sort=name -czf '" + archive.string() + "' -C '" + source.string() + "' .";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("tar failed");
    // The source folder is removed so the next call in the same test starts from only its own
    // files.
    fs::remove_all(source);
    return read_file(archive);
  }

  std::vector<std::string> names_in_bin() const {
    std::vector<std::string> names;
    // Directory order is unspecified, but tests only compare against a single name, where order
    // does not matter.
    for (const auto& entry : fs::directory_iterator(program_.parent_path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // The program `write_program_from_download` writes out of a download holding `bytes`, or nothing
  // when it refuses the download.
  std::optional<std::string> program_from_download(std::string_view bytes,
                                                   std::size_t max_unpacked = kMaxUnpackedBytes) const {
    const fs::path download = folder_ / "download";
    write_file(download, bytes);
    const fs::path written = folder_ / "written";
    // The output is opened here so the call only writes to a descriptor. Mode 0600 and truncation
    // give an empty file on each call.
    const int out = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0) throw std::runtime_error("cannot write");
    const bool found = write_program_from_download(download, "nestglow", out, max_unpacked);
    ::close(out);
    const std::string contents = read_file(written);
    fs::remove(written);
    fs::remove(download);
    // A refusal gives nothing, even if some bytes were already written.
    if (!found) return std::nullopt;
    return contents;
  }

  fs::path folder_;
  fs::path program_;
};

std::function<bool(int)> writing(std::string_view contents) {
  return [contents](int fd) {
    // Succeeds only when a single write takes all the bytes. The view must outlive the callback,
    // as the global constants do.
    return ::write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
  };
}

TEST_F(UpdaterProgramSwap, SwapsTheProgramInAndMakesItExecutable) {
  EXPECT_EQ(replace_program_file(program_, writing(kNewProgram)), std::nullopt);
  EXPECT_EQ(read_file(program_), kNewProgram);
  const auto perms = fs::status(program_).permissions();
  EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none);
  // The others' exec bit is checked too, which the owner-only starting mode lacked.
  EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none);
  EXPECT_EQ(names_in_bin(), std::vector<std::string>{"nestglow"});
}

TEST_F(UpdaterProgramSwap, KeepsAProgramThatWasOpenReadable) {
  // The stream is opened before the swap and read after it. Still seeing the old bytes shows that
  // the swap puts a new file in place rather than writing into the old one.
  std::ifstream running(program_, std::ios::binary);
  ASSERT_EQ(replace_program_file(program_, writing(kNewProgram)), std::nullopt);
  const std::string old_contents{std::istreambuf_iterator<char>(running), std::istreambuf_iterator<char>()};
  EXPECT_EQ(old_contents, kOldProgram);
  EXPECT_EQ(read_file(program_), kNewProgram);
}

TEST_F(UpdaterProgramSwap, FailsWithoutAFolderAndCreatesNothing) {
  // Two cases: a parent folder that does not exist, and a parent that is really the program file.
  // Neither may be created as a folder.
  for (const fs::path& missing : {folder_ / "gone" / "nestglow", program_ / "nestglow"}) {
    EXPECT_EQ(replace_program_file(missing, writing(kNewProgram)), std::string(kInstallFailed)) << missing;
    EXPECT_FALSE(fs::exists(missing.parent_path()) && fs::is_directory(missing.parent_path())) << missing;
  }
  EXPECT_EQ(read_file(program_), kOldProgram);
  EXPECT_EQ(names_in_bin(), std::vector<std::string>{"nestglow"});
}

// The program's folder is made read-only; as the superuser ignores that, the swap then runs in a
// child process that has given up its rights for those of the unprivileged user "nobody".
TEST_F(UpdaterProgramSwap, FailsOnAFolderItMayNotWriteAndChangesNothing) {
  constexpr auto kReadable = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  // The outer folder stays writable for the owner, while the bin folder is made read-only.
  fs::permissions(folder_, kReadable | fs::perms::owner_write);
  fs::permissions(program_.parent_path(), kReadable);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // setgid must come before setuid, since the group can no longer change once root is given up.
    // Exit code 2 marks a failed drop and 0 the expected refusal. _exit skips the test framework's
    // exit handling in the child.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    ::_exit(replace_program_file(program_, writing(kNewProgram)) == std::string(kInstallFailed) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Write permission is given back before the checks, so TearDown can remove the folder even when
  // an assertion stops the test.
  fs::permissions(program_.parent_path(), fs::perms::owner_write, fs::perm_options::add);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file(program_), kOldProgram);
  EXPECT_EQ(names_in_bin(), std::vector<std::string>{"nestglow"});
}

// Bytes that are not an archive are taken as the program itself.
TEST_F(UpdaterProgramSwap, ProgramFileIsTakenAsItIs) { EXPECT_EQ(program_from_download(kNewProgram), kNewProgram); }

TEST_F(UpdaterProgramSwap, ProgramIsFoundInATarGzAtAnyDepth) {
  for (const std::string& path :
       {std::string("nestglow"), std::string("nestglow-0.2.0/nestglow"), std::string("a/b/c/nestglow")}) {
    // The other members around it, one of them starting with the program's name, must not be
    // picked.
    const std::string archive = tar_gz({{"README", "notes"}, {path, kNewProgram}, {"nestglow.desktop", "x"}});
    EXPECT_EQ(program_from_download(archive), kNewProgram) << path;
  }
}

TEST_F(UpdaterProgramSwap, OtherContentGivesNoProgram) {
  // Each of these is refused: no member named exactly nestglow, a member with that name but text
  // contents, an archive cut in half, bytes of another format, bytes that only begin like gzip,
  // and empty input.
  const std::string archive_without = tar_gz({{"nestglow-0.2.0/README", "notes"}, {"nestglow-bin", kNewProgram}});
  const std::string archive_with_text = tar_gz({{"nestglow", "#!/bin/sh\necho not a program\n"}});
  std::string truncated = tar_gz({{"nestglow", kNewProgram}});
  truncated.resize(truncated.size() / 2);
  for (const std::string& bytes : {archive_without, archive_with_text, truncated, std::string("MZ\x90 setup.exe"),
                                   std::string("\x1f\x8b not really gzip"), std::string()}) {
    EXPECT_EQ(program_from_download(bytes), std::nullopt);
  }
}

TEST_F(UpdaterProgramSwap, AWriteThatFailsLeavesTheProgramAndNoTemporaryFile) {
  // The writer fails before writing any byte.
  EXPECT_EQ(replace_program_file(program_, [](int) { return false; }), std::string(kInstallFailed));
  EXPECT_EQ(read_file(program_), kOldProgram);
  EXPECT_EQ(names_in_bin(), std::vector<std::string>{"nestglow"});
}

// A gzip bomb: 64 MiB of program that packs into a few dozen KiB. The stream is unpacked piece by
// piece and stops at the cap, whichever file of the archive the bytes belong to.
TEST_F(UpdaterProgramSwap, AnArchiveUnpackingPastTheCapIsRefused) {
  // 64 << 20 is 67108864 bytes, four times the 16 MiB cap used below.
  const std::string large = std::string(
                                "\x7f"
                                "ELF",
                                4) +
                            std::string(std::size_t{64} << 20, '\0');
  const std::string bomb = tar_gz({{"nestglow", large}});
  // The archive compresses below 1 MiB, so only the unpacked size can catch it.
  ASSERT_LT(bomb.size(), std::size_t{1} << 20);
  EXPECT_EQ(program_from_download(bomb, std::size_t{16} << 20), std::nullopt);
  // With name sorting, the 64 MiB of padding under a/ is unpacked before b/nestglow. The cap is
  // reached even though the program itself is small.
  const std::string padded_before =
      tar_gz({{"a/padding", std::string(std::size_t{64} << 20, '\0')}, {"b/nestglow", kNewProgram}});
  EXPECT_EQ(program_from_download(padded_before, std::size_t{16} << 20), std::nullopt);

  // An 80 MiB cap is above the program's 64 MiB and four bytes, so the whole program comes back.
  const auto whole = program_from_download(bomb, std::size_t{80} << 20);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->size(), large.size());
  // Compared as a bool so that a failure does not print both 64 MiB strings.
  EXPECT_EQ(*whole == large, true);
}

}  // namespace
}  // namespace nestglow::updater
