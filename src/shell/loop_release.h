#pragma once

#include <functional>
#include <thread>

namespace nestglow::shell {

// Holds the release of something only the event loop's thread may let go of
// (the web view's objects). Made on the loop's thread (the thread that runs
// GLib's default main context). When its owner is destroyed there, the release
// runs at once; destroyed on another thread (a worker whose posted answer the
// loop never took, because the loop had ended), the release is handed to the
// default main context and runs on the loop's thread. Once the loop has ended
// nothing more runs there, and the process ends with it unreleased.
class LoopRelease {
 public:
  explicit LoopRelease(std::function<void()> release);
  ~LoopRelease();
  LoopRelease(const LoopRelease&) = delete;
  LoopRelease& operator=(const LoopRelease&) = delete;

 private:
  std::thread::id loop_thread_;
  std::function<void()> release_;
};

}  // namespace nestglow::shell
