#!/bin/sh
# Fuzzes the vault registry reader with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer for the given number of seconds (default 600) in one process.
# Installs clang and its runtime libraries when missing, builds into build/fuzz/ and keeps
# the corpus (seeded from the sample registries) in build/fuzz/corpus/. Crashing inputs
# are written to build/fuzz/crashes/.
set -eu

seconds=${1:-600}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"

if ! command -v clang++ >/dev/null 2>&1 || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNESTGLOW_FUZZ=ON >/dev/null
fi
cmake --build "$build" --target nestglow_fuzz_vaults -j2 >/dev/null

mkdir -p "$build/corpus" "$build/crashes"
for registry in "$root"/tests/fixtures/registries/*/obsidian/obsidian.json; do
  [ -f "$registry" ] && cp "$registry" "$build/corpus/seed-$(basename "$(dirname "$(dirname "$registry")")").json"
done

exec "$build/nestglow_fuzz_vaults" "$build/corpus" \
  -dict="$root/fuzz/registry.dict" -artifact_prefix="$build/crashes/" \
  -max_total_time="$seconds" -print_final_stats=1
