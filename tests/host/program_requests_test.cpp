#include "program_requests.h"

#include "shell/bridge.h"
#include "support/posted_work.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

namespace nestglow {
namespace {

using nlohmann::json;

const std::filesystem::path kSampleAppData =
    std::filesystem::path(__FILE__).parent_path() / ".." / "fixtures" / "registries" / "sample";

TEST(VaultRequest, ReadsAwayFromTheLoopAndAnswersThroughPostedWork) {
  ::setenv("APPDATA", kSampleAppData.c_str(), 1);
  test_support::PostedWork loop;
  shell::RequestRegistry registry;
  add_program_requests(registry, {.windows = [](std::string_view) -> shell::Window* { return nullptr; },
                                  .process = {.exit = [](int) {}, .restart = [] {}},
                                  .hand_to_system = [](const std::string&) { return true; },
                                  .post = [&loop](std::function<void()> work) { loop.post(std::move(work)); }});

  std::optional<shell::Reply> answer;
  registry.dispatch("main", "discover_obsidian_vaults", json::object(),
                    [&answer](shell::Reply reply) { answer = std::move(reply); });
  EXPECT_FALSE(answer.has_value()) << "answered on the calling thread";

  ASSERT_TRUE(loop.wait_for_work());
  EXPECT_FALSE(answer.has_value()) << "answered before the posted work ran";
  ASSERT_TRUE(loop.run_one());
  ::unsetenv("APPDATA");

  ASSERT_TRUE(answer.has_value());
  ASSERT_TRUE(answer->ok) << answer->error;
  const json reply = json::parse(shell::reply_text(*answer));
  ASSERT_EQ(reply["ok"], true);
  const json& list = reply["value"];
  const json names = json::array({"archive", "Notes", "Zettel"});
  ASSERT_EQ(list.size(), names.size()) << list.dump();
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(list[i]["name"], names[i]);
    EXPECT_EQ(list[i].size(), 2U) << "only an id and a name";
    EXPECT_TRUE(list[i]["id"].is_string());
  }
}

}  // namespace
}  // namespace nestglow
