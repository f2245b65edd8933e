# nexil_add_gtest(<name> SOURCES <files...> LIBS <libraries...>)
# One GoogleTest executable, its cases discovered into CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

# The tests' own sources are compiled without optimization: most of their
# compile time is the code generation of GoogleTest's assertion macros, while
# the engine code they test keeps the build type's optimization (its
# libraries are built as usual). NEXIL_OPTIMIZE_TEST_CODE=ON compiles them
# like the rest, without the precompiled header below (optimized, GCC's
# middle-end warnings lose the system-header exemption of the headers inside it).
option(NEXIL_OPTIMIZE_TEST_CODE "Compile the tests' own sources with the build type's optimization" OFF)
set(NEXIL_TEST_CODE_OPTIONS "")
if(NOT NEXIL_OPTIMIZE_TEST_CODE)
  set(NEXIL_TEST_CODE_OPTIONS -O0)
endif()

# GoogleTest and GMock, parsed once for the whole build: every test executable
# reuses this one precompiled header (built with the same options as the
# tests' sources) instead of parsing them again in each of its sources.
if(NOT NEXIL_OPTIMIZE_TEST_CODE)
  add_library(nexil_test_pch STATIC "${CMAKE_CURRENT_LIST_DIR}/NexilTestPch.cpp")
  target_link_libraries(nexil_test_pch PRIVATE nexil_options GTest::gtest GTest::gmock)
  target_compile_options(nexil_test_pch PRIVATE ${NEXIL_TEST_CODE_OPTIONS})
  target_precompile_headers(nexil_test_pch PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
endif()

function(nexil_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} nexil_options GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${NEXIL_TEST_CODE_OPTIONS})
  if(TARGET nexil_test_pch)
    target_precompile_headers(${name} REUSE_FROM nexil_test_pch)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
