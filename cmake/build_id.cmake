# Writes the build's id (the commit it was built from and the date it was built on) into
# OUTPUT, a C++ source, rewriting it only when the id changed. Run at every build, so that a
# new commit or a new day is never shown with the last build's id.
#
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -P build_id.cmake
#
# A source tree that is not a git checkout of its own (a release tarball) builds as "unknown".
# A checkout with uncommitted changes to tracked files adds "-modified": such a build is not
# the commit it names. The date is UTC and honours SOURCE_DATE_EPOCH, for reproducible builds.
set(commit "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE top RESULT_VARIABLE top_result
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(top_result EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
  endif()
  if(top_result EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=7 HEAD
                    OUTPUT_VARIABLE head RESULT_VARIABLE head_result
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(head_result EQUAL 0 AND head MATCHES "^[0-9a-f]+$")
      set(commit "${head}")
      execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" status --porcelain
                              --untracked-files=no
                      OUTPUT_VARIABLE changes RESULT_VARIABLE status_result ERROR_QUIET)
      if(NOT status_result EQUAL 0 OR NOT changes STREQUAL "")
        string(APPEND commit "-modified")
      endif()
    endif()
  endif()
endif()
string(TIMESTAMP date "%Y-%m-%d" UTC)

set(text "// Generated at build time by cmake/build_id.cmake; do not edit.
#include \"version/version.h\"

namespace kt {

const char16_t* build_commit() { return u\"${commit}\"; }
const char16_t* build_date() { return u\"${date}\"; }

}  // namespace kt
")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
