#!/usr/bin/env bash
# Prepares this checkout for building and testing on Debian 12:
#   packages  installs the Debian packages the build and the tests need (only the missing ones)
#   node      installs the npm packages when node_modules is missing or older than package-lock.json
#   build     configures (once) and builds the host program and its tests into build/
# With no argument it does all three, in that order. A second run with nothing to do prints nothing.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

readonly PACKAGES=(
  build-essential cmake pkg-config libgtk-3-dev libwebkit2gtk-4.1-dev libcurl4-openssl-dev
  libsodium-dev libbrotli-dev brotli nlohmann-json3-dev libgtest-dev xvfb xauth
  webkit2gtk-driver chromium minisign imagemagick nodejs npm openssl zlib1g-dev libxtst-dev x11-utils openbox xclip
  dpkg-dev lintian appstream desktop-file-utils clang-format
)

say() { printf 'setup: %s\n' "$*"; }

# Names of the packages above that are neither installed nor provided by an installed package
# (Node from another source provides npm, for instance).
missing_packages() {
  local installed
  installed="$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}, ${Provides}\n' 2>/dev/null \
    | awk '$1 == "ii" { $1 = ""; print }' | tr ',' '\n' | awk '{ print $1 }' | sort -u)"
  local name
  for name in "${PACKAGES[@]}"; do
    grep -qxF "$name" <<<"$installed" || printf '%s\n' "$name"
  done
}

install_packages() {
  local missing
  mapfile -t missing < <(missing_packages)
  ((${#missing[@]} == 0)) && return 0

  local -a elevate=()
  if ((EUID != 0)); then
    if command -v sudo >/dev/null 2>&1; then
      say "missing Debian packages: ${missing[*]} (installing with sudo)"
      elevate=(sudo)
    else
      say "missing Debian packages: ${missing[*]}; run this as root or install them with apt-get" >&2
      return 1
    fi
  else
    say "installing missing Debian packages: ${missing[*]}"
  fi
  "${elevate[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${elevate[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

install_node_modules() {
  if [[ -f node_modules/.package-lock.json && ! package-lock.json -nt node_modules/.package-lock.json ]]; then
    return 0
  fi
  say "installing npm packages (npm ci)"
  npm ci --no-audit --no-fund --loglevel=error >/dev/null
}

build_program() {
  mkdir -p build
  local log=build/setup-build.log
  if [[ ! -f build/CMakeCache.txt ]]; then
    say "configuring and building into build/ (log: $log)"
    if ! cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >"$log" 2>&1; then
      tail -n 40 "$log" >&2
      say "cmake configure failed; full log: $log" >&2
      return 1
    fi
  fi
  if ! cmake --build build -j2 >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    say "build failed; full log: $log" >&2
    return 1
  fi
}

main() {
  local -a steps=("$@")
  ((${#steps[@]})) || steps=(packages node build)
  local step
  for step in "${steps[@]}"; do
    case "$step" in
      packages) install_packages ;;
      node) install_node_modules ;;
      build) build_program ;;
      *) say "unknown step '$step' (known: packages, node, build)" >&2; return 2 ;;
    esac
  done
}

main "$@"
