/*
 * Tests the music locker's file handling, from names up to requests. locker_file_name puts a time
 * prefix before a cleaned name and keeps it within 110 UTF-16 units and kFileNameBytes bytes,
 * numbered_locker_name adds " (n)" before the extension within the same limits, and is_plain_name
 * accepts a single entry name. WritableFolder writes a ContentSource into a folder descriptor
 * through a temporary file and is expected never to replace an existing entry, while
 * add_locker_requests exposes choose, import and download requests. The LockerFolder fixture
 * builds a temporary root with Locker and outside folders and compares whole trees, so a stray
 * write anywhere under the root shows up.
 */
#include "files/folder_writer.h"
#include "files/locker_folders.h"
#include "files/locker_name.h"
#include "files/locker_requests.h"

#include "support/files.h"
#include "support/posted_work.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace nestglow::files {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::read_file;

// Fixed so every expected name starts with kPrefix: its 13 digits and a dash make 14 characters,
// which the length tests subtract from the limits.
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
      {"bad\xff"
       "byte",
       "bad\xef\xbf\xbd"
       "byte"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(locker_file_name(kNow, c.name), kPrefix + c.expected) << c.name;
}

TEST(LockerFileName, KeepsAtMost110CodeUnitsAnd255BytesWithoutSplittingACharacter) {
  // Worked: 110 minus the 14-character prefix leaves room for 96 of the 200 'x's.
  EXPECT_EQ(locker_file_name(kNow, std::string(200, 'x')), kPrefix + std::string(110 - kPrefix.size(), 'x'));
  // A character outside the basic plane counts two units and is left out whole when only one is free.
  const std::string near_limit(110 - kPrefix.size() - 1, 'y');
  EXPECT_EQ(locker_file_name(kNow, near_limit + "\xf0\x9f\x8e\xb5"), kPrefix + near_limit);
  // 110 units of three-byte characters would be 330 bytes; the name stops at the last whole one within 255.
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\xe6\x9b\xb2";
  // Worked: 14 + 100 units is over 110, but even 96 characters would be 14 + 288 bytes; the byte
  // limit keeps 80 characters, 254 bytes, which passes all three checks below.
  const std::string cut = locker_file_name(kNow, wide);
  EXPECT_LE(cut.size(), kFileNameBytes);
  EXPECT_EQ((cut.size() - kPrefix.size()) % 3, 0U);
  EXPECT_GT(cut.size(), kFileNameBytes - 3);
}

// UTF-16 code units of UTF-8 text: one for each character, two for one outside the basic plane.
std::size_t utf16_units(const std::string& text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A byte that is not a continuation byte (10xxxxxx) starts a character, and a lead byte of
    // 0xf0 or more starts a four-byte sequence, which counts twice. For example, "a" followed by
    // one three-byte character counts 1 + 1 = 2.
    if ((byte & 0xc0) != 0x80) units += byte >= 0xf0 ? 2 : 1;
  }
  return units;
}

TEST(NumberedLockerName, PutsTheNumberBeforeTheExtensionAndKeepsTheLimits) {
  // Number 0 leaves the name unchanged, a name without an extension gets the number at its end,
  // and only the last extension follows the number.
  const struct {
    std::string name;
    int number;
    std::string expected;
  } cases[] = {
      {kPrefix + "take.mp3", 0, kPrefix + "take.mp3"},
      {kPrefix + "take.mp3", 1, kPrefix + "take (1).mp3"},
      {kPrefix + "take.mp3", 12, kPrefix + "take (12).mp3"},
      {kPrefix + "notes", 2, kPrefix + "notes (2)"},
      {kPrefix + "archive.tar.gz", 3, kPrefix + "archive.tar (3).gz"},
  };
  for (const auto& c : cases) EXPECT_EQ(numbered_locker_name(c.name, c.number), c.expected) << c.name << c.number;

  // A name already at the limit gives up characters of its stem, never of its number or extension.
  const std::string full = locker_file_name(kNow, std::string(kLockerNameUnits - kPrefix.size() - 5, 'x') + ".flac");
  // The stem is 91 'x's, so prefix 14 + 91 + ".flac" 5 is exactly 110 units.
  ASSERT_EQ(utf16_units(full), kLockerNameUnits);
  // The four units of " (7)" come out of the stem, leaving 87 'x's.
  EXPECT_EQ(numbered_locker_name(full, 7), full.substr(0, full.size() - 5 - 4) + " (7).flac");
  // 78 three-byte characters make a name of 252 bytes, so a number takes the room of whole characters.
  std::string wide;
  for (int i = 0; i < 78; ++i) wide += "\xe6\x9b\xb2";
  const std::string wide_name = locker_file_name(kNow, wide + ".mp3");
  ASSERT_EQ(wide_name, kPrefix + wide + ".mp3");
  // Worked: 252 bytes plus " (1)" would be 256 and plus " (10000)" 260, so one and then two whole
  // three-byte characters are dropped, giving 253 and 254 bytes.
  for (const int number : {1, 10000}) {
    const std::string numbered = numbered_locker_name(wide_name, number);
    EXPECT_LE(numbered.size(), kFileNameBytes);
    EXPECT_LE(utf16_units(numbered), kLockerNameUnits);
    EXPECT_TRUE(numbered.ends_with(" (" + std::to_string(number) + ").mp3")) << numbered;
    EXPECT_TRUE(is_plain_name(numbered)) << "no character is split";
  }
}

