#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#  1. the core, the command-line companion and the fuzz smoke runs in a clang
#     build with AddressSanitizer and UndefinedBehaviorSanitizer;
#  2. everything (desktop app included) in a Release build, through CTest;
#  3. the core, its tests and the command-line companion with the software
#     extended type forced (GRADIJENT_SOFT_EXTENDED=ON), including the
#     reference-model comparison, as on platforms without x87 long double;
#  4. the web edition: the core in WebAssembly and its page, in headless chromium.
set -uo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
ensure_packages || exit 1

jobs=$(nproc 2>/dev/null || echo 2)
status=0

echo "== Sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer, libFuzzer smoke runs)"
if cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
     -DCMAKE_CXX_COMPILER=clang++ -DGRADIJENT_SANITIZE=ON -DGRADIJENT_FUZZ=ON \
     -DGRADIJENT_BUILD_APP=OFF -DGRADIJENT_BUILD_BENCH=OFF >/dev/null &&
   cmake --build build-sanitize -j "$jobs"; then
  # The long comparisons of the two engines (thousands of penalised iterations) take
  # many minutes under the sanitizers; the Release stage runs them.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" \
      -E 'TwoThousand|ThreeHundredTasks' || status=1
else
  echo "Sanitizer build failed"
  status=1
fi

echo "== Release build and all tests"
if cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRADIJENT_BUILD_TESTS=ON \
     -DGRADIJENT_BUILD_BENCH=ON >/dev/null &&
   cmake --build build -j "$jobs"; then
  QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs" || status=1
else
  echo "Release build failed"
  status=1
fi

echo "== Software extended precision build (core tests and the reference comparison)"
if cmake -S . -B build-soft -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRADIJENT_SOFT_EXTENDED=ON \
     -DGRADIJENT_BUILD_APP=OFF -DGRADIJENT_BUILD_BENCH=OFF >/dev/null &&
   cmake --build build-soft -j "$jobs"; then
  ctest --test-dir build-soft --output-on-failure -j "$jobs" -L core || status=1
else
  echo "Software extended build failed"
  status=1
fi

echo "== Web edition (WebAssembly build, browser tests in headless chromium)"
if scripts/build_web.sh; then
  node web/tests/browser_test.js --site build-web/site --cli build/src/cli/gradijent-cli || status=1
else
  echo "Web build failed"
  status=1
fi

if [ "$status" -ne 0 ]; then
  echo "SOME TESTS FAILED"
fi
exit "$status"
