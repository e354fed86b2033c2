#!/usr/bin/env bash
# Lints the core's C++ with clang-tidy (the checks of .clang-tidy) over the Release
# build's compile_commands.json, and the page's JavaScript with ESLint
# (web/eslint.config.js). Exit status 0 when neither finds anything.
# Only the Qt-free core and the CLI are linted (src/poly, algebra, solver, storage,
# geometry, report, cli): the Qt layers, the tests, the benchmarks and the fuzzers
# would more than triple the time.
# Environment: GRADIJENT_JOBS (default 2) clang-tidy processes at once.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${GRADIJENT_JOBS:-2}
status=0

core='poly|algebra|solver|storage|geometry|report|cli'
# The source tree as a regular expression, so that a path with '.' or '+' matches itself.
root_re=$(printf '%s' "$root" | sed 's/[]\\^$.*+?(){}|[]/\\&/g')
files_re="^$root_re/src/($core)/"

echo "== clang-tidy (the core and the CLI)"
# The compilation database is written at configure time; nothing needs to be built.
if [ ! -f build/compile_commands.json ]; then
  cmake --preset release >/dev/null || exit 1
fi
files=$(python3 -c '
import json, re, sys
for entry in json.load(open("build/compile_commands.json")):
    if re.search(sys.argv[1], entry["file"]):
        print(entry["file"])' "$files_re" | sort -u)
count=$(printf '%s' "$files" | grep -c .)
if [ "$count" -eq 0 ]; then
  echo "clang-tidy: no source of the core in build/compile_commands.json"
  exit 1
fi
tidy_log=$(mktemp)
trap 'rm -f "$tidy_log"' EXIT
start=$SECONDS
if command -v run-clang-tidy >/dev/null 2>&1; then
  run-clang-tidy -p build -j "$jobs" -quiet -header-filter="$files_re" "$files_re" >"$tidy_log" 2>&1
  tidy_status=$?
else
  printf '%s\n' "$files" |
    xargs -r -P "$jobs" -n 1 clang-tidy -p build --quiet --header-filter="$files_re" >"$tidy_log" 2>&1
  tidy_status=$?
fi
# run-clang-tidy echoes every invocation and colours its findings even into a file, and
# clang counts the warnings it hid: keep the findings, in plain text.
noise='^clang-tidy(-[0-9]+)? |^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$'
sed 's/\x1b\[[0-9;]*m//g' "$tidy_log" | grep -v -E "$noise"
if [ "$tidy_status" -eq 0 ]; then
  echo "clang-tidy: $count files, no findings ($((SECONDS - start)) s)"
else
  echo "clang-tidy: $count files, FINDINGS ($((SECONDS - start)) s)"
  status=1
fi

echo "== ESLint (web/page, web/tests, web/tools)"
start=$SECONDS
if [ ! -x web/node_modules/.bin/eslint ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error) || exit 1
fi
if (cd web && node_modules/.bin/eslint .); then
  echo "ESLint: no findings ($((SECONDS - start)) s)"
else
  echo "ESLint: FINDINGS ($((SECONDS - start)) s)"
  status=1
fi
exit "$status"
