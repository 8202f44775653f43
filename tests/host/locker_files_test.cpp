#include "files/folder_writer.h"
#include "files/locker_name.h"
#include "files/locker_requests.h"

#include "support/files.h"
#include "support/posted_work.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nestglow::files {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::read_file;

constexpr std::int64_t kNow = 1748779200123;
const std::string kPrefix = std::to_string(kNow) + "-";

TEST(LockerFileName, IsTheSafeNameOfTheTimeAndTheName) {
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"Final Mix.wav", "Final Mix.wav"},
      {"../x", "..-x"},
      {"a/b\\c", "a-b-c"},
      {"/etc/passwd", "-etc-passwd"},
      {std::string("nul\0.mp3", 8), "nul-.mp3"},
      {"<>:\"|?*", "-------"},
      {"  two \t words\xc2\xa0\xe2\x80\x83here  ", " two - words here"},
      {"/ : * ?", "- - - -"},
      {"bad\xff" "byte", "bad\xef\xbf\xbd" "byte"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(locker_file_name(kNow, c.name), kPrefix + c.expected) << c.name;
}

TEST(LockerFileName, KeepsAtMost110CodeUnitsAnd255BytesWithoutSplittingACharacter) {
  EXPECT_EQ(locker_file_name(kNow, std::string(200, 'x')), kPrefix + std::string(110 - kPrefix.size(), 'x'));
  // A character outside the basic plane counts two units and is left out whole when only one is free.
  const std::string near_limit(110 - kPrefix.size() - 1, 'y');
  EXPECT_EQ(locker_file_name(kNow, near_limit + "\xf0\x9f\x8e\xb5"), kPrefix + near_limit);
  // 110 units of three-byte characters would be 330 bytes; the name stops at the last whole one within 255.
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\xe6\x9b\xb2";
  const std::string cut = locker_file_name(kNow, wide);
  EXPECT_LE(cut.size(), kFileNameBytes);
  EXPECT_EQ((cut.size() - kPrefix.size()) % 3, 0U);
  EXPECT_GT(cut.size(), kFileNameBytes - 3);
}

TEST(PlainName, AcceptsOnlyOneEntryName) {
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"song.mp3", true},       {"..-x", true},          {"", false},
      {".", false},             {"..", false},           {"../x", false},
      {"a/b", false},           {"/abs", false},         {std::string("a\0b", 3), false},
      {"tab\there", false},     {"bad\xff", false},      {std::string(256, 'n'), false},
      {std::string(255, 'n'), true},
  };
  for (const auto& c : cases) EXPECT_EQ(is_plain_name(c.name), c.plain) << c.name;
}

class LockerFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "nestglow-locker-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    folder_ = root_ / "Locker";
    outside_ = root_ / "outside";
    fs::create_directories(folder_);
    fs::create_directories(outside_);
    fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  void TearDown() override {
    ::close(fd_);
    fs::remove_all(root_);
  }

  // Every entry under the root, with the content of files and the target of links.
  std::map<std::string, std::string> tree() const {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      const std::string name = fs::relative(entry.path(), root_).string();
      if (entry.is_symlink()) {
        entries[name] = "-> " + fs::read_symlink(entry.path()).string();
      } else if (entry.is_regular_file()) {
        entries[name] = read_file(entry.path());
      } else {
        entries[name] = "/";
      }
    }
    return entries;
  }

  static ContentSource text(std::string content) {
    return [content = std::move(content)](const ChunkSink& sink) {
      return sink(content.substr(0, 3)) && sink(content.substr(3));
    };
  }

  fs::path root_;
  fs::path folder_;
  fs::path outside_;
  int fd_ = -1;
};

TEST_F(LockerFolder, WritesTheContentUnderTheNameAndReplacesAFileOfThatName) {
  EXPECT_EQ(write_in_folder(fd_, "take.mp3", text("first take")), 10U);
  EXPECT_EQ(write_in_folder(fd_, "take.mp3", text("second")), 6U);
  EXPECT_EQ(tree(), (std::map<std::string, std::string>{{"Locker", "/"}, {"Locker/take.mp3", "second"}, {"outside", "/"}}));
}

