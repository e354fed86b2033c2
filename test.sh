#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#  1. the core, the command-line companion and the fuzz smoke runs in a clang
#     build with AddressSanitizer and UndefinedBehaviorSanitizer;
#  2. everything (desktop app included) in a Release build, through CTest;
#  3. the core, its tests and the command-line companion with the software
#     extended type forced (GRADIJENT_SOFT_EXTENDED=ON), including the
#     reference-model comparison, as on platforms without x87 long double;
#  4. the web edition: the core in WebAssembly and its page, in headless chromium;
#  5. the lint: clang-tidy over the core and the CLI, ESLint over the page's JavaScript.
set -uo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
ensure_packages || exit 1

jobs=$(nproc 2>/dev/null || echo 2)
status=0
# How long each stage took, printed at the end: CI allows the whole script 90 minutes.
times=""
stage_start=$SECONDS
took() {
  times="$times$1 $((SECONDS - stage_start)) s; "
  stage_start=$SECONDS
}

echo "== Sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer, libFuzzer smoke runs)"
# The test preset leaves out the long comparisons of the two engines (thousands of
# penalised iterations), which take many minutes under the sanitizers; the Release
# stage runs them. CMakePresets.json holds each stage's options and test filter.
if cmake --preset sanitize >/dev/null &&
   cmake --build --preset sanitize -j "$jobs"; then
  ctest --preset sanitize -j "$jobs" || status=1
else
  echo "Sanitizer build failed"
  status=1
fi

took sanitizer
echo "== Release build and all tests"
if cmake --preset release -DGRADIJENT_BUILD_TESTS=ON -DGRADIJENT_BUILD_BENCH=ON >/dev/null &&
   cmake --build --preset release -j "$jobs"; then
  ctest --preset release -j "$jobs" || status=1
else
  echo "Release build failed"
  status=1
fi

took release
echo "== Software extended precision build (core tests and the reference comparison)"
if cmake --preset soft-extended >/dev/null &&
   cmake --build --preset soft-extended -j "$jobs"; then
  ctest --preset soft-extended -j "$jobs" || status=1
else
  echo "Software extended build failed"
  status=1
fi

took soft-extended
echo "== Web edition (WebAssembly build, browser tests in headless chromium)"
if scripts/build_web.sh; then
  node web/tests/browser_test.js --site build-web/site --cli build/src/cli/gradijent-cli || status=1
else
  echo "Web build failed"
  status=1
fi

took web
echo "== Lint (clang-tidy over the core and the CLI, ESLint over the page)"
GRADIJENT_JOBS="$jobs" scripts/lint.sh || status=1
took lint
echo "== Stages: $times"

if [ "$status" -ne 0 ]; then
  echo "SOME TESTS FAILED"
fi
exit "$status"
