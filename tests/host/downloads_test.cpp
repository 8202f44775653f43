/*
 * Tests how a download proposed by the page becomes a file: confine_file_name reduces the name to
 * one plain file name within kDownloadNameLimit, numbered_name adds a counter when a name is
 * taken, download_folder picks the target, and save_download writes there without replacing
 * anything. The last test sends save_download through a registry, where valid arguments are
 * answered only once the loop runs the posted work, while bad ones are refused at once. Each
 * SaveDownload test works in its own temporary folder.
 */
#include "files/downloads.h"
#include "files/download_name.h"
#include "files/download_request.h"

#include "support/files.h"
#include "support/posted_work.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nestglow::files {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::read_file;

// Checks lead-byte shape and continuation bytes only, enough to catch a name cut inside a
// character; for é, bytes C3 A9, 0xC3 >> 5 is 6 so the length is 2, and A9 & 0xC0 is 0x80.
bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xe  ? 3
                               : (lead >> 3) == 0x1e ? 4
                                                     : 0;
    // A stray continuation byte or invalid lead gives length 0, and a sequence running past the
    // end, as after a cut, also fails.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// Slashes, backslashes, control and NUL bytes become _, leading dots and surrounding spaces are
// dropped, and a name left empty or made only of dots and spaces becomes download.json;
// "../../evil.json" turns into ".._.._evil.json" and then loses its leading dots. Non-ASCII text
// passes unchanged.
TEST(DownloadName, ConfinesTheProposedNameToOnePlainFileName) {
  const struct {
    std::string proposed;
    std::string expected;
  } cases[] = {
      {"desktop-1-desktop-pack.nestglow.json", "desktop-1-desktop-pack.nestglow.json"},
      {"../../evil.json", "_.._evil.json"},
      {"/etc/x", "_etc_x"},
      {"..\\..\\win.json", "_.._win.json"},
      {".", "download.json"},
      {"..", "download.json"},
      {"", "download.json"},
      {"   ", "download.json"},
      {". . .", "download.json"},
      {".hidden.json", "hidden.json"},
      {"..hidden", "hidden"},
      {"  spaced name.json  ", "spaced name.json"},
      {"line\nbreak\x01\x7f.json", "line_break__.json"},
      {std::string("nul\0.json", 9), "nul_.json"},
      {"café ✦ “pack”.json", "café ✦ “pack”.json"},
  };
  for (const auto& c : cases) EXPECT_EQ(confine_file_name(c.proposed), c.expected) << c.proposed;
}

std::string repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Each result must fit kDownloadNameLimit and be at most two bytes under it, since cutting before
// a split three-byte character like ✦ drops up to two bytes. Only the last extension is kept
// ("é.json" from ".nestglow.json"), and a long extension is itself cut, leaving "c." and 49 e's.
TEST(DownloadName, CutsLongNamesAtACharacterBoundaryKeepingTheExtension) {
  const struct {
    std::string proposed;
    std::string ending;
  } cases[] = {
      {repeated("a", 300) + ".json", "a.json"},
      {repeated("é", 150) + ".nestglow.json", "é.json"},
      {repeated("✦", 100) + ".json", "✦.json"},
      {repeated("b", 260), "b"},
      {repeated("c", 150) + "." + repeated("e", 80), "c." + repeated("e", 49)},
  };
  for (const auto& c : cases) {
    const std::string confined = confine_file_name(c.proposed);
    EXPECT_LE(confined.size(), kDownloadNameLimit) << confined;
    EXPECT_GE(confined.size(), kDownloadNameLimit - 2) << confined;
    EXPECT_TRUE(confined.ends_with(c.ending)) << confined;
    EXPECT_TRUE(is_valid_utf8(confined)) << confined;
    EXPECT_EQ(confine_file_name(confined), confined) << "confining twice changes nothing";
  }
}

