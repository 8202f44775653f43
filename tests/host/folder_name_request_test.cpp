/*
 * Tests the choose_folder_name request. folder_name_reply maps a chosen path, or a cancel, to a
 * reply that carries either only the folder's own name as {"name": ...} or a failure text, and
 * add_folder_name_request registers that reply with a dialog function. The fixture's dialog
 * function only keeps each completion in dialogs_, so a test closes a dialog by calling one. Each
 * reply lands in answers_ at the index send returned, and an empty slot means the request is still
 * waiting.
 */
#include "files/folder_name_request.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nestglow::files {
namespace {

using nlohmann::json;
using Done = std::function<void(std::optional<std::filesystem::path>)>;

TEST(FolderNameReply, AnswersOnlyTheFolderName) {
  // Trailing slashes and a final "." still yield the last real component, while "/" and a path
  // ending in ".." have no name to give.
  const struct {
    std::optional<std::filesystem::path> folder;
    bool ok;
    std::string answer;  // the name, or the failure text
  } cases[] = {
      {std::filesystem::path("/home/user/Vaults/Notes"), true, "Notes"},
      {std::filesystem::path("/home/user/My Garden/"), true, "My Garden"},
      {std::filesystem::path("/home/user/Zettel/./"), true, "Zettel"},
      {std::filesystem::path("/home/user/Ideen “2024”"), true, "Ideen “2024”"},
      {std::nullopt, false, "Folder Choice Was Cancelled."},
      {std::filesystem::path("/"), false, "The Chosen Folder Has No Name."},
      {std::filesystem::path("/home/.."), false, "The Chosen Folder Has No Name."},
      {std::filesystem::path("/home/user/bad\xff"), false, "The Chosen Folder’s Name Is Not Readable Text."},
  };
  for (const auto& c : cases) {
    const shell::Reply reply = folder_name_reply(c.folder);
    const std::string shown = c.folder ? c.folder->string() : "(cancelled)";
    ASSERT_EQ(reply.ok, c.ok) << shown;
    if (c.ok) {
      EXPECT_EQ(reply.value, (json{{"name", c.answer}})) << shown;
    } else {
      EXPECT_EQ(reply.error, c.answer) << shown;
    }
  }
}

class FolderNameRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    add_folder_name_request(registry_, [this](Done done) { dialogs_.push_back(std::move(done)); });
  }

  // Sends the request; the answer lands in answers_ under the returned index.
  std::size_t send(std::string_view window = "main") {
    // The slot is made before dispatch because a refused request is answered inside dispatch
    // itself, before send returns.
    const std::size_t index = answers_.size();
    answers_.emplace_back();
    registry_.dispatch(window, "choose_folder_name", json::object(),
                       [this, index](shell::Reply reply) { answers_[index] = std::move(reply); });
    return index;
  }

  shell::RequestRegistry registry_;
  std::vector<Done> dialogs_;
  std::deque<std::optional<shell::Reply>> answers_;
};

TEST_F(FolderNameRequest, AnswersWhenTheDialogCloses) {
  const std::size_t first = send();
  ASSERT_EQ(dialogs_.size(), 1u);
  // Dispatch only opened the dialog, and the reply waits for that dialog's completion.
  EXPECT_FALSE(answers_[first].has_value()) << "answered before the user chose";
  dialogs_[0](std::filesystem::path("/home/user/Notes"));
  ASSERT_TRUE(answers_[first].has_value());
  EXPECT_EQ(answers_[first]->value, (json{{"name", "Notes"}}));

  const std::size_t second = send();
  ASSERT_EQ(dialogs_.size(), 2u) << "a closed dialog lets the next request show one";
  dialogs_[1](std::nullopt);
  EXPECT_EQ(answers_[second]->error, "Folder Choice Was Cancelled.");
}

TEST_F(FolderNameRequest, RefusesASecondDialogWhileOneIsOpen) {
  const std::size_t first = send();
  const std::size_t second = send();
  // The second request is answered at once with a refusal and opens no dialog, while the first
  // stays pending until its own dialog closes.
  EXPECT_EQ(dialogs_.size(), 1u);
  ASSERT_TRUE(answers_[second].has_value());
  EXPECT_EQ(answers_[second]->error, "A Folder Dialog Is Already Open.");
  dialogs_[0](std::filesystem::path("/srv/Garden"));
  EXPECT_EQ(answers_[first]->value, (json{{"name", "Garden"}}));
}

TEST_F(FolderNameRequest, IsForTheMainWindowOnly) {
  EXPECT_EQ(registry_.permission_for("main", "choose_folder_name"), shell::Permission::Allowed);
  // Permission is decided by window name, and a refused window gets its error synchronously with
  // no dialog shown.
  EXPECT_EQ(registry_.permission_for("other", "choose_folder_name"), shell::Permission::Refused);
  const std::size_t refused = send("other");
  EXPECT_TRUE(dialogs_.empty());
  ASSERT_TRUE(answers_[refused].has_value());
  EXPECT_EQ(answers_[refused]->error, "Request Not Allowed: choose_folder_name.");
}

}  // namespace
}  // namespace nestglow::files
