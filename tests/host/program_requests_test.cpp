#include "program_requests.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>

namespace nestglow {
namespace {

using nlohmann::json;

const std::filesystem::path kSampleAppData =
    std::filesystem::path(__FILE__).parent_path() / ".." / "fixtures" / "registries" / "sample";

// Work posted to the event loop, run only when the test says so.
class PostedWork {
 public:
  void post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    arrived_.notify_all();
  }

  bool wait_for_one() {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(10), [this] { return !queue_.empty(); });
  }

  void run_all() {
    std::deque<std::function<void()>> ready;
    {
      std::lock_guard lock(mutex_);
      ready.swap(queue_);
    }
    for (auto& work : ready) work();
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::function<void()>> queue_;
};

TEST(VaultRequest, ReadsAwayFromTheLoopAndAnswersThroughPostedWork) {
  ::setenv("APPDATA", kSampleAppData.c_str(), 1);
  PostedWork loop;
  shell::RequestRegistry registry;
  add_program_requests(registry, {.windows = [](std::string_view) -> shell::Window* { return nullptr; },
                                  .process = {.exit = [](int) {}, .restart = [] {}},
                                  .hand_to_system = [](const std::string&) { return true; },
                                  .post = [&loop](std::function<void()> work) { loop.post(std::move(work)); }});

  std::optional<shell::Reply> answer;
  registry.dispatch("main", "discover_obsidian_vaults", json::object(),
                    [&answer](shell::Reply reply) { answer = std::move(reply); });
  EXPECT_FALSE(answer.has_value()) << "answered on the calling thread";

  ASSERT_TRUE(loop.wait_for_one());
  EXPECT_FALSE(answer.has_value()) << "answered before the posted work ran";
  loop.run_all();
  ::unsetenv("APPDATA");

  ASSERT_TRUE(answer.has_value());
  ASSERT_TRUE(answer->ok) << answer->error;
  const json names = json::array({"archive", "Notes", "Zettel"});
  ASSERT_EQ(answer->value.size(), names.size()) << answer->value.dump();
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(answer->value[i]["name"], names[i]);
}

}  // namespace
}  // namespace nestglow
