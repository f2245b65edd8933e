# Runs one NUnit assembly and fails unless at least one test ran and none
# failed. The console runner's exit code is its count of failures and errors,
# which wraps at 256 as a process status, so the result file decides as well.
#
#   cmake -DRUNNER=<mono or the test host> [-DRUNNER_OPTIONS=<options before the runner>]
#         -DCONSOLE=<nunit-console.exe>
#         -DASSEMBLY=<tests.dll> -DRESULT=<result.xml> -P RunNUnitTests.cmake

foreach(variable RUNNER CONSOLE ASSEMBLY RESULT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "RunNUnitTests: ${variable} is not set")
  endif()
endforeach()

# A result file left by an earlier run must not pass for this one.
file(REMOVE "${RESULT}")

execute_process(
  COMMAND "${RUNNER}" ${RUNNER_OPTIONS} "${CONSOLE}" -nologo -labels -noshadow "-xml=${RESULT}" "${ASSEMBLY}"
  RESULT_VARIABLE status)

if(NOT status STREQUAL "0")
  message(FATAL_ERROR "NUnit run failed (exit status ${status})")
endif()
if(NOT EXISTS "${RESULT}")
  message(FATAL_ERROR "NUnit wrote no result file")
endif()

file(READ "${RESULT}" xml)
string(REGEX MATCH "<test-results[^>]*>" header "${xml}")
foreach(counter total errors failures invalid)
  if(NOT header MATCHES " ${counter}=\"([0-9]+)\"")
    message(FATAL_ERROR "NUnit result file has no ${counter} count")
  endif()
  set(${counter} "${CMAKE_MATCH_1}")
endforeach()

if(total EQUAL 0)
  message(FATAL_ERROR "NUnit ran no test in ${ASSEMBLY}")
endif()
math(EXPR bad "${errors} + ${failures} + ${invalid}")
if(bad GREATER 0)
  message(FATAL_ERROR "NUnit: ${failures} failed, ${errors} errors, ${invalid} invalid of ${total}")
endif()
message(STATUS "NUnit: ${total} passed, 0 failed")
