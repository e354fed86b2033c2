#!/usr/bin/env bash
# Builds the web edition into build-web/site: the core compiled to WebAssembly by
# Debian's emscripten, the page, and its npm libraries (npm ci into web/node_modules).
# Works offline once the npm packages are in web/node_modules.
#   scripts/build_web.sh [--configure-only]   (only configures build-web, if not yet)
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten runs its JavaScript helpers with node, which must find Debian's
# node-acorn; a node from another source does not look in /usr/share/nodejs.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f build-web/CMakeCache.txt ]; then
  # The web preset names emscripten's toolchain file, as emcmake would.
  cmake --preset web "${launcher[@]}" >/dev/null
fi
if [ "${1:-}" = "--configure-only" ]; then
  exit 0
fi
cmake --build --preset web -j "${GRADIJENT_JOBS:-$(nproc 2>/dev/null || echo 2)}"
