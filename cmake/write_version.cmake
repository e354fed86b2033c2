# cmake -P: writes gradijent_version.hpp with the version and, from git, the commit.

# Rewrites a file only when its text changes, so nothing that depends on it rebuilds for nothing.
function(write_if_changed path content)
  set(old "")
  if(EXISTS "${path}")
    file(READ "${path}" old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE "${path}" "${content}")
  endif()
endfunction()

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
write_if_changed("${OUTPUT}" "${content}")

# The page: a module with the version text, and the service worker with its cache named by
# the version and commit, so that a new build replaces the cache of the old one.
if(DEFINED JS_OUTPUT)
  set(js "// Written by cmake/write_version.cmake at build time.
export const versionText = '${text}';
")
  write_if_changed("${JS_OUTPUT}" "${js}")
endif()
if(DEFINED SW_INPUT)
  if(commit)
    set(cache "gradijent-${VERSION}-${commit}")
  else()
    set(cache "gradijent-${VERSION}")
  endif()
  file(READ "${SW_INPUT}" sw)
  string(REPLACE "@GRADIJENT_CACHE@" "${cache}" sw "${sw}")
  write_if_changed("${SW_OUTPUT}" "${sw}")
endif()
