# cmake -P: writes gradijent_version.hpp with the version and, from git, the commit.
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=9 HEAD
                  WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  endif()
endif()
if(commit)
  set(text "${VERSION} (${commit})")
else()
  set(text "${VERSION}")
endif()
set(content "#pragma once
// Written by cmake/write_version.cmake at build time.
namespace gradijent {
inline constexpr const char* kVersion = \"${VERSION}\";
inline constexpr const char* kCommit = \"${commit}\";
// The version with the commit it was built from, as the program shows it.
inline constexpr const char* kVersionText = \"${text}\";
} // namespace gradijent
")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUTPUT}" "${content}")
endif()

# The page: a module with the version text, and the service worker with its cache named by
# the version and commit, so that a new build replaces the cache of the old one.
if(DEFINED JS_OUTPUT)
  set(js "// Written by cmake/write_version.cmake at build time.
export const versionText = '${text}';
")
  if(EXISTS "${JS_OUTPUT}")
    file(READ "${JS_OUTPUT}" old_js)
  else()
    set(old_js "")
  endif()
  if(NOT old_js STREQUAL js)
    file(WRITE "${JS_OUTPUT}" "${js}")
  endif()
endif()
if(DEFINED SW_INPUT)
  if(commit)
    set(cache "gradijent-${VERSION}-${commit}")
  else()
    set(cache "gradijent-${VERSION}")
  endif()
  file(READ "${SW_INPUT}" sw)
  string(REPLACE "@GRADIJENT_CACHE@" "${cache}" sw "${sw}")
  if(EXISTS "${SW_OUTPUT}")
    file(READ "${SW_OUTPUT}" old_sw)
  else()
    set(old_sw "")
  endif()
  if(NOT old_sw STREQUAL sw)
    file(WRITE "${SW_OUTPUT}" "${sw}")
  endif()
endif()
