# Runs the damage cases (or the program EXE names) under the JIT and fully
# ahead of time; both must pass and print the same bits.
if(NOT EXE)
  set(EXE BattleFormulaCases.exe)
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "MONO_PATH=${DIR}" "${MONO}" "${DIR}/${EXE}"
                RESULT_VARIABLE jit_result OUTPUT_VARIABLE jit_output ERROR_VARIABLE jit_error)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "MONO_PATH=${DIR}" "${MONO}" --full-aot "${DIR}/${EXE}"
                RESULT_VARIABLE aot_result OUTPUT_VARIABLE aot_output ERROR_VARIABLE aot_error)
message("JIT:\n${jit_output}${jit_error}Full AOT:\n${aot_output}${aot_error}")
if(NOT jit_result EQUAL 0 OR NOT aot_result EQUAL 0)
  message(FATAL_ERROR "A run failed (JIT ${jit_result}, full AOT ${aot_result})")
endif()
if(NOT jit_output STREQUAL aot_output OR jit_output STREQUAL "")
  message(FATAL_ERROR "The JIT and the full-AOT runs disagree")
endif()
