# nexil_add_gtest(<name> SOURCES <files...> LIBS <libraries...>)
# One GoogleTest executable, its cases discovered into CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

# The tests' own sources are compiled without optimization: most of their
# compile time is the code generation of GoogleTest's assertion macros, while
# the engine code they test keeps the build type's optimization (its
# libraries are built as usual). NEXIL_OPTIMIZE_TEST_CODE=ON compiles them
# like the rest. (A precompiled GoogleTest and GMock header was measured too:
# loading its 130 MB cost as much system time as it saved in parsing.)
option(NEXIL_OPTIMIZE_TEST_CODE "Compile the tests' own sources with the build type's optimization" OFF)
set(NEXIL_TEST_CODE_OPTIONS "")
if(NOT NEXIL_OPTIMIZE_TEST_CODE)
  set(NEXIL_TEST_CODE_OPTIONS -O0)
endif()

function(nexil_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} nexil_options GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${NEXIL_TEST_CODE_OPTIONS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
