#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace nestglow::shell {

// Runs work on the event loop's thread; may be called from any thread.
using PostToLoop = std::function<void(std::function<void()>)>;

// The host's one way to work in the background: `work` runs on a thread of its
// own, so slow disk or network work never stops the window from drawing, and
// its result is handed to `finish` on the loop's thread through `post`.
//
// `finish` travels inside the posted work; the worker keeps no copy of it. What
// `finish` owns (the answer to a request holds objects of the web view) is
// therefore released where the loop lets go of the posted work, never on the
// worker, whether the loop ran it before the worker ended or never ran it.
template <typename Result>
void run_in_background(PostToLoop post, std::function<Result()> work, std::function<void(Result)> finish) {
  std::thread([post = std::move(post), work = std::move(work), finish = std::move(finish)]() mutable {
    auto result = std::make_shared<Result>(work());
    post([finish = std::move(finish), result = std::move(result)] { finish(std::move(*result)); });
  }).detach();
}

}  // namespace nestglow::shell