// The number goes before the last dot only; README has no dot so the number is appended, number 0
// leaves the name unchanged, and a 40-character suffix after the dot is not taken as an extension,
// so the number goes at the end.
TEST(DownloadName, NumbersGoBeforeTheLastExtension) {
  const struct {
    std::string name;
    int number;
    std::string expected;
  } cases[] = {
      {"x.json", 0, "x.json"},       {"x.json", 1, "x (1).json"},
      {"x.json", 12, "x (12).json"}, {"desk-desktop-pack.nestglow.json", 2, "desk-desktop-pack.nestglow (2).json"},
      {"README", 3, "README (3)"},   {"archive." + std::string(40, 'z'), 1, "archive." + std::string(40, 'z') + " (1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(numbered_name(c.name, c.number), c.expected) << c.name << " " << c.number;
}

// An empty configured folder counts as none, so both it and a missing one fall back to Downloads
// under home.
TEST(DownloadFolder, TakesTheDesktopsFolderElseDownloadsAtHome) {
  const fs::path home = "/home/someone";
  EXPECT_EQ(download_folder("/data/Fetched", home), fs::path("/data/Fetched"));
  EXPECT_EQ(download_folder(std::nullopt, home), home / "Downloads");
  EXPECT_EQ(download_folder("", home), home / "Downloads");
}

class SaveDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place and creates the folder; Downloads inside it is not
    // created here, so each test decides whether it exists.
    std::string pattern = (fs::temp_directory_path() / "nestglow-downloads-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    folder_ = root_ / "Downloads";
  }
  void TearDown() override { fs::remove_all(root_); }

  std::set<std::string> names_in(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path root_;
  fs::path folder_;
};

// A folder save_download has to create gets owner-only access, 0700, and no temporary file is left
// beside the saved one.
TEST_F(SaveDownload, MakesAMissingFolderPrivateAndWritesTheText) {
  const SavedDownload saved = save_download(folder_, "pack.json", "{\n  \"a\": 1\n}");
  ASSERT_FALSE(saved.error) << *saved.error;
  EXPECT_EQ(saved.file_name, "pack.json");
  EXPECT_EQ(read_file(folder_ / "pack.json"), "{\n  \"a\": 1\n}");
  EXPECT_EQ(fs::status(folder_).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(names_in(folder_), std::set<std::string>{"pack.json"}) << "no temporary file stays behind";
}

// An existing folder keeps its 0755 mode; only a folder the save creates gets 0700.
TEST_F(SaveDownload, KeepsTheModeOfAnExistingFolder) {
  fs::create_directory(folder_);
  fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  ASSERT_FALSE(save_download(folder_, "a.json", "1").error);
  EXPECT_EQ(fs::status(folder_).permissions() & fs::perms::all, fs::perms::owner_all | fs::perms::group_read |
                                                                    fs::perms::group_exec | fs::perms::others_read |
                                                                    fs::perms::others_exec);
}

// Three saves of one name give x.json, x (1).json and x (2).json, and each file still holds the
// text it was saved with.
TEST_F(SaveDownload, NeverReplacesAFileAndNumbersTheNewOne) {
  const std::vector<std::string> expected = {"x.json", "x (1).json", "x (2).json"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SavedDownload saved = save_download(folder_, "x.json", "text " + std::to_string(i));
    ASSERT_FALSE(saved.error) << *saved.error;
    EXPECT_EQ(saved.file_name, expected[i]);
  }
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(read_file(folder_ / expected[i]), "text " + std::to_string(i));
  EXPECT_EQ(names_in(folder_), std::set<std::string>(expected.begin(), expected.end()));
}

// A directory and a symlink hold x.json and x (1).json; both count as taken, so the save lands at
// x (2).json, and the link's target keeps its content.
TEST_F(SaveDownload, TakenNamesIncludeFoldersAndLinksWhoseTargetsStayUntouched) {
  fs::create_directories(folder_ / "x.json");
  const fs::path outside = root_ / "outside.txt";
  std::ofstream(outside) << "keep me";
  fs::create_symlink(outside, folder_ / "x (1).json");
  const SavedDownload saved = save_download(folder_, "x.json", "new");
  ASSERT_FALSE(saved.error) << *saved.error;
  EXPECT_EQ(saved.file_name, "x (2).json");
  EXPECT_EQ(read_file(outside), "keep me");
  EXPECT_TRUE(fs::is_directory(folder_ / "x.json"));
  EXPECT_EQ(read_file(folder_ / "x (2).json"), "new");
}

// Each name is confined before use, so every file lands directly in inner:
// "inner/../../escape.json" becomes inner_.._.._escape.json and ".." becomes download.json, and
// nothing appears in the folders above.
TEST_F(SaveDownload, HostileNamesStayInsideTheFolder) {
  fs::create_directories(folder_ / "inner");
  for (const char* name : {"../../evil.json", "/etc/x", "inner/../../escape.json", ".."}) {
    const SavedDownload saved = save_download(folder_ / "inner", name, name);
    ASSERT_FALSE(saved.error) << name;
    EXPECT_EQ(fs::path(saved.file_name).filename().string(), saved.file_name) << name;
    EXPECT_EQ(read_file(folder_ / "inner" / saved.file_name), name);
  }
  EXPECT_EQ(names_in(folder_), std::set<std::string>{"inner"});
  EXPECT_EQ(names_in(root_), std::set<std::string>{"Downloads"});
  EXPECT_EQ(names_in(folder_ / "inner"),
            (std::set<std::string>{"_.._evil.json", "_etc_x", "inner_.._.._escape.json", "download.json"}));
}

// A regular file at the folder's path gives the generic error text and leaves that file and its
// parent unchanged.
TEST_F(SaveDownload, AFolderThatIsNotAFolderSavesNothing) {
  std::ofstream(folder_) << "a file where the folder should be";
  const SavedDownload saved = save_download(folder_, "x.json", "text");
  ASSERT_TRUE(saved.error.has_value());
  EXPECT_EQ(*saved.error, "The File Could Not Be Saved In Downloads.");
  EXPECT_EQ(read_file(folder_), "a file where the folder should be");
  EXPECT_EQ(names_in(root_), std::set<std::string>{"Downloads"});
}

// Sends save_download and runs the work it posts to the loop.
std::optional<shell::Reply> dispatch_and_wait(const shell::RequestRegistry& registry, test_support::PostedWork& loop,
                                              const json& args) {
  std::optional<shell::Reply> answer;
  registry.dispatch("main", "save_download", args, [&answer](shell::Reply reply) { answer = std::move(reply); });
  // A valid request must not answer during dispatch; the reply arrives only when run_one runs the
  // work posted to the loop.
  EXPECT_FALSE(answer.has_value()) << "answered on the calling thread";
  EXPECT_TRUE(loop.run_one());
  return answer;
}

TEST_F(SaveDownload, TheRequestAnswersTheSavedNameFromTheLoop) {
  test_support::PostedWork loop;
  shell::RequestRegistry registry;
  // The posting function only queues work in loop, so no answer reaches the test until run_one.
  add_download_request(registry, folder_, [&loop](std::function<void()> work) { loop.post(std::move(work)); });

  const json args = {{"fileName", "my-desk-.json"}, {"text", "{}"}};
  // Sending the same name twice shows the request goes through save_download's numbering.
  for (const char* expected : {"my-desk-.json", "my-desk- (1).json"}) {
    const auto answer = dispatch_and_wait(registry, loop, args);
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(answer->ok) << answer->error;
    EXPECT_EQ(answer->value, (json{{"fileName", expected}}));
  }
  EXPECT_EQ(read_file(folder_ / "my-desk- (1).json"), "{}");

  const struct {
    json args;
    std::string error;
  } refused[] = {
      {json::object(), "Argument Must Be Text: fileName."},
      {{{"fileName", 3}, {"text", "{}"}}, "Argument Must Be Text: fileName."},
      {{{"fileName", "a.json"}}, "Argument Must Be Text: text."},
      {{{"fileName", "a.json"}, {"text", json::array()}}, "Argument Must Be Text: text."},
  };
  // Bad arguments are answered during dispatch itself, before any work is posted, so a.json is
  // never written.
  for (const auto& c : refused) {
    std::optional<shell::Reply> answer;
    registry.dispatch("main", "save_download", c.args, [&answer](shell::Reply reply) { answer = std::move(reply); });
    ASSERT_TRUE(answer.has_value()) << "refused at once: " << c.args.dump();
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->error, c.error);
  }
  EXPECT_FALSE(fs::exists(folder_ / "a.json"));
}

}  // namespace
}  // namespace nestglow::files
