#!/usr/bin/env bash
# The extended arithmetic on both paths: per operation (both in one program)
# and per whole solve (the x87 build in build/, the software build in
# build-bench-soft/), printed one after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRADIJENT_SOFT_EXTENDED=OFF >/dev/null
cmake -S . -B build-bench-soft -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRADIJENT_SOFT_EXTENDED=ON \
  -DGRADIJENT_BUILD_APP=OFF -DGRADIJENT_BUILD_TESTS=OFF >/dev/null
cmake --build build -j "$jobs" --target bench_extended >/dev/null
cmake --build build-bench-soft -j "$jobs" --target bench_extended >/dev/null
echo "== Per operation (software and x87) and whole solves on the x87 path"
build/bench/bench_extended "$@"
echo "== Whole solves on the software path"
build-bench-soft/bench/bench_extended --benchmark_filter=Solve "$@"