TEST_F(LockerFolder, RefusesEveryNameThatIsNoPlainEntryAndWritesNothing) {
  const auto before = tree();
  const std::vector<std::string> names = {"../x", "../outside/x", "a/b", "/tmp/x", "", ".", "..", std::string("x\0y", 3),
                                          "line\nbreak"};
  for (const std::string& name : names) {
    EXPECT_FALSE(write_in_folder(fd_, name, text("escaped")).has_value()) << name;
  }
  EXPECT_EQ(tree(), before);
}

TEST_F(LockerFolder, ReplacesALinkPlantedInTheFolderWithoutWritingThroughIt) {
  std::ofstream(outside_ / "target.txt") << "the user's own";
  fs::create_symlink(outside_ / "target.txt", folder_ / "song.mp3");
  fs::create_directory_symlink(outside_, folder_ / "linked");

  EXPECT_EQ(write_in_folder(fd_, "song.mp3", text("downloaded")), 10U);
  EXPECT_EQ(write_in_folder(fd_, "linked", text("over a folder link")), 18U);
  EXPECT_EQ(read_file(folder_ / "linked"), "over a folder link");
  EXPECT_EQ(read_file(outside_ / "target.txt"), "the user's own");
  EXPECT_FALSE(fs::is_symlink(folder_ / "song.mp3"));
  EXPECT_EQ(read_file(folder_ / "song.mp3"), "downloaded");
  EXPECT_EQ(std::distance(fs::directory_iterator(outside_), fs::directory_iterator()), 1);
}

TEST_F(LockerFolder, AFailedSourceOrAFolderOfThatNameLeavesNoFileBehind) {
  fs::create_directory(folder_ / "taken");
  std::ofstream(folder_ / "taken" / "inner.txt") << "kept";
  const auto before = tree();
  const ContentSource failing = [](const ChunkSink& sink) { return sink("part of it") && false; };
  EXPECT_FALSE(write_in_folder(fd_, "broken.mp3", failing).has_value());
  EXPECT_FALSE(write_in_folder(fd_, "taken", text("over a folder")).has_value());
  EXPECT_EQ(tree(), before);
}

class LockerRequests : public LockerFolder {
 protected:
  void SetUp() override {
    LockerFolder::SetUp();
    add_locker_requests(registry_, {.choose_folder = [this](auto done) { done(chosen_folder_); },
                                    .choose_files = [this](auto done) { done(chosen_files_); },
                                    .post = [this](std::function<void()> work) { loop_.post(std::move(work)); },
                                    .emit = nullptr});
  }

  std::optional<shell::Reply> send(const std::string& name, const json& args, bool posted) {
    std::optional<shell::Reply> answer;
    registry_.dispatch("main", name, args, [&answer](shell::Reply reply) { answer = std::move(reply); });
    if (posted) {
      EXPECT_FALSE(answer.has_value()) << "answered on the calling thread";
      EXPECT_TRUE(loop_.run_one());
    }
    return answer;
  }

  std::string choose() {
    const auto answer = send("locker_choose_folder", json::object(), false);
    EXPECT_TRUE(answer && answer->ok);
    EXPECT_EQ(answer->value["name"], "Locker");
    return answer->value["handle"].get<std::string>();
  }

  shell::RequestRegistry registry_;
  test_support::PostedWork loop_;
  std::optional<fs::path> chosen_folder_;
  std::vector<fs::path> chosen_files_;
};

