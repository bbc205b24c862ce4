# Run as a post-build step of a GoogleTest executable: lists its tests and
# writes a ctest include file with one entry per test suite. One process per
# suite instead of one per case keeps a sanitized run from paying the start-up
# of an instrumented executable thousands of times; a failing case still shows
# by name in the suite's output.
#   -D TEST_EXECUTABLE=...  -D CTEST_FILE=...  -D TEST_LABEL=...  -D TEST_TIMEOUT=...
#   -D TEST_WORKDIR=...
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKDIR}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${rc}):\n${listing}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
set(suite "")
set(cases 0)
macro(flush_suite)
  if(NOT suite STREQUAL "" AND cases GREATER 0)
    string(APPEND content
      "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES LABELS [==[${TEST_LABEL}]==]"
      " TIMEOUT ${TEST_TIMEOUT} WORKING_DIRECTORY [==[${TEST_WORKDIR}]==])\n")
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    flush_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(cases 0)
  elseif(line MATCHES "^  [^ ]")
    string(REGEX REPLACE "^  ([^ ]+).*" "\\1" name "${line}")
    # Disabled cases stay disabled; a suite of only those gets no entry.
    if(NOT name MATCHES "^DISABLED_" AND NOT suite MATCHES "^DISABLED_")
      math(EXPR cases "${cases} + 1")
    endif()
  endif()
endforeach()
flush_suite()
file(WRITE "${CTEST_FILE}" "${content}")
