# Replays one fuzz target's seeds and saved findings through the normal build:
#   cmake -DTARGET=<replay executable> [-DMAKER=<seed maker>] -DDICTIONARY=0|1
#         -DSEEDS=<fixed seeds folder> -DFINDINGS=<saved findings folder> -DWORK=<scratch folder>
#         -P ReplayCorpus.cmake
# Fails when the seed maker fails, when there is nothing to replay, or when any
# input makes the target fail.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus")
set(inputs)
if(MAKER)
  set(maker_arguments "${WORK}/corpus")
  if(DICTIONARY)
    list(APPEND maker_arguments "${WORK}/dictionary")
  endif()
  execute_process(COMMAND "${MAKER}" ${maker_arguments} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the seed maker ${MAKER} failed: ${result}")
  endif()
  list(APPEND inputs "${WORK}/corpus")
endif()
foreach(folder "${SEEDS}" "${FINDINGS}")
  if(IS_DIRECTORY "${folder}")
    list(APPEND inputs "${folder}")
  endif()
endforeach()
if(NOT inputs)
  message(FATAL_ERROR "no seeds for ${TARGET}")
endif()
execute_process(COMMAND "${TARGET}" ${inputs} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET} failed on its seeds or saved findings: ${result}")
endif()
file(REMOVE_RECURSE "${WORK}")
