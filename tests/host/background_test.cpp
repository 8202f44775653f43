#include "shell/background.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "shell/loop_gate.h"
#include "shell/loop_release.h"
#include "shell/requests.h"
#include "support/posted_work.h"

namespace nestglow::shell {
namespace {

using namespace std::chrono_literals;

// Something owned by an answer, like the web view's objects a request's answer holds: it tells the
// thread on which its last owner let go of it.
std::shared_ptr<int> owned_telling(std::promise<std::thread::id>& released) {
  return std::shared_ptr<int>(new int(0), [&released](int* value) {
    delete value;
    released.set_value(std::this_thread::get_id());
  });
}

// The loop runs the posted work before the worker has ended: the worker must hold no copy of the
// answer by then, so the answer is released on the loop's thread.
TEST(Background, TheAnswerIsReleasedOnTheLoopWhenTheLoopAnswersFirst) {
  test_support::PostedWork loop;
  std::promise<void> loop_answered;
  auto answered = loop_answered.get_future().share();
  const PostToLoop post = [&loop, answered](std::function<void()> work) {
    loop.post(std::move(work));
    answered.wait();
  };
  std::promise<std::thread::id> released;
  auto released_on = released.get_future();
  std::optional<Reply> reply;
  {
    auto owned = owned_telling(released);
    reply_in_background(
        post, [owned, &reply](Reply answer) { reply = std::move(answer); }, [] { return Reply::success("read"); });
  }
  ASSERT_TRUE(loop.run_one());
  loop_answered.set_value();
  ASSERT_EQ(released_on.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(released_on.get(), std::this_thread::get_id());
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->value, "read");
}

// The result and the continuation reach the loop together, the work itself runs elsewhere.
TEST(Background, WorkRunsAwayFromTheLoopAndItsResultIsFinishedOnIt) {
  test_support::PostedWork loop;
  std::thread::id worked_on;
  std::thread::id finished_on;
  std::string result;
  run_in_background<std::string>([&loop](std::function<void()> work) { loop.post(std::move(work)); },
                                 [&worked_on] {
                                   worked_on = std::this_thread::get_id();
                                   return std::string("downloaded");
                                 },
                                 [&](std::string value) {
                                   finished_on = std::this_thread::get_id();
                                   result = std::move(value);
                                 });
  ASSERT_TRUE(loop.run_one());
  EXPECT_NE(worked_on, std::this_thread::get_id());
  EXPECT_EQ(finished_on, std::this_thread::get_id());
  EXPECT_EQ(result, "downloaded");
}

// The loop has ended and closed its gate, so the worker's answer is dropped on the worker: what
// the answer holds for the loop's thread is still released only there (here once the test runs the
// default main context, as the loop would).
TEST(Background, AnAnswerDroppedByAClosedGateIsReleasedOnlyOnTheLoopThread) {
  auto gate = std::make_shared<LoopGate>();
  gate->close();
  std::promise<std::thread::id> released;
  auto released_on = released.get_future();
  std::promise<void> dropped;
  auto dropped_future = dropped.get_future();
  reply_in_background(
      [gate, &dropped](std::function<void()> work) {
        EXPECT_FALSE(gate->post(std::move(work)));
        dropped.set_value();
      },
      [held = std::make_shared<LoopRelease>([&released] { released.set_value(std::this_thread::get_id()); })](Reply) {
        ADD_FAILURE() << "a closed gate ran the answer";
      },
      [] { return Reply::success(); });
  ASSERT_EQ(dropped_future.wait_for(10s), std::future_status::ready);
  std::this_thread::sleep_for(50ms);  // the worker lets go of what it held as it ends
  EXPECT_EQ(released_on.wait_for(0s), std::future_status::timeout);
  for (int turn = 0; turn < 2000 && released_on.wait_for(0s) != std::future_status::ready; ++turn) {
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_EQ(released_on.wait_for(0s), std::future_status::ready);
  EXPECT_EQ(released_on.get(), std::this_thread::get_id());
}

TEST(LoopReleaseTest, ReleasesAtOnceOnTheLoopThread) {
  bool released = false;
  {
    LoopRelease hold([&released] { released = true; });
  }
  EXPECT_TRUE(released);
}

}  // namespace
}  // namespace nestglow::shell
