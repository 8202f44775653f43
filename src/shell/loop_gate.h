#pragma once

#include <functional>
#include <mutex>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/backend.h"

namespace nestglow::shell {

// The way from other threads to the backend's event loop. Work that arrives
// while the gate is open is handed to the backend; once the gate is closed
// (the backend is about to go away) it is dropped. Threads that outlive the
// backend hold the gate, never the backend itself.
class LoopGate {
 public:
  void open(Backend& backend);
  // Returns once no thread is handing work through the gate any more.
  void close();

  // False when the gate was closed and the work dropped.
  bool post(std::function<void()> work);
  bool emit(std::string_view channel, const nlohmann::json& payload);

 private:
  std::mutex mutex_;
  Backend* backend_ = nullptr;
};

}  // namespace nestglow::shell