TEST(PlainName, AcceptsOnlyOneEntryName) {
  // The cases allow 255 bytes but not 256, and refuse an empty name, "." and "..", any slash, NUL,
  // tab and invalid UTF-8, while "..-x" passes as an ordinary name.
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"song.mp3", true},
      {"..-x", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../x", false},
      {"a/b", false},
      {"/abs", false},
      {std::string("a\0b", 3), false},
      {"tab\there", false},
      {"bad\xff", false},
      {std::string(256, 'n'), false},
      {std::string(255, 'n'), true},
  };
  for (const auto& c : cases) EXPECT_EQ(is_plain_name(c.name), c.plain) << c.name;
}

class LockerFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place and creates the folder, so pattern then holds its path;
    // throwing from SetUp fails the test before it runs.
    std::string pattern = (fs::temp_directory_path() / "nestglow-locker-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    folder_ = root_ / "Locker";
    outside_ = root_ / "outside";
    fs::create_directories(folder_);
    fs::create_directories(outside_);
    // The folder is opened once here, and the tests write through this descriptor rather than
    // through the path.
    writable_.emplace(open_folder());
  }
  void TearDown() override { fs::remove_all(root_); }

  // O_DIRECTORY makes the open fail unless the path is a folder, and O_CLOEXEC keeps the
  // descriptor out of child processes.
  Descriptor open_folder() const { return Descriptor(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); }

  // Every entry under the root, with the content of files and the target of links.
  std::map<std::string, std::string> tree() const {
    std::map<std::string, std::string> entries;
    // The iterator does not follow folder links by default, so a link to a folder appears as one
    // entry showing its target rather than being walked into.
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      const std::string name = fs::relative(entry.path(), root_).string();
      if (entry.is_symlink()) {
        entries[name] = "-> " + fs::read_symlink(entry.path()).string();
      } else if (entry.is_regular_file()) {
        entries[name] = read_file(entry.path());
      } else if (entry.is_fifo()) {
        entries[name] = "|";
      } else {
        entries[name] = "/";
      }
    }
    return entries;
  }

  // The names in the locker folder that are the program's temporary files.
  std::vector<std::string> temporaries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      // Matched by prefix alone, so this also counts any other entry whose name starts the same
      // way.
      if (name.starts_with(".nestglow-locker-")) names.push_back(name);
    }
    return names;
  }

  // Hands content over in two chunks, the first three characters and then the rest, and stops at
  // the first chunk the sink refuses; the result tells the writer whether the content was
  // complete. Content needs at least three characters, since substr(3) throws past the end.
  static ContentSource text(std::string content) {
    return [content = std::move(content)](const ChunkSink& sink) {
      return sink(content.substr(0, 3)) && sink(content.substr(3));
    };
  }

  // Content whose first piece is handed over at once and whose end waits until `finish` is set.
  struct HeldBack {
    std::promise<void> started;
    std::promise<bool> finish;
    ContentSource source() {
      return [this](const ChunkSink& sink) {
        if (!sink("first piece")) return false;
        started.set_value();
        // Blocks the writer's thread until the test sets finish; a value of false there fails the
        // write after its first chunk.
        return finish.get_future().get() && sink(", the rest");
      };
    }
  };

  // A failed write is recorded as a test failure but yields an empty name, so the test carries on
  // to its later checks.
  std::string written_name(std::string_view name, const ContentSource& source) {
    const auto written = writable_->write(name, source);
    EXPECT_TRUE(written.has_value()) << name;
    return written ? written->name : std::string();
  }

  fs::path root_;
  fs::path folder_;
  fs::path outside_;
  // Empty until SetUp has created and opened the folder.
  std::optional<WritableFolder> writable_;
};

