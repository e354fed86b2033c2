# Sourced by run.sh and test.sh: installs the Debian packages that are missing.
# Nothing is installed when everything is already there.
#   ensure_packages [PKG...]          everything (the tests need it all) and PKG
#   ensure_desktop_packages           what the desktop app and gradijent-cli need
#   ensure_web_packages               what building and serving the web page needs

# The desktop app, gradijent-cli and their build.
GRADIJENT_DESKTOP_PACKAGES=(
  cmake ninja-build g++ libhpdf-dev libqrencode-dev
  libcli11-dev nlohmann-json3-dev
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev fonts-dejavu-core
)
# The web page: the core compiled by emscripten, served by node.
GRADIJENT_WEB_PACKAGES=(
  cmake ninja-build emscripten nodejs
)
# Only the tests: the sanitizer build, GoogleTest, the benchmarks, the browser tests.
GRADIJENT_TEST_PACKAGES=(
  clang libclang-rt-14-dev clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils zbar-tools
  chromium
)
# The compilers of the cross builds of scripts/cross_check.sh (which installs its
# emulators itself).
GRADIJENT_CROSS_COMPILERS=(
  g++-aarch64-linux-gnu libc6-dev-arm64-cross g++-mingw-w64-x86-64
)
GRADIJENT_PACKAGES=(
  "${GRADIJENT_DESKTOP_PACKAGES[@]}" "${GRADIJENT_TEST_PACKAGES[@]}" emscripten nodejs
)

# Installs each named package that is missing; with "npm", also npm when no npm runs.
install_missing_packages() {
  local missing=()
  local pkg
  local want_npm=0
  for pkg in "$@"; do
    if [ "$pkg" = npm ]; then
      want_npm=1
      continue
    fi
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
      missing+=("$pkg")
    fi
  done
  # npm comes with some builds of nodejs and as a package of its own with Debian's.
  if [ "$want_npm" -eq 1 ] && ! command -v npm >/dev/null 2>&1; then
    missing+=(npm)
  fi
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

ensure_packages() {
  install_missing_packages "${GRADIJENT_PACKAGES[@]}" npm "$@"
}

ensure_desktop_packages() {
  install_missing_packages "${GRADIJENT_DESKTOP_PACKAGES[@]}"
}

ensure_web_packages() {
  install_missing_packages "${GRADIJENT_WEB_PACKAGES[@]}" npm
}
