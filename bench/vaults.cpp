// Times discover_vaults on a registry of 10,000 vaults written into a temporary folder, and
// the answer's way to the bridge's text (the list as JSON and the reply text the page receives),
// and prints the median and 95th percentile of each over the runs, in CPU time (less sensitive to
// other work on the machine than the wall-clock time, which is printed too).
//
//   cmake --build build --target nestglow_bench_vaults && build/nestglow_bench_vaults [runs]

#include "shell/bridge.h"
#include "vaults/vault_registry.h"

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kVaultCount = 10000;
constexpr int kDefaultRuns = 50;

// A registry shaped like Obsidian's own: hexadecimal ids, Windows paths, a time stamp and
// an "open" flag per vault, and a few other top-level members.
std::string registry_text() {
  std::string text = R"({"vaults":{)";
  char entry[256];
  for (int i = 0; i < kVaultCount; ++i) {
    std::snprintf(entry, sizeof entry, R"(%s"%016llx":{"path":"C:\\Users\\mira\\Documents\\Vault %05d","ts":%lld%s})",
                  i == 0 ? "" : ",", 0x9e3779b97f4a7c15ULL * static_cast<unsigned long long>(i + 1),
                  (i * 7919) % kVaultCount, 1700000000000LL + i * 1000LL, i % 97 == 0 ? R"(,"open":true)" : "");
    text += entry;
  }
  return text + R"(},"frame":"hidden","updateDisabled":false})";
}

double cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double percentile(std::vector<double> sorted_ms, double fraction) {
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted_ms.size())));
  return sorted_ms[std::clamp<std::size_t>(rank, 1, sorted_ms.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;

  std::string folder_pattern = (fs::temp_directory_path() / "nestglow-bench-vaults-XXXXXX").string();
  if (::mkdtemp(folder_pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path appdata = folder_pattern;
  fs::create_directories(appdata / "obsidian");
  const std::string text = registry_text();
  std::ofstream(appdata / "obsidian" / "obsidian.json", std::ios::binary) << text;

  std::vector<double> times_ms;
  std::vector<double> reply_ms;
  std::vector<double> read_cpu_ms;
  std::vector<double> reply_cpu_ms;
  std::size_t listed = 0;
  std::size_t reply_bytes = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    const double start_cpu = cpu_ms();
    const nestglow::vaults::DiscoveryResult result = nestglow::vaults::discover_vaults(appdata.string());
    const auto read = Clock::now();
    const double read_cpu = cpu_ms();
    read_cpu_ms.push_back(read_cpu - start_cpu);
    times_ms.push_back(std::chrono::duration<double, std::milli>(read - start).count());
    listed = result.error ? 0 : result.vaults.size();
    const std::string reply = nestglow::shell::reply_text(
        nestglow::shell::Reply::success_text(nestglow::vaults::to_json_text(result.vaults)));
    reply_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - read).count());
    reply_cpu_ms.push_back(cpu_ms() - read_cpu);
    reply_bytes = reply.size();
  }
  fs::remove_all(appdata);

  if (listed != kVaultCount) {
    std::fprintf(stderr, "expected %d vaults, listed %zu\n", kVaultCount, listed);
    return 1;
  }
  for (auto* times : {&times_ms, &reply_ms, &read_cpu_ms, &reply_cpu_ms}) std::sort(times->begin(), times->end());
  std::printf(
      "discover_vaults, %d vaults (%zu KB registry), %d runs: CPU median %.2f ms, p95 %.2f ms; "
      "wall median %.2f ms, p95 %.2f ms\n",
      kVaultCount, text.size() / 1024, runs, percentile(read_cpu_ms, 0.5), percentile(read_cpu_ms, 0.95),
      percentile(times_ms, 0.5), percentile(times_ms, 0.95));
  std::printf("the answer as reply text (%zu KB): CPU median %.2f ms, p95 %.2f ms; wall median %.2f ms, p95 %.2f ms\n",
              reply_bytes / 1024, percentile(reply_cpu_ms, 0.5), percentile(reply_cpu_ms, 0.95),
              percentile(reply_ms, 0.5), percentile(reply_ms, 0.95));
  return 0;
}