TEST_F(LockerFolder, WritesUnderTheNameOrTheNextFreeNumberedNameAndNeverReplacesAFile) {
  std::ofstream(folder_ / "take.mp3") << "the user's own";
  const auto first = writable_->write("take.mp3", text("first take"));
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->name, "take (1).mp3");
  // size is the byte count of what was written, here the 10 characters of "first take".
  EXPECT_EQ(first->size, 10U);
  // Numbering continues past names the program itself has already taken.
  EXPECT_EQ(written_name("take.mp3", text("second")), "take (2).mp3");
  EXPECT_EQ(written_name("fresh.mp3", text("fresh")), "fresh.mp3");
  EXPECT_EQ(tree(), (std::map<std::string, std::string>{{"Locker", "/"},
                                                        {"Locker/take.mp3", "the user's own"},
                                                        {"Locker/take (1).mp3", "first take"},
                                                        {"Locker/take (2).mp3", "second"},
                                                        {"Locker/fresh.mp3", "fresh"},
                                                        {"outside", "/"}}));
}

TEST_F(LockerFolder, WritesOfOneNameAtOnceEachEndAsAFileOfTheirOwn) {
  constexpr int kWrites = 40;
  std::vector<std::future<std::optional<WrittenFile>>> writes;
  for (int i = 0; i < kWrites; ++i) {
    // All 40 writes run on their own threads and compete for the same name.
    writes.push_back(std::async(std::launch::async, [this, i] {
      return writable_->write("same.mp3", text("content of write " + std::to_string(i)));
    }));
  }
  std::set<std::string> names;
  for (int i = 0; i < kWrites; ++i) {
    const auto written = writes[i].get();
    ASSERT_TRUE(written.has_value()) << i;
    EXPECT_EQ(read_file(folder_ / written->name), "content of write " + std::to_string(i)) << written->name;
    names.insert(written->name);
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kWrites));
  // Exactly 40 entries means each write left one finished file and no temporary file remained.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), kWrites);
}

TEST_F(LockerFolder, RefusesEveryNameThatIsNoPlainEntryAndWritesNothing) {
  const auto before = tree();
  const std::vector<std::string> names = {"../x", "../outside/x",         "a/b",        "/tmp/x", "", ".",
                                          "..",   std::string("x\0y", 3), "line\nbreak"};
  for (const std::string& name : names) {
    // Each refusal must come before anything is created, since the tree is compared whole
    // afterwards.
    EXPECT_FALSE(writable_->write(name, text("escaped")).has_value()) << name;
  }
  EXPECT_EQ(tree(), before);
}

TEST_F(LockerFolder, TakesTheNextNameBesideAPlantedLinkWithoutWritingThroughOrReplacingIt) {
  std::ofstream(outside_ / "target.txt") << "the user's own";
  fs::create_symlink(outside_ / "target.txt", folder_ / "song.mp3");
  fs::create_directory_symlink(outside_, folder_ / "linked");
  fs::create_symlink(outside_ / "not-there.txt", folder_ / "dangling.mp3");

  // A link counts as a taken name whether it points at a file, at a folder or at nothing, so the
  // write goes to the next number.
  EXPECT_EQ(written_name("song.mp3", text("downloaded")), "song (1).mp3");
  EXPECT_EQ(written_name("linked", text("over a folder link")), "linked (1)");
  EXPECT_EQ(written_name("dangling.mp3", text("over a dangling link")), "dangling (1).mp3");
  EXPECT_EQ(fs::read_symlink(folder_ / "song.mp3"), outside_ / "target.txt");
  EXPECT_EQ(fs::read_symlink(folder_ / "linked"), outside_);
  EXPECT_EQ(fs::read_symlink(folder_ / "dangling.mp3"), outside_ / "not-there.txt");
  EXPECT_EQ(read_file(folder_ / "song (1).mp3"), "downloaded");
  EXPECT_EQ(read_file(outside_ / "target.txt"), "the user's own");
  // outside still holds only target.txt, so nothing was created through the dangling link or
  // through the folder link.
  EXPECT_EQ(std::distance(fs::directory_iterator(outside_), fs::directory_iterator()), 1);
}

