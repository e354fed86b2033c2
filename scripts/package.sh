#!/usr/bin/env bash
# Makes the release artefacts in dist/:
#   gradijent_<version>_amd64.deb                   the desktop app and gradijent-cli (CPack)
#   gradijent-web-<version>.zip                       the page, for any static host under any path
#   gradijent-cli-<version>-windows-x86_64.zip        gradijent-cli.exe (MinGW-w64, static)
# and checks the Windows program under wine (--version and a solve).
# Usage: scripts/package.sh [deb|web|windows|all]   (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
what=${1:-all}
jobs=${GRADIJENT_JOBS:-$(nproc 2>/dev/null || echo 2)}
version=$(sed -n 's/^project(Gradijent VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
mkdir -p dist
source scripts/ensure_packages.sh

make_deb() {
  install_missing_packages "${GRADIJENT_DESKTOP_PACKAGES[@]}" dpkg-dev help2man
  cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRADIJENT_BUILD_TESTS=OFF \
    -DGRADIJENT_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
  cmake --build build-package -j "$jobs"
  (cd build-package && cpack -G DEB >/dev/null)
  cp "build-package/gradijent_${version}_amd64.deb" dist/
  echo "dist/gradijent_${version}_amd64.deb"
}

make_web() {
  ensure_web_packages
  install_missing_packages zip
  scripts/build_web.sh >/dev/null
  local zip=$root/dist/gradijent-web-$version.zip
  rm -f "$zip"
  # The folder's contents at the zip's top level: unpacked into any folder of a host, it is
  # the site, whatever its path.
  (cd build-web/site && zip -q -r -X "$zip" .)
  echo "dist/gradijent-web-$version.zip"
}

make_windows() {
  install_missing_packages g++-mingw-w64-x86-64 wine64 zip
  source scripts/cross_deps.sh
  local build=$root/build-cross/windows-release deps=$root/build-cross/windows-release/deps
  mkdir -p "$build"
  header_deps "$deps"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DGRADIJENT_BUILD_APP=OFF -DGRADIJENT_BUILD_TESTS=OFF -DGRADIJENT_BUILD_BENCH=OFF \
    -DGRADIJENT_SHEETS=OFF -DCLI11_DIR="$deps/cmake" -Dnlohmann_json_DIR="$deps/cmake" >/dev/null
  cmake --build "$build" -j "$jobs" --target gradijent-cli
  local exe=$build/src/cli/gradijent-cli.exe
  # Linked statically (see the toolchain file): the program needs no DLL beside it.
  if x86_64-w64-mingw32-objdump -p "$exe" | grep -i 'DLL Name' | grep -vqiE \
      'KERNEL32|msvcrt|ADVAPI32|SHELL32|USER32|WS2_32|api-ms-win'; then
    echo "gradijent-cli.exe needs a DLL that Windows does not have:" >&2
    x86_64-w64-mingw32-objdump -p "$exe" | grep -i 'DLL Name' >&2
    return 1
  fi
  export WINEPREFIX=$root/build-cross/windows/wineprefix WINEDEBUG=-all
  mkdir -p "$WINEPREFIX"
  local wine=/usr/lib/wine/wine64 said
  said=$($wine "$exe" --version | tr -d '\r')
  echo "$said"
  case "$said" in
    "gradijent-cli $version"*) ;;
    *) echo "gradijent-cli.exe --version said: $said" >&2; return 1 ;;
  esac
  said=$($wine "$exe" solve --objective '-X^2-Y^2+4X+6Y' --constraint 'X+Y<=3' --x0 0 --y0 0 \
    --accuracy 0.001 --constant -10 --max | tr -d '\r')
  # The same digits as the native program of the package (or of the release build).
  local native_cli="" native=""
  for native_cli in build-package/src/cli/gradijent-cli build/src/cli/gradijent-cli ""; do
    [ -x "$native_cli" ] && break
  done
  if [ -n "$native_cli" ]; then
    native=$("$native_cli" solve --objective '-X^2-Y^2+4X+6Y' --constraint 'X+Y<=3' --x0 0 \
      --y0 0 --accuracy 0.001 --constant -10 --max)
  else
    echo "no native gradijent-cli to compare the Windows solve with (run the deb step first)"
  fi
  if [ -z "$said" ]; then
    echo "gradijent-cli.exe solved nothing" >&2
    return 1
  fi
  if [ -n "$native" ] && [ "$said" != "$native" ]; then
    echo "gradijent-cli.exe solves the textbook task differently from the native build" >&2
    diff <(echo "$native") <(echo "$said") >&2 || true
    return 1
  fi
  [ -n "$native" ] && echo "gradijent-cli.exe solves the textbook task as $native_cli does"
  local stage=$build/zip/gradijent-cli-$version-windows-x86_64
  rm -rf "$build/zip" && mkdir -p "$stage"
  cp "$exe" "$stage/"
  cp README.md CHANGELOG.md "$stage/"
  local zip=$root/dist/gradijent-cli-$version-windows-x86_64.zip
  rm -f "$zip"
  (cd "$build/zip" && zip -q -r -X "$zip" "gradijent-cli-$version-windows-x86_64")
  echo "dist/gradijent-cli-$version-windows-x86_64.zip"
}

case "$what" in
  deb) make_deb ;;
  web) make_web ;;
  windows) make_windows ;;
  all) make_deb && make_web && make_windows ;;
  *) echo "Usage: $0 [deb|web|windows|all]" >&2; exit 2 ;;
esac
ls -l dist/
