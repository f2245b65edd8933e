# nexil_add_gtest(<name> SOURCES <files...> LIBS <libraries...>)
# One GoogleTest executable, its cases discovered into CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

function(nexil_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} nexil_options GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