TEST_F(LockerFolder, AFailedSourceLeavesNoFileBehindAndAFolderOfTheNameIsKept) {
  fs::create_directory(folder_ / "taken");
  std::ofstream(folder_ / "taken" / "inner.txt") << "kept";
  const auto before = tree();
  // The sink accepts one chunk and then the source reports failure, so the write fails after
  // content has already reached it.
  const ContentSource failing = [](const ChunkSink& sink) { return sink("part of it") && false; };
  EXPECT_FALSE(writable_->write("broken.mp3", failing).has_value());
  EXPECT_EQ(tree(), before);
  // A folder of the name counts as taken, and its content is left alone.
  EXPECT_EQ(written_name("taken", text("beside a folder")), "taken (1)");
  EXPECT_EQ(read_file(folder_ / "taken" / "inner.txt"), "kept");
}

TEST_F(LockerFolder, RemovesAWrittenFileOnlyWhileItsNameStillNamesThatFile) {
  const auto mine = writable_->write("mix.wav", text("written here"));
  const auto replaced = writable_->write("other.wav", text("written here too"));
  ASSERT_TRUE(mine && replaced);
  // The file put in its place may well get the freed inode number of the one it replaces.
  fs::remove(folder_ / "other.wav");
  std::ofstream(folder_ / "other.wav") << "the user's own, put there since";
  // Only mine still names the file that was written; other.wav now names a new file, possibly with
  // the same inode number, so remove has to tell the two apart by more than that number.
  writable_->remove(*mine);
  writable_->remove(*replaced);
  EXPECT_FALSE(fs::exists(folder_ / "mix.wav"));
  EXPECT_EQ(read_file(folder_ / "other.wav"), "the user's own, put there since");
}

TEST_F(LockerFolder, TheEndOfTheRunRemovesTheTemporaryFileOfAWriteUnderWay) {
  HeldBack held;
  auto write = std::async(std::launch::async, [&] { return writable_->write("cut.mp3", held.source()); });
  // Waits until the first chunk is in, so the temporary file exists before the run ends.
  held.started.get_future().get();
  ASSERT_EQ(temporaries().size(), 1U) << "the write under way has its temporary file";
  // end_writes removes the temporary file at once, while the write is still blocked in its source.
  writable_->end_writes();
  EXPECT_TRUE(temporaries().empty());
  held.finish.set_value(true);
  // Even a source that then completes produces no file, and writes after the end are refused.
  EXPECT_FALSE(write.get().has_value());
  EXPECT_FALSE(writable_->write("later.mp3", text("after the end")).has_value());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 0);
}

TEST_F(LockerFolder, HeldFoldersRemoveTheTemporaryFilesOfTheirWritesWhenTheRunEnds) {
  HeldBack first;
  HeldBack second;
  std::future<std::optional<WrittenFile>> writes[2];
  {
    // Both handles come from hold on the same folder, and the writes run on other threads and
    // outlive this block.
    LockerFolders folders;
    // A write keeps going in the folder chosen first after another one is chosen.
    const auto chosen_first = folders.find(folders.hold(open_folder()));
    writes[0] = std::async(std::launch::async,
                           [chosen_first, &first] { return chosen_first->write("first.mp3", first.source()); });
    const auto chosen_again = folders.find(folders.hold(open_folder()));
    writes[1] = std::async(std::launch::async,
                           [chosen_again, &second] { return chosen_again->write("second.mp3", second.source()); });
    first.started.get_future().get();
    second.started.get_future().get();
    ASSERT_EQ(temporaries().size(), 2U);
  }
  EXPECT_TRUE(temporaries().empty());
  first.finish.set_value(true);
  second.finish.set_value(true);
  EXPECT_FALSE(writes[0].get().has_value());
  EXPECT_FALSE(writes[1].get().has_value());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 0);
}

