#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#  1. the core, the command-line companion and the fuzz smoke runs in a clang
#     build with AddressSanitizer and UndefinedBehaviorSanitizer, with the software
#     extended type forced (GRADIJENT_SOFT_EXTENDED=ON), as on platforms without
#     x87 long double;
#  2. everything (desktop app included) in a Release build, through CTest, on x87;
#  3. what the sanitizers leave out, in Release with the software extended type:
#     the long engine comparisons, the reference-model comparison and the progress line;
#  4. at once: the web edition (the core in WebAssembly and its page, in headless
#     chromium) and the lint (clang-format, clang-tidy over the Qt-free C++, ESLint over
#     the page's JavaScript).
# The AArch64 and Windows builds are not part of it: two more builds of the core would
# double the time. scripts/cross_check.sh all builds and runs them, and every change to
# src/ or tests/ runs it before it lands (README, "Platforms").
# Every build treats compiler warnings as errors (the presets set GRADIJENT_WERROR).
set -uo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
source scripts/build_steps.sh
ensure_packages || exit 1

jobs=$(nproc 2>/dev/null || echo 2)
status=0
# How long each stage took, printed at the end: the whole script should take 20 minutes
# on two quiet cores.
times=""
stage_start=$SECONDS
took() {
  times="$times$1 $((SECONDS - stage_start)) s; "
  stage_start=$SECONDS
}

echo "== Sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer, software extended type, libFuzzer smoke runs)"
# The test preset leaves out the long comparisons of the two engines and the progress
# line's runs (thousands of penalised iterations), which take minutes under the
# sanitizers; stage 3 runs them in the same type. CMakePresets.json holds each stage's
# options and test filter.
if cmake --preset sanitize >/dev/null && build_preset sanitize -j "$jobs"; then
  ctest --preset sanitize -j "$jobs" || status=1
else
  echo "Sanitizer build failed"
  status=1
fi

took sanitizer
echo "== Release build and all tests (x87 extended)"
if cmake --preset release -DGRADIJENT_BUILD_TESTS=ON -DGRADIJENT_BUILD_BENCH=ON >/dev/null &&
   build_preset release -j "$jobs"; then
  ctest --preset release -j "$jobs" || status=1
else
  echo "Release build failed"
  status=1
fi

took release
echo "== Software extended type in Release (the long engine comparisons, the reference comparison)"
if cmake --preset soft-extended >/dev/null && build_preset soft-extended -j "$jobs"; then
  ctest --preset soft-extended -j "$jobs" || status=1
else
  echo "Software extended build failed"
  status=1
fi

took soft-extended
echo "== At once: web edition and lint (the lint's log follows when both are done)"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# The lint reads the web build's compilation database, and ESLint and the web build both
# use the page's npm libraries: both made first, once.
scripts/build_web.sh --configure-only >/dev/null || status=1
if [ ! -f web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error) || status=1
fi
# clang-tidy, one process, fills the time the browser waits on its pages; the web build
# takes both cores before the browsers start.
(GRADIJENT_JOBS=1 scripts/lint.sh >"$logs/lint" 2>&1; echo $? >"$logs/lint.rc"; echo $SECONDS >"$logs/lint.end") &
lint_pid=$!
web_status=0
if GRADIJENT_JOBS=2 scripts/build_web.sh; then
  # Two browsers share the tests: much of a browser test is waiting on the page.
  shard_pids=()
  for shard in 0 1; do
    (node web/tests/browser_test.js --site build-web/site --cli build/src/cli/gradijent-cli \
       --shard "$shard/2" >"$logs/web$shard" 2>&1; echo $? >"$logs/web$shard.rc") &
    shard_pids+=($!)
  done
  wait "${shard_pids[@]}"
  for shard in 0 1; do
    cat "$logs/web$shard"
    [ "$(cat "$logs/web$shard.rc")" = 0 ] || web_status=1
  done
else
  echo "Web build failed"
  web_status=1
fi
web_end=$SECONDS
wait "$lint_pid"
for part in lint; do
  echo "== $part"
  cat "$logs/$part"
  if [ "$(cat "$logs/$part.rc" 2>/dev/null)" != 0 ]; then
    status=1
  fi
done
[ "$web_status" -eq 0 ] || status=1
parallel_start=$stage_start
times="${times}web $((web_end - parallel_start)) s, "
times="${times}lint $(($(cat "$logs/lint.end") - parallel_start)) s, "
took "both"
echo "== Stages: $times"

if [ "$status" -ne 0 ]; then
  echo "SOME TESTS FAILED"
fi
exit "$status"
