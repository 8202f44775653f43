#include "updater/program_swap.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace nestglow::updater {
namespace {

namespace fs = std::filesystem;

const std::string kOldProgram = std::string("\x7f" "ELF", 4) + "old program";
const std::string kNewProgram = std::string("\x7f" "ELF", 4) + std::string(5000, '\x01') + "new program";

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
        fs::permissions(program_, fs::perms::owner_read | fs::perms::owner_write);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A gzip-compressed tar archive made by tar(1) of the files given as path → contents.
    std::string tar_gz(const std::vector<std::pair<std::string, std::string>>& files) const {
        const fs::path source = folder_ / "archive-source";
        for (const auto& [path, contents] : files) write_file(source / path, contents);
        const fs::path archive = folder_ / "update.tar.gz";
        const std::string command = "tar -czf '" + archive.string() + "' -C '" + source.string() + "' .";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("tar failed");
        fs::remove_all(source);
        return read_file(archive);
    }

    std::vector<std::string> names_in_bin() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(program_.parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder_;
    fs::path program_;
};

TEST_F(UpdaterProgramSwap, SwapsTheProgramInAndMakesItExecutable) {
    EXPECT_EQ(replace_program_file(program_, kNewProgram), std::nullopt);
    EXPECT_EQ(read_file(program_), kNewProgram);
    const auto perms = fs::status(program_).permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none);
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none);
    EXPECT_EQ(names_in_bin(), std::vector<std::string>{"nestglow"});
}

TEST_F(UpdaterProgramSwap, KeepsAProgramThatWasOpenReadable) {
    std::ifstream running(program_, std::ios::binary);
    ASSERT_EQ(replace_program_file(program_, kNewProgram), std::nullopt);
    const std::string old_contents{std::istreambuf_iterator<char>(running), std::istreambuf_iterator<char>()};
    EXPECT_EQ(old_contents, kOldProgram);
    EXPECT_EQ(read_file(program_), kNewProgram);
}

TEST_F(UpdaterProgramSwap, FailsWithoutAFolderAndCreatesNothing) {
    for (const fs::path& missing : {folder_ / "gone" / "nestglow", program_ / "nestglow"}) {
        EXPECT_EQ(replace_program_file(missing, kNewProgram), std::string(kInstallFailed)) << missing;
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
    fs::permissions(folder_, kReadable | fs::perms::owner_write);
    fs::permissions(program_.parent_path(), kReadable);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
        ::_exit(replace_program_file(program_, kNewProgram) == std::string(kInstallFailed) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    fs::permissions(program_.parent_path(), fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_file(program_), kOldProgram);
    EXPECT_EQ(names_in_bin(), std::vector<std::string>{"nestglow"});
}

TEST_F(UpdaterProgramSwap, ProgramFileIsTakenAsItIs) {
    EXPECT_EQ(program_from_download(kNewProgram, "nestglow"), kNewProgram);
}

TEST_F(UpdaterProgramSwap, ProgramIsFoundInATarGzAtAnyDepth) {
    for (const std::string& path : {std::string("nestglow"), std::string("nestglow-0.2.0/nestglow"),
                                    std::string("a/b/c/nestglow")}) {
        const std::string archive = tar_gz({{"README", "notes"}, {path, kNewProgram}, {"nestglow.desktop", "x"}});
        EXPECT_EQ(program_from_download(archive, "nestglow"), kNewProgram) << path;
    }
}

TEST_F(UpdaterProgramSwap, OtherContentGivesNoProgram) {
    const std::string archive_without = tar_gz({{"nestglow-0.2.0/README", "notes"}, {"nestglow-bin", kNewProgram}});
    const std::string archive_with_text = tar_gz({{"nestglow", "#!/bin/sh\necho not a program\n"}});
    std::string truncated = tar_gz({{"nestglow", kNewProgram}});
    truncated.resize(truncated.size() / 2);
    for (const std::string& bytes : {archive_without, archive_with_text, truncated, std::string("MZ\x90 setup.exe"),
                                     std::string("\x1f\x8b not really gzip"), std::string()}) {
        EXPECT_EQ(program_from_download(bytes, "nestglow"), std::nullopt);
    }
}

}  // namespace
}  // namespace nestglow::updater
