# The release's version is project(VERSION); the commit is added when the source is a git
# checkout. The header is written at build time, so a new commit shows without reconfiguring,
# and rewritten only when its text changes, so nothing rebuilds for nothing.
set(GRADIJENT_VERSION_DIR ${CMAKE_BINARY_DIR}/generated)
add_custom_target(gradijent_version_header
  COMMAND ${CMAKE_COMMAND}
          -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DVERSION=${PROJECT_VERSION}
          -DOUTPUT=${GRADIJENT_VERSION_DIR}/gradijent_version.hpp
          -P ${CMAKE_SOURCE_DIR}/cmake/write_version.cmake
  BYPRODUCTS ${GRADIJENT_VERSION_DIR}/gradijent_version.hpp
  COMMENT "Version text"
  VERBATIM)
add_library(gradijent_version INTERFACE)
target_include_directories(gradijent_version INTERFACE ${GRADIJENT_VERSION_DIR})
add_dependencies(gradijent_version gradijent_version_header)
