# A source tree outside any git checkout (a release tarball) builds with the commit "unknown";
# the date is the build's, or SOURCE_DATE_EPOCH's when set.
#   cmake -DBUILD_ID_SCRIPT=... -DWORK_DIR=... -P build_id_test.cmake
# Verifies: REQ-PLAT-004
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/tarball")
set(ENV{SOURCE_DATE_EPOCH} 1798761600)  # 2027-01-01 00:00:00 UTC
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK_DIR}/tarball
                        -DOUTPUT=${WORK_DIR}/build_id.cpp -P "${BUILD_ID_SCRIPT}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the build id script failed outside git: ${result}")
endif()
file(READ "${WORK_DIR}/build_id.cpp" text)
foreach(expected [[build_commit() { return u"unknown"; }]] [[build_date() { return u"2027-01-01"; }]])
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected ${expected} in:\n${text}")
  endif()
endforeach()
