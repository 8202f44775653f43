#include "shell/loop_gate.h"

namespace nestglow::shell {

void LoopGate::open(Backend& backend) {
  const std::lock_guard lock(mutex_);
  backend_ = &backend;
}

void LoopGate::close() {
  const std::lock_guard lock(mutex_);
  backend_ = nullptr;
}

bool LoopGate::post(std::function<void()> work) {
  const std::lock_guard lock(mutex_);
  if (backend_ == nullptr) return false;
  backend_->post(std::move(work));
  return true;
}

bool LoopGate::emit(std::string_view channel, const nlohmann::json& payload) {
  const std::lock_guard lock(mutex_);
  if (backend_ == nullptr) return false;
  backend_->emit(channel, payload);
  return true;
}

}  // namespace nestglow::shell
