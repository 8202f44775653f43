#!/usr/bin/env bash
# Formats the C++ sources (src/, tests/, bench/, fuzz/) with clang-format and the checkout's .clang-format.
#   scripts/format-cpp.sh           rewrites the files in place
#   scripts/format-cpp.sh --check   changes nothing; lists every place that differs and exits non-zero if any does
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mode=(-i)
case "${1:-}" in
  --check) mode=(--dry-run --Werror) ;;
  "") ;;
  *) printf 'usage: %s [--check]\n' "$0" >&2; exit 2 ;;
esac

mapfile -d '' files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 | sort -z)
((${#files[@]})) || { printf 'format-cpp: no C++ sources found\n' >&2; exit 1; }
clang-format "${mode[@]}" "${files[@]}"
