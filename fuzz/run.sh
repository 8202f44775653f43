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

# The project's own packages (its configure step needs them), then clang and its runtime.
"$root/scripts/setup.sh" packages
missing=""
for package in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^ii' || missing="$missing $package"
done
if [ -n "$missing" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "fuzz: installing$missing"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNESTGLOW_FUZZ=ON >/dev/null
fi
cmake --build "$build" --target nestglow_fuzz_vaults -j2 >/dev/null

mkdir -p "$build/corpus" "$build/crashes"
for registry in "$root"/tests/fixtures/registries/*/obsidian/obsidian.json; do
  if [ -f "$registry" ]; then
    cp "$registry" "$build/corpus/seed-$(basename "$(dirname "$(dirname "$registry")")").json"
  fi
done

exec "$build/nestglow_fuzz_vaults" "$build/corpus" \
  -dict="$root/fuzz/registry.dict" -artifact_prefix="$build/crashes/" \
  -max_total_time="$seconds" -print_final_stats=1
