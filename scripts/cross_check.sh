#!/usr/bin/env bash
# Builds the Qt-free core, its tests and gradijent-cli for other platforms and
# runs them on this machine:
#   aarch64  AArch64 Linux (long double is quad there, so the software extended
#            type is selected), run under qemu-aarch64;
#   windows  64-bit Windows with MinGW-w64 (x87 long double), run under wine64.
# Usage: scripts/cross_check.sh [--compile-only] [aarch64|windows|all]   (default: all)
#   --compile-only  builds the targets and runs nothing (no emulators needed); test.sh
#                   does this, so that a change that breaks a cross build shows at once.
# Environment: GRADIJENT_CROSS_TASKS (default 300) random tasks for the
# reference-model comparison, GRADIJENT_CROSS_SEED (default 20261215).
# Prints one summary line per target; the exit status is 0 when all passed.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
compile_only=0
if [ "${1:-}" = "--compile-only" ]; then
  compile_only=1
  shift
fi
which_targets=${1:-all}
tasks=${GRADIJENT_CROSS_TASKS:-300}
seed=${GRADIJENT_CROSS_SEED:-20261215}
jobs=${GRADIJENT_JOBS:-$(nproc 2>/dev/null || echo 2)}

case "$which_targets" in
  aarch64) targets=(aarch64) ;;
  windows) targets=(windows) ;;
  all) targets=(aarch64 windows) ;;
  *)
    echo "Usage: $0 [--compile-only] [aarch64|windows|all]" >&2
    exit 2
    ;;
esac

source scripts/ensure_packages.sh
source scripts/cross_deps.sh
extra=(googletest python3 "${GRADIJENT_CROSS_COMPILERS[@]}")
if [ "$compile_only" -eq 0 ]; then
  for t in "${targets[@]}"; do
    case "$t" in
      aarch64) extra+=(qemu-user) ;;
      windows) extra+=(wine64) ;;
    esac
  done
fi
ensure_packages "${extra[@]}" || exit 1

core_tests=(poly/test_poly algebra/test_algebra solver/test_solver storage/test_storage
            analysis/test_exercises)
summaries=()
status=0

# The emulator command for one target, as words.
emulator() {
  case "$1" in
    aarch64) echo "qemu-aarch64 -L /usr/aarch64-linux-gnu" ;;
    windows) echo "/usr/lib/wine/wine64" ;;
  esac
}

# GoogleTest from Debian's sources and the header-only CLI11 and nlohmann-json,
# installed for the target under build-cross/<target>/deps.
prepare_deps() {
  local target=$1 toolchain=$2 deps=$3
  if [ ! -f "$deps/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "build-cross/$target/googletest" -G Ninja \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON >/dev/null &&
      cmake --build "build-cross/$target/googletest" -j "$jobs" >/dev/null &&
      cmake --install "build-cross/$target/googletest" >/dev/null || return 1
  fi
  header_deps "$deps"
}

check_target() {
  local target=$1 toolchain build deps cli emu exe=""
  case "$target" in
    aarch64)
      toolchain=$root/cmake/toolchains/aarch64-linux-gnu.cmake
      cli=gradijent-cli
      ;;
    windows)
      toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
      cli=gradijent-cli.exe
      exe=.exe
      # A prefix of our own; its first start takes a while.
      export WINEPREFIX=$root/build-cross/windows/wineprefix WINEDEBUG=-all
      mkdir -p "$WINEPREFIX"
      ;;
  esac
  build=$root/build-cross/$target
  deps=$build/deps
  emu=$(emulator "$target")
  echo "== $target: dependencies"
  if ! prepare_deps "$target" "$toolchain" "$deps"; then
    summaries+=("$target: FAILED to build GoogleTest for the target")
    status=1
    return
  fi
  echo "== $target: build"
  if ! cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DGRADIJENT_BUILD_APP=OFF -DGRADIJENT_BUILD_BENCH=OFF -DGRADIJENT_SHEETS=OFF \
      -DGTest_DIR="$deps/lib/cmake/GTest" -DCLI11_DIR="$deps/cmake" \
      -Dnlohmann_json_DIR="$deps/cmake" -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
      >"$build.configure.log" 2>&1; then
    cat "$build.configure.log"
    summaries+=("$target: FAILED to configure (see $build.configure.log)")
    status=1
    return
  fi
  local targets=(gradijent-cli)
  local t
  for t in "${core_tests[@]}"; do
    targets+=("$(basename "$t")")
  done
  if ! cmake --build "$build" -j "$jobs" --target "${targets[@]}"; then
    summaries+=("$target: FAILED to build")
    status=1
    return
  fi
  if [ "$compile_only" -eq 1 ]; then
    summaries+=("$target: compiled (gradijent-cli and the core tests; nothing run)")
    return
  fi
  local path
  path=$(sed -n 's/.*Gradijent extended: \([a-z0-9]*\).*/\1/p' "$build.configure.log" | head -1)

  echo "== $target: core tests under ${emu%% *}"
  local passed=0 failed=0 out n
  for t in "${core_tests[@]}"; do
    out=$($emu "$build/tests/$t$exe" --gtest_brief=1 2>&1 | tr -d '\r')
    echo "$out" | grep -E '^\[ *(PASSED|FAILED) *\]' | head -n 20
    n=$(echo "$out" | sed -n 's/.*\[  PASSED  \] \([0-9]*\) test.*/\1/p' | tail -1)
    passed=$((passed + ${n:-0}))
    # In the brief output a failed test has only its own line, "[  FAILED  ] Suite.Name (N ms)",
    # and no count: each such line is one failure.
    n=$(echo "$out" | grep -cE '^\[  FAILED  \] [^ ]+\.[^ ]+ \([0-9]+ ms\)')
    failed=$((failed + n))
    if ! echo "$out" | grep -q '\[  PASSED  \]' || [ "${n:-0}" -ne 0 ]; then
      echo "$out" | grep -E '\[  FAILED  \]|Failure|error' | head -n 20
      failed=$((failed > 0 ? failed : 1))
    fi
  done

  echo "== $target: gradijent-cli against the reference model ($tasks tasks)"
  local wrapper=$build/run-gradijent-cli.sh
  printf '#!/bin/sh\nexec %s %q "$@"\n' "$emu" "$build/src/cli/$cli" >"$wrapper"
  chmod +x "$wrapper"
  local compare
  compare=$(python3 tools/compare_with_model.py "$wrapper" --tasks "$tasks" --seed "$seed" 2>&1)
  local compare_status=$?
  echo "$compare" | tail -n 15
  local differences
  differences=$(echo "$compare" | sed -n 's/^\([0-9]*\) tasks, \([0-9]*\) differences.*/\2/p' | tail -1)

  local verdict=passed
  if [ "$failed" -ne 0 ] || [ "$compare_status" -ne 0 ] || [ -z "$differences" ]; then
    verdict=FAILED
    status=1
  fi
  summaries+=("$target: $verdict - core tests $passed passed, $failed failed; reference model $tasks tasks, ${differences:-?} differences (${path:-?} extended)")
}

for t in "${targets[@]}"; do
  check_target "$t"
done

echo "== Summary"
printf '%s\n' "${summaries[@]}"
exit "$status"
