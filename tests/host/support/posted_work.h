#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace nestglow::test_support {

// Stands in for the event loop: work posted from any thread waits here until
// the test runs it on its own thread.
class PostedWork {
 public:
  void post(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    arrived_.notify_all();
  }

  // Waits up to ten seconds for work to arrive, without running it.
  bool wait_for_work() {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(10), [this] { return !queue_.empty(); });
  }

  // Runs the next piece of work, waiting up to ten seconds for it; false when none came.
  bool run_one() {
    if (!wait_for_work()) return false;
    std::function<void()> work;
    {
      const std::lock_guard lock(mutex_);
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    work();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace nestglow::test_support