TEST_F(LockerFolder, ASweepRemovesOnlyStaleTemporaryFilesOfTheProgramsOwnForm) {
  // Of the regular files, only this one has the exact form; each name below differs in case,
  // suffix, length, leading dot or prefix, and is kept.
  const std::string stale = ".nestglow-locker-0123456789ab.part";
  std::ofstream(folder_ / stale) << "left by a run that was killed";
  for (const char* name : {".nestglow-locker-0123456789AB.part", ".nestglow-locker-0123456789ab.part.keep",
                           ".nestglow-locker-0123.part", "nestglow-locker-0123456789ab.part",
                           ".nestglow-download-0123456789ab.part", ".nestglow-locker-0123456789abc.part"}) {
    std::ofstream(folder_ / name) << "the user's own";
  }
  std::ofstream(outside_ / "target.txt") << "the user's own";
  // A link, a folder and a FIFO whose names have the right form must also survive the sweep.
  fs::create_symlink(outside_ / "target.txt", folder_ / ".nestglow-locker-aaaaaaaaaaaa.part");
  fs::create_directory(folder_ / ".nestglow-locker-bbbbbbbbbbbb.part");
  ASSERT_EQ(::mkfifo((folder_ / ".nestglow-locker-cccccccccccc.part").c_str(), 0600), 0);
  // One in use by another run of the program: it holds its temporary file locked.
  std::ofstream(folder_ / ".nestglow-locker-dddddddddddd.part") << "being written";
  const Descriptor in_use(::open((folder_ / ".nestglow-locker-dddddddddddd.part").c_str(), O_RDONLY | O_CLOEXEC));
  // The exclusive lock stays held through in_use until the test ends, and the sweep must leave the
  // locked file in place.
  ASSERT_EQ(::flock(in_use.get(), LOCK_EX | LOCK_NB), 0);

  auto expected = tree();
  expected.erase("Locker/" + stale);
  writable_->remove_stale_temporaries();
  EXPECT_EQ(tree(), expected);
}

class LockerRequests : public LockerFolder {
 protected:
  void SetUp() override {
    // The base SetUp must run first so the folders exist before requests are added.
    LockerFolder::SetUp();
    // Both choosers answer synchronously from the fixture's fields, and post queues work on loop_
    // so the test decides when that work runs.
    add_locker_requests(registry_, {.choose_folder = [this](auto done) { done(chosen_folder_); },
                                    .choose_files = [this](auto done) { done(chosen_files_); },
                                    .post = [this](std::function<void()> work) { loop_.post(std::move(work)); },
                                    .emit = nullptr});
  }

  std::optional<shell::Reply> send(const std::string& name, const json& args, bool posted) {
    std::optional<shell::Reply> answer;
    registry_.dispatch("main", name, args, [&answer](shell::Reply reply) { answer = std::move(reply); });
    // Requests that post work must not answer during dispatch; run_one then runs the single queued
    // task, which should give the answer.
    if (posted) {
      EXPECT_FALSE(answer.has_value()) << "answered on the calling thread";
      EXPECT_TRUE(loop_.run_one());
    }
    // The callback writes into a local, so every reply must arrive before send returns, and
    // run_one ensures that for posted work.
    return answer;
  }

