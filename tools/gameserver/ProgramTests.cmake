# The game server program's start: a named state written to the state file,
# that file read back on the next start, and a damaged file or an unknown
# state refused without touching the file. Each run ends at once, as its
# parent process (a number no process has) is not running.
#   cmake -DMONO=<mono> -DMANAGED=<folder> -DDIR=<scratch folder> -P ProgramTests.cmake
set(server "${MANAGED}/nexil-game-server.exe")
set(gone_parent 2147483646)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

function(run_server result_var)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "MONO_PATH=${MANAGED}" "${MONO}" "${server}" ${ARGN}
                  -parent ${gone_parent} RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET TIMEOUT 60)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(run_errors "${errors}" PARENT_SCOPE)
endfunction()

run_server(result -start every-feature -state "${DIR}/state.json")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "-start every-feature failed (${result}): ${run_errors}")
endif()
file(READ "${DIR}/state.json" written)
string(FIND "${written}" "\"prepared\":true" prepared)
string(FIND "${written}" "\"lastLogin\":null" last)
if(prepared EQUAL -1 OR last EQUAL -1)
  message(FATAL_ERROR "the every-feature state holds no prepared player: ${written}")
endif()

run_server(result -state "${DIR}/state.json")
file(READ "${DIR}/state.json" again)
if(NOT result EQUAL 0 OR NOT again STREQUAL written)
  message(FATAL_ERROR "the state file was not read back as it was written (${result}): ${run_errors}")
endif()

string(REPLACE "\"prepared\":true" "\"prepared\":7" damaged "${written}")
file(WRITE "${DIR}/damaged.json" "${damaged}")
run_server(result -state "${DIR}/damaged.json")
file(READ "${DIR}/damaged.json" kept)
string(FIND "${run_errors}" "damaged" named)
if(NOT result EQUAL 3 OR named EQUAL -1 OR NOT kept STREQUAL damaged)
  message(FATAL_ERROR "a damaged state file was not refused untouched (${result}): ${run_errors}")
endif()

run_server(result -start no-such-state)
string(FIND "${run_errors}" "every-feature" listed)
if(NOT result EQUAL 2 OR listed EQUAL -1)
  message(FATAL_ERROR "an unknown state was not refused with the states' names (${result}): ${run_errors}")
endif()
