/*
 * Host tests for desktop-entry id checks, the tile folder store and the app request handlers. Each
 * TempFolder is a fresh directory under the system temp path, removed with its contents on
 * destruction. The AppRequests fixture registers handlers whose desktop callbacks are fakes:
 * launches and opened folders are recorded, and folder dialogs are queued in dialogs_ so a test
 * can answer one later by calling it with a path or with nothing. send returns the reply given
 * during dispatch, or else the "no answer" failure it starts with.
 */
#include "apps/app_requests.h"
#include "apps/folder_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace nestglow::apps {
namespace {

using nlohmann::json;
using Done = std::function<void(std::optional<std::filesystem::path>)>;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nestglow-apps-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs this writable copy of the pattern.
    path_ = ::mkdtemp(pattern.data());
  }
  // remove_all also deletes any store files the test wrote inside the folder.
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(DesktopEntryId, AcceptsOnlyEntryIds) {
  for (const char* id : {"firefox.desktop", "org.gnome.Calculator.desktop", "kde4-kate.desktop", "a+b_c.desktop"}) {
    EXPECT_TRUE(is_desktop_entry_id(id)) << id;
  }
  // Rejected ids include paths, white space, a trailing newline, a leading dash, shell punctuation
  // and a wrong suffix.
  for (const char* id : {"", ".desktop", "firefox", "../firefox.desktop", "/usr/share/applications/x.desktop",
                         "a b.desktop", "x.desktop\n", "-x.desktop", "x;rm.desktop", "x.desktop.sh"}) {
    EXPECT_FALSE(is_desktop_entry_id(id)) << id;
  }
  // An id of the right form is still refused when it is this long.
  EXPECT_FALSE(is_desktop_entry_id(std::string(300, 'a') + ".desktop"));
}

TEST(FolderStore, KeepsFoldersUnderRandomIdsInAFileOfTheUsersOwn) {
  TempFolder temp;
  const FolderStore store(temp.path() / "nestglow" / "tile-folders.json");
  const auto first = store.add(temp.path() / "Music");
  // Adding the same folder twice must give two distinct ids.
  const auto second = store.add(temp.path() / "Music");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(is_folder_id(*first)) << *first;
  EXPECT_NE(*first, *second);
  EXPECT_EQ(store.find(*first), temp.path() / "Music");
  // A second store on the same file finds the id, so the entry was written to disk.
  EXPECT_EQ(FolderStore(temp.path() / "nestglow" / "tile-folders.json").find(*second), temp.path() / "Music");

  struct stat info {};
  ASSERT_EQ(::stat((temp.path() / "nestglow" / "tile-folders.json").c_str(), &info), 0);
  // Only the owner may read and write the file.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FolderStore, FindsNothingForForgedIdsOrABrokenFile) {
  TempFolder temp;
  const auto file = temp.path() / "tile-folders.json";
  const FolderStore store(file);
  const auto id = store.add("/srv/shared");
  ASSERT_TRUE(id);
  // The forgeries are: a well-formed id of zero digits, the raw path, a key name, a real id with
  // an extra digit, and a real id with an upper-cased "folder-" prefix (substr(7) skips that
  // prefix).
  for (const std::string forged : {std::string("folder-") + std::string(32, '0'), std::string("/srv/shared"),
                                   std::string("folders"), *id + "0", std::string("FOLDER-") + id->substr(7)}) {
    EXPECT_FALSE(store.find(forged)) << forged;
  }
  // A file of the wrong shape and then a non-JSON file both make find return nothing, yet add
  // still works afterwards.
  std::ofstream(file) << "{\"folders\": [1, 2]}";
  EXPECT_FALSE(store.find(*id));
  std::ofstream(file) << "not json";
  EXPECT_FALSE(store.find(*id));
  const auto after = store.add("/srv/other");
  ASSERT_TRUE(after);
  EXPECT_EQ(store.find(*after), std::filesystem::path("/srv/other"));
}

TEST(FolderStore, RefusesAPathThatIsNotText) {
  TempFolder temp;
  // A trailing 0xFF byte is not UTF-8, so add refuses the path.
  EXPECT_FALSE(FolderStore(temp.path() / "f.json").add("/home/user/bad\xff"));
}

class AppRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    add_app_requests(registry_, {.list_applications =
                                     [] {
                                       return json::array({json{{"id", "a.desktop"}}});
                                     },
                                 .launch_application = [this](const std::string& id) -> std::optional<std::string> {
                                   launched_.push_back(id);
                                   // This id stands for an application that is not installed.
                                   if (id == "gone.desktop") return "This Application Is Not Installed.";
                                   return std::nullopt;
                                 },
                                 .open_folder =
                                     [this](const std::filesystem::path& folder) {
                                       opened_.push_back(folder);
                                       return true;
                                     },
                                 .choose_folder = [this](Done done) { dialogs_.push_back(std::move(done)); },
                                 .folder_file = temp_.path() / "tile-folders.json"});
  }

  shell::Reply send(const std::string& name, const json& args = json::object(), std::string_view window = "main") {
    shell::Reply answer = shell::Reply::failure("no answer");
    registry_.dispatch(window, name, args, [&answer](shell::Reply reply) { answer = std::move(reply); });
    return answer;
  }

  TempFolder temp_;
  shell::RequestRegistry registry_;
  std::vector<std::string> launched_;
  std::vector<std::filesystem::path> opened_;
  std::deque<Done> dialogs_;
};

TEST_F(AppRequests, LaunchesOnlyDesktopEntryIds) {
  EXPECT_TRUE(send("launch_application", {{"appId", "org.example.Editor.desktop"}}).ok);
  EXPECT_EQ(send("launch_application", {{"appId", "gone.desktop"}}).error, "This Application Is Not Installed.");
  EXPECT_EQ(send("launch_application", {{"appId", "/bin/sh"}}).error, "This Application Is Not Installed.");
  EXPECT_EQ(send("launch_application", {{"appId", "../../x.desktop"}}).error, "This Application Is Not Installed.");
  EXPECT_EQ(send("launch_application", {{"appId", 5}}).error, "Argument Must Be Text: appId.");
  EXPECT_EQ(send("launch_application", json::array()).error, "Request Arguments Must Be An Object.");
  EXPECT_EQ(launched_, (std::vector<std::string>{"org.example.Editor.desktop", "gone.desktop"}));
  EXPECT_FALSE(send("launch_application", {{"appId", "org.example.Editor.desktop"}}, "other").ok);
  EXPECT_EQ(launched_.size(), 2u);
}

TEST_F(AppRequests, ListsWhatTheDesktopAnswers) {
  const auto reply = send("list_applications");
  ASSERT_TRUE(reply.ok);
  EXPECT_EQ(reply.value, json::array({json{{"id", "a.desktop"}}}));
}

TEST_F(AppRequests, AChosenFolderOpensByItsIdOnlyWhileItExists) {
  const auto folder = temp_.path() / "Projects";
  std::filesystem::create_directory(folder);
  shell::Reply chosen = shell::Reply::failure("no answer");
  // The reply is captured outside send because it only arrives once the queued dialog is answered.
  registry_.dispatch("main", "choose_tile_folder", json::object(),
                     [&chosen](shell::Reply reply) { chosen = std::move(reply); });
  // While one dialog is pending, a second choice is refused and no further dialog is queued.
  EXPECT_EQ(send("choose_tile_folder").error, "A Folder Dialog Is Already Open.");
  ASSERT_EQ(dialogs_.size(), 1u);
  dialogs_.front()(folder);
  ASSERT_TRUE(chosen.ok) << chosen.error;
  EXPECT_EQ(chosen.value["name"], "Projects");
  const std::string id = chosen.value["folderId"];
  // Only the id and the name reach the page, never the chosen path.
  EXPECT_EQ(chosen.value.dump().find(temp_.path().string()), std::string::npos) << "the page never gets the path";

  EXPECT_TRUE(send("open_folder", {{"folderId", id}}).ok);
  EXPECT_EQ(opened_, std::vector<std::filesystem::path>{folder});
  // An unknown id of valid form gets the same answer as a raw path.
  EXPECT_EQ(send("open_folder", {{"folderId", "folder-" + std::string(32, 'a')}}).error,
            "This Folder Is No Longer Available.");
  EXPECT_EQ(send("open_folder", {{"folderId", folder.string()}}).error, "This Folder Is No Longer Available.");
  EXPECT_EQ(send("open_folder", {{"folderId", 1}}).error, "Argument Must Be Text: folderId.");
  std::filesystem::remove(folder);
  // Once the folder is removed, its id stops opening, and opened_ keeps its single entry.
  EXPECT_EQ(send("open_folder", {{"folderId", id}}).error, "This Folder Is No Longer Available.");
  EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(AppRequests, ACancelledChoiceKeepsNothing) {
  shell::Reply chosen = shell::Reply::success();
  registry_.dispatch("main", "choose_tile_folder", json::object(),
                     [&chosen](shell::Reply reply) { chosen = std::move(reply); });
  dialogs_.front()(std::nullopt);
  EXPECT_EQ(chosen.error, "Folder Choice Was Cancelled.");
  EXPECT_FALSE(std::filesystem::exists(temp_.path() / "tile-folders.json"));
}

}  // namespace
}  // namespace nestglow::apps
