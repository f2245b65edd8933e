# nexil_add_gtest(<name> SOURCES <files...> [SEPARATE_SOURCES <files...>] LIBS <libraries...>)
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
# Where the build type carries debug information, the tests' own sources keep
# line tables only (-g1): a failing test's backtrace still names its files and
# lines, while the full type and variable information of every GoogleTest
# template instantiated in every test file, a good part of a test object's
# compile time and size, is left out (the engine libraries keep line tables
# too, see NEXIL_FULL_DEBUG_INFO in NexilCompilerOptions.cmake).
option(NEXIL_FULL_TEST_DEBUG_INFO "Full debug information (-g) for the tests' own sources" OFF)
# The sources of one test executable are compiled in batches of a few files,
# each batch one translation unit (see nexil_add_gtest): the headers every test
# file starts with, GoogleTest's and GMock's above all, then cost their parse
# once per batch instead of once per file (see NexilBatching.cmake).
include(NexilBatching)
option(NEXIL_BATCH_TEST_SOURCES "Compile each test executable's sources in batches of NEXIL_TEST_BATCH_SIZE files" ON)
set(NEXIL_TEST_BATCH_SIZE 8 CACHE STRING "Test sources per translation unit when NEXIL_BATCH_TEST_SOURCES is on")

set(NEXIL_TEST_CODE_OPTIONS "")
if(NOT NEXIL_OPTIMIZE_TEST_CODE)
  list(APPEND NEXIL_TEST_CODE_OPTIONS -O0)
endif()
if(NOT NEXIL_FULL_TEST_DEBUG_INFO AND CMAKE_BUILD_TYPE)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" nexil_build_type)
  if(" ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${nexil_build_type}} " MATCHES " -g ")
    list(APPEND NEXIL_TEST_CODE_OPTIONS -g1)
  endif()
endif()

# The headers every test file starts with, GoogleTest's and GMock's and the
# standard library's most used, are parsed once into one precompiled header
# that every test executable reuses (a single 110 MB file, built once). Per
# executable it would cost its build each time; shared, it took a quarter off
# each test batch's compile CPU where measured (five batches, 44.9 CPU-s plain
# and 35.2 with it, user + system). Off until a full build and test run with it
# has passed; ON builds it.
option(NEXIL_PRECOMPILE_TEST_HEADERS "Precompile GoogleTest, GMock and common standard headers once for every test" ON)
if(NEXIL_PRECOMPILE_TEST_HEADERS)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/nexil_test_headers.cpp"
       CONTENT "// Generated: the unit that builds the tests' precompiled header.\n" @ONLY)
  add_library(nexil_test_headers OBJECT "${CMAKE_BINARY_DIR}/nexil_test_headers.cpp")
  target_link_libraries(nexil_test_headers PRIVATE nexil_options GTest::gtest GTest::gmock)
  # The same options as the tests' units, which a reused precompiled header needs.
  # _REENTRANT as well: SDL's and Mono's flags define it for the tests that use
  # them, and GCC takes a precompiled header only where it is defined as when
  # the header was built. (It changes nothing in today's C library.)
  target_compile_options(nexil_test_headers PRIVATE ${NEXIL_TEST_CODE_OPTIONS} -Wno-subobject-linkage)
  target_compile_definitions(nexil_test_headers PRIVATE _REENTRANT)
  target_precompile_headers(nexil_test_headers PRIVATE
    <gmock/gmock.h> <gtest/gtest.h>
    <algorithm> <cstdint> <cstring> <functional> <map> <memory> <string> <unordered_map> <vector>)
endif()

# SEPARATE_SOURCES lists further sources compiled each on its own, outside the
# batches: for a file that cannot share a unit with the others (it defines a
# helper of the same name as another file does, say).
function(nexil_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;SEPARATE_SOURCES;LIBS" ${ARGN})
  set(sources ${ARG_SOURCES})
  if(NEXIL_BATCH_TEST_SOURCES)
    nexil_batch_sources(${name} ${NEXIL_TEST_BATCH_SIZE} "${CMAKE_CURRENT_BINARY_DIR}/${name}_batches" "test sources"
                        sources ${ARG_SOURCES})
  endif()
  set(batched NO)
  if(NOT sources STREQUAL ARG_SOURCES)
    set(batched YES)
  endif()
  list(APPEND sources ${ARG_SEPARATE_SOURCES})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} nexil_options GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${NEXIL_TEST_CODE_OPTIONS})
  if(NEXIL_PRECOMPILE_TEST_HEADERS)
    target_precompile_headers(${name} REUSE_FROM nexil_test_headers)
    target_compile_definitions(${name} PRIVATE _REENTRANT)
  endif()
  if(batched)
    # A fixture in a test file's anonymous namespace is right there; GCC warns
    # of it only because a batch includes the file like a header.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
