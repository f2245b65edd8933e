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
# once per batch instead of once per file.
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

# nexil_batch_test_sources(<target> <result variable> <sources...>)
# Sets the result to the sources with the target's C++ files of the source tree
# replaced by generated batch files, each including up to NEXIL_TEST_BATCH_SIZE
# of them by their path from the source tree's root (found through the
# project's include directory). Relative paths keep a batch file the same in
# every clone of the tree, so the compiler cache hits it from any folder.
# Every file of a batch shares its file-scope names with the others: two files
# of one executable must not define the same helper, even in an anonymous
# namespace (a clash is a compile error naming both). The compiler's
# dependency files list the included sources, so editing one rebuilds its batch.
function(nexil_batch_test_sources target result)
  set(kept)
  set(batched)
  foreach(source IN LISTS ARGN)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${path}")
    if(path MATCHES "\\.cpp$" AND EXISTS "${path}" AND NOT relative MATCHES "^\\.\\./")
      list(APPEND batched "${relative}")
    else()
      list(APPEND kept "${source}")
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    set(${result} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  # As many batches as the size asks for, the files spread evenly over them.
  math(EXPR batches "(${count} + ${NEXIL_TEST_BATCH_SIZE} - 1) / ${NEXIL_TEST_BATCH_SIZE}")
  math(EXPR per_batch "(${count} + ${batches} - 1) / ${batches}")
  set(index 0)
  set(batch 0)
  set(content "")
  foreach(relative IN LISTS batched)
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR index "${index} + 1")
    math(EXPR in_batch "${index} % ${per_batch}")
    if(in_batch EQUAL 0 OR index EQUAL count)
      set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches/batch${batch}.cpp")
      # Written only when its content changes, so reconfiguring rebuilds nothing.
      file(CONFIGURE OUTPUT "${file}" CONTENT "// Generated: test sources of ${target} compiled as one unit.\n${content}" @ONLY)
      list(APPEND kept "${file}")
      set(content "")
      math(EXPR batch "${batch} + 1")
    endif()
  endforeach()
  set(${result} ${kept} PARENT_SCOPE)
endfunction()

# SEPARATE_SOURCES lists further sources compiled each on its own, outside the
# batches: for a file that cannot share a unit with the others (it defines a
# helper of the same name as another file does, say).
function(nexil_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;SEPARATE_SOURCES;LIBS" ${ARGN})
  set(sources ${ARG_SOURCES})
  if(NEXIL_BATCH_TEST_SOURCES)
    nexil_batch_test_sources(${name} sources ${ARG_SOURCES})
  endif()
  set(batched NO)
  if(NOT sources STREQUAL ARG_SOURCES)
    set(batched YES)
  endif()
  list(APPEND sources ${ARG_SEPARATE_SOURCES})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} nexil_options GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${NEXIL_TEST_CODE_OPTIONS})
  if(batched)
    # A fixture in a test file's anonymous namespace is right there; GCC warns
    # of it only because a batch includes the file like a header.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
