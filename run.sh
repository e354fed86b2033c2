#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the desktop application.
# The application works in the current directory (its tasks are saved there), so
# it is started from the directory run.sh was called from.
#   ./run.sh --web [PORT]   builds the web edition and serves it at http://127.0.0.1:8080/
set -euo pipefail
here=$(pwd)
repo=$(cd "$(dirname "$0")" && pwd)
cd "$repo"
source scripts/ensure_packages.sh

if [ "${1:-}" = "--web" ]; then
  ensure_web_packages
  scripts/build_web.sh
  port=${2:-8080}
  exec node web/tools/serve.js build-web/site "$port"
fi

ensure_desktop_packages
# The tests and benchmarks are configured only when ./test.sh has installed what they need.
with_tests=OFF
if dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q '^install ok installed$'; then
  with_tests=ON
fi
cmake --preset release -DGRADIJENT_BUILD_TESTS=$with_tests -DGRADIJENT_BUILD_BENCH=$with_tests >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target gradijent gradijent-cli

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  cat <<MSG
Nema ekrana: ni DISPLAY ni WAYLAND_DISPLAY nije postavljen, pa se desktop aplikacija
ne moze pokrenuti. (No display is available, so the desktop window cannot open.)

The same solver runs without a window:

  $repo/build/src/cli/gradijent-cli solve --min --objective "X^2+2Y^2" \\
      --constraint "X+Y<=10" --x0 2 --y0 1 --accuracy 10 --constant 1
  $repo/build/src/cli/gradijent-cli list          # stored tasks of the current directory
  $repo/build/src/cli/gradijent-cli show NAME     # one stored task
  $repo/build/src/cli/gradijent-cli --help

or, with Xvfb installed, on a virtual display:  xvfb-run -a $repo/build/src/app/gradijent
MSG
  exit 1
fi
cd "$here"
exec "$repo/build/src/app/gradijent" "$@"
