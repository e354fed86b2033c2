# Sourced by the cross builds: the header-only CLI11 and nlohmann-json of the host, made
# findable for a target whose find_package looks only in its own root.

# A config file for find_package(<package>) that makes the imported header-only
# target from the header trees under <deps>/include.
header_package() {
  local deps=$1 package=$2 target=$3
  cat >"$deps/cmake/${package}Config.cmake" <<CONFIG
if(NOT TARGET $target)
  add_library($target INTERFACE IMPORTED)
  set_target_properties($target PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$deps/include")
endif()
CONFIG
}

# Only these two header trees, not the host's /usr/include, under <deps>.
header_deps() {
  local deps=$1
  mkdir -p "$deps/include" "$deps/cmake"
  ln -sfn /usr/include/CLI "$deps/include/CLI"
  ln -sfn /usr/include/nlohmann "$deps/include/nlohmann"
  header_package "$deps" CLI11 CLI11::CLI11
  header_package "$deps" nlohmann_json nlohmann_json::nlohmann_json
}
