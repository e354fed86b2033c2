#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the desktop application.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
ensure_packages

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target gradijent gradijent-cli

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  cat <<MSG
No display is available (neither DISPLAY nor WAYLAND_DISPLAY is set), so the
desktop application cannot open its window. The same solver runs without a window:

  build/src/cli/gradijent-cli solve --objective "X^2+2Y^2" --constraint "X+Y<=10" \\
      --x0 2 --y0 1 --accuracy 10 --constant 1 --min

  build/src/cli/gradijent-cli --help
MSG
  exit 1
fi
exec build/src/app/gradijent "$@"
