#include "shell/loop_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace nestglow::shell {
namespace {

// A backend that only counts what reaches it.
class CountingBackend final : public Backend {
 public:
  Window* window(std::string_view) override { return nullptr; }
  void load(std::string_view) override {}
  void eval(std::string_view) override {}
  void post(std::function<void()>) override { ++posted; }
  void emit(std::string_view, const nlohmann::json&) override { ++emitted; }
  bool open_externally(const std::string&) override { return false; }
  void write_clipboard_text(const std::string&) override {}
  void choose_folder(std::string_view, std::function<void(std::optional<std::filesystem::path>)>) override {}
  void choose_files(std::string_view, const FileFilter&,
                    std::function<void(std::vector<std::filesystem::path>)>) override {}
  int run() override { return 0; }
  void quit(int) override {}

  std::atomic<int> posted = 0;
  std::atomic<int> emitted = 0;
};

TEST(LoopGate, HandsWorkOnOnlyWhileOpen) {
  LoopGate gate;
  CountingBackend backend;
  EXPECT_FALSE(gate.post([] {}));

  gate.open(backend);
  EXPECT_TRUE(gate.post([] {}));
  EXPECT_TRUE(gate.emit("progress", {{"percent", 42}}));
  gate.close();

  EXPECT_FALSE(gate.post([] {}));
  EXPECT_FALSE(gate.emit("progress", nullptr));
  EXPECT_EQ(backend.posted, 1);
  EXPECT_EQ(backend.emitted, 1);
}

TEST(LoopGate, NothingReachesTheBackendAfterCloseReturns) {
  LoopGate gate;
  auto backend = std::make_unique<CountingBackend>();
  gate.open(*backend);
  std::atomic<bool> stop = false;
  std::atomic<int> accepted = 0;
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([&] {
      while (!stop) {
        if (gate.post([] {})) ++accepted;
      }
    });
  }
  while (accepted < 1000) std::this_thread::yield();
  gate.close();
  const int reached = backend->posted;
  backend.reset();  // the workers go on posting into a closed gate
  for (int i = 0; i < 1000; ++i) std::this_thread::yield();
  stop = true;
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(reached, accepted.load());
}

}  // namespace
}  // namespace nestglow::shell