TEST_F(LockerRequests, TheChosenFolderIsKnownByAHandleAndItsNameOnly) {
  chosen_folder_ = folder_;
  const std::string handle = choose();
  EXPECT_EQ(handle.find('/'), std::string::npos);
  EXPECT_NE(handle, choose()) << "a new choice gives a new handle";

  chosen_folder_.reset();
  const auto cancelled = send("locker_choose_folder", json::object(), false);
  EXPECT_EQ(cancelled->error, "Folder Choice Was Cancelled.");
  EXPECT_EQ(registry_.permission_for("other", "locker_download"), shell::Permission::Refused);
}

TEST_F(LockerRequests, ImportCopiesTheChosenFilesIntoTheFolderInOrder) {
  chosen_folder_ = folder_;
  const std::string handle = choose();
  std::ofstream(outside_ / "Final Mix.wav") << std::string(70000, 'w');
  std::ofstream(outside_ / "cover?.png") << "png";
  chosen_files_ = {outside_ / "Final Mix.wav", outside_ / "cover?.png"};

  const auto answer = send("locker_import_files", {{"handle", handle}}, true);
  ASSERT_TRUE(answer && answer->ok) << answer->error;
  const json& files = answer->value["files"];
  ASSERT_EQ(files.size(), 2U);
  EXPECT_EQ(files[0]["name"], "Final Mix.wav");
  EXPECT_EQ(files[0]["sizeBytes"], 70000);
  EXPECT_EQ(files[1]["name"], "cover?.png");
  const std::string stored = files[1]["fileName"];
  EXPECT_TRUE(stored.ends_with("-cover-.png")) << stored;
  EXPECT_EQ(read_file(folder_ / stored), "png");
  EXPECT_EQ(read_file(folder_ / files[0]["fileName"].get<std::string>()), std::string(70000, 'w'));

  chosen_files_ = {outside_ / "missing.mp3"};
  EXPECT_EQ(send("locker_import_files", {{"handle", handle}}, true)->error,
            "The Files Could Not Be Copied Into The Folder.");
  chosen_files_ = {};
  EXPECT_EQ(send("locker_import_files", {{"handle", handle}}, true)->value, (json{{"files", json::array()}}));
}

TEST_F(LockerRequests, RequestsWithoutTheFolderOrWithBadArgumentsAreRefusedAtOnce) {
  const struct {
    std::string name;
    json args;
    std::string error;
  } cases[] = {
      {"locker_import_files", json::object(), "Argument Must Be Text: handle."},
      {"locker_import_files", {{"handle", "locker-unknown"}}, "Choose A Music Locker Folder First."},
      {"locker_download", {{"handle", "h"}, {"url", "https://x.test/a.mp3"}}, "Argument Must Be Text: fileName."},
      {"locker_download", {{"handle", "h"}, {"fileName", "a.mp3"}}, "Argument Must Be Text: url."},
      {"locker_download",
       {{"handle", "locker-unknown"}, {"url", "https://x.test/a.mp3"}, {"fileName", "a.mp3"}},
       "Choose A Music Locker Folder First."},
  };
  for (const auto& c : cases) {
    const auto answer = send(c.name, c.args, false);
    ASSERT_TRUE(answer.has_value()) << c.args.dump();
    EXPECT_EQ(answer->error, c.error) << c.args.dump();
  }
}

TEST_F(LockerRequests, ALinkThatIsNotHttpIsNotDownloadedAndLeavesNothing) {
  chosen_folder_ = folder_;
  const std::string handle = choose();
  std::ofstream(outside_ / "secret.txt") << "secret";
  const auto before = tree();
  const std::vector<std::string> urls = {"file://" + (outside_ / "secret.txt").string(), "ftp://127.0.0.1/a.mp3",
                                         "a.mp3"};
  for (const std::string& url : urls) {
    const auto answer = send("locker_download", {{"handle", handle}, {"url", url}, {"fileName", "a.mp3"}}, true);
    EXPECT_EQ(answer->error, "The Link Could Not Be Downloaded.") << url;
  }
  EXPECT_EQ(tree(), before);
}

}  // namespace
}  // namespace nestglow::files
