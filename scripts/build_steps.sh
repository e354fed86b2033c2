# Sourced by test.sh: a build that mends itself where a plain build again would not.

# The build directory of each configure preset (CMakePresets.json).
preset_binary_dir() {
  case "$1" in
    sanitize) echo build-sanitize ;;
    release) echo build ;;
    soft-extended) echo build-soft ;;
    web) echo build-web ;;
  esac
}

# cmake --build --preset PRESET [ARGS...]. Clang refuses a precompiled header made before
# a header it includes changed ("has been modified since the precompiled header"), and
# building again does not help when ninja saw no change or ccache hands back the same
# header: then every precompiled header of the build is made again, past the cache.
build_preset() {
  local preset=$1
  shift
  local log
  log=$(mktemp)
  cmake --build --preset "$preset" "$@" 2>&1 | tee "$log"
  local build_status=${PIPESTATUS[0]}
  if [ "$build_status" -ne 0 ] && grep -q "has been modified since the precompiled header" "$log"; then
    local dir
    dir=$(preset_binary_dir "$preset")
    echo "== $preset: precompiled headers older than their headers; making them again"
    find "$dir" -name 'cmake_pch.hxx.pch' -o -name 'cmake_pch.hxx.gch' | xargs -r rm -f
    CCACHE_RECACHE=1 cmake --build --preset "$preset" "$@"
    build_status=$?
  fi
  rm -f "$log"
  return "$build_status"
}