  std::string choose() {
    const auto answer = send("locker_choose_folder", json::object(), false);
    EXPECT_TRUE(answer && answer->ok);
    EXPECT_EQ(answer->value["name"], "Locker");
    // The handle is the only way later requests name the folder.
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
  // With no '/' in it, the handle is not a path to the folder.
  EXPECT_EQ(handle.find('/'), std::string::npos);
  EXPECT_NE(handle, choose()) << "a new choice gives a new handle";

  chosen_folder_.reset();
  const auto cancelled = send("locker_choose_folder", json::object(), false);
  EXPECT_EQ(cancelled->error, "Folder Choice Was Cancelled.");
  // Locker requests are refused to any window other than main.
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
  // The reply keeps the original names for display, while fileName is the stored name, prefixed
  // and with "?" turned into "-".
  EXPECT_EQ(files[0]["name"], "Final Mix.wav");
  EXPECT_EQ(files[0]["sizeBytes"], 70000);
  EXPECT_EQ(files[1]["name"], "cover?.png");
  const std::string stored = files[1]["fileName"];
  EXPECT_TRUE(stored.ends_with("-cover-.png")) << stored;
  EXPECT_EQ(read_file(folder_ / stored), "png");
  EXPECT_EQ(read_file(folder_ / files[0]["fileName"].get<std::string>()), std::string(70000, 'w'));

  chosen_files_ = {outside_ / "missing.mp3"};
  // One missing file fails the whole import, while an empty choice succeeds with an empty list.
  EXPECT_EQ(send("locker_import_files", {{"handle", handle}}, true)->error,
            "The Files Could Not Be Copied Into The Folder.");
  chosen_files_ = {};
  EXPECT_EQ(send("locker_import_files", {{"handle", handle}}, true)->value, (json{{"files", json::array()}}));
}

TEST_F(LockerRequests, RequestsWithoutTheFolderOrWithBadArgumentsAreRefusedAtOnce) {
  // The "h" cases fail on a missing fileName or url rather than on the unknown handle, so
  // arguments are checked before the handle, and fileName before url.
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
    // posted is false because these refusals are answered inside dispatch.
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

TEST_F(LockerRequests, ChoosingAFolderRemovesTheTemporaryFilesAnEarlierRunLeftInIt) {
  std::ofstream(folder_ / ".nestglow-locker-5f3a09c1d2e4.part") << "cut short";
  std::ofstream(folder_ / "song.mp3") << "the user's own";
  chosen_folder_ = folder_;
  // Choosing runs the sweep, so the leftover temporary file is gone while the user's file stays.
  choose();
  EXPECT_EQ(tree(), (std::map<std::string, std::string>{
                        {"Locker", "/"}, {"Locker/song.mp3", "the user's own"}, {"outside", "/"}}));
}

TEST_F(LockerRequests, ImportOfAnythingButARegularFileIsRefusedAtOnce) {
  chosen_folder_ = folder_;
  const std::string handle = choose();
  ASSERT_EQ(::mkfifo((outside_ / "pipe.mp3").c_str(), 0600), 0);
  fs::create_directory(outside_ / "album.mp3");
  const auto before = tree();
  for (const fs::path& chosen : {outside_ / "pipe.mp3", outside_ / "album.mp3", fs::path("/dev/null")}) {
    chosen_files_ = {chosen};
    const auto started = std::chrono::steady_clock::now();
    const auto answer = send("locker_import_files", {{"handle", handle}}, true);
    ASSERT_TRUE(answer.has_value()) << chosen << " was never answered";
    EXPECT_EQ(answer->error, "The Files Could Not Be Copied Into The Folder.") << chosen;
    // Opening a FIFO for reading blocks until a writer appears, so the time bound checks that the
    // refusal does not wait on one.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << chosen;
  }
  EXPECT_EQ(tree(), before);
}

TEST_F(LockerRequests, AnImportThatFailsPartWayRemovesTheCopiesItMade) {
  chosen_folder_ = folder_;
  const std::string handle = choose();
  std::ofstream(outside_ / "first.wav") << "first";
  std::ofstream(outside_ / "last.wav") << "last";
  ASSERT_EQ(::mkfifo((outside_ / "pipe.wav").c_str(), 0600), 0);
  const auto before = tree();
  for (const char* middle : {"missing.wav", "pipe.wav"}) {
    // The first file is copied before the middle one fails, so an unchanged tree means that copy
    // was removed and the last one was never kept.
    chosen_files_ = {outside_ / "first.wav", outside_ / middle, outside_ / "last.wav"};
    const auto answer = send("locker_import_files", {{"handle", handle}}, true);
    ASSERT_TRUE(answer.has_value()) << middle;
    EXPECT_EQ(answer->error, "The Files Could Not Be Copied Into The Folder.") << middle;
    EXPECT_EQ(tree(), before) << middle;
  }
}

TEST_F(LockerRequests, FilesOfOneNameImportedTogetherEachKeepTheirOwnFile) {
  chosen_folder_ = folder_;
  const std::string handle = choose();
  for (const char* album : {"a", "b", "c"}) {
    fs::create_directory(outside_ / album);
    std::ofstream(outside_ / album / "take.wav") << "take from " << album;
  }
  chosen_files_ = {outside_ / "a" / "take.wav", outside_ / "b" / "take.wav", outside_ / "c" / "take.wav"};
  // All three share the name take.wav, yet each reply entry points at a different stored file
  // holding its own album's content, in the chosen order.
  const auto answer = send("locker_import_files", {{"handle", handle}}, true);
  ASSERT_TRUE(answer && answer->ok) << answer->error;
  std::set<std::string> names;
  const std::string albums = "abc";
  for (std::size_t index = 0; index < albums.size(); ++index) {
    const std::string file_name = answer->value["files"][index]["fileName"];
    EXPECT_EQ(read_file(folder_ / file_name), std::string("take from ") + albums[index]) << file_name;
    names.insert(file_name);
  }
  EXPECT_EQ(names.size(), 3U);
}

}  // namespace
}  // namespace nestglow::files
