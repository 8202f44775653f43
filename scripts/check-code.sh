#!/usr/bin/env bash
# The code checks, each counted as one test: formatting (Prettier, clang-format), ESLint, the TypeScript types, the
# interface's import layers and the theme's literal colours. Each check's output goes to a log under
# build/test-results/ and is shown when the check fails. Ends with one line "N passed, N failed"; exits non-zero
# when a check failed.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

results="build/test-results"
mkdir -p "$results"
passed=0
failed=0

check() { # name, command...
  local name="$1" log="$results/check-$1.log"
  shift
  printf -- '-- %s: %s\n' "$name" "$*"
  if timeout --kill-after=20s 600 "$@" >"$log" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    tail -n 40 "$log"
    printf 'failed: %s (whole output: %s)\n' "$name" "$log"
  fi
}

check prettier node_modules/.bin/prettier --check .
check eslint node_modules/.bin/eslint --max-warnings 0 .
check clang-format scripts/format-cpp.sh --check
check typescript node_modules/.bin/tsc --noEmit
check import-layers node scripts/check-layers.mjs
check theme-colours node scripts/count-colours.mjs --max-outside=0
check check-script-tests node --test tests/scripts/

printf '%s passed, %s failed\n' "$passed" "$failed"
((failed == 0))
