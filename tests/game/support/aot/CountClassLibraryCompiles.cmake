# The build file holds exactly one full ahead-of-time compile of the class
# library (mscorlib.dll): a second one would compile the same assembly again,
# the longest step of the test build. The statically linked compiles of the
# script bridge's own test ("--aot=full,static") are another kind and are not
# counted.
if(NOT EXISTS "${BUILD_FILE}")
  message(FATAL_ERROR "No build file at ${BUILD_FILE} (the count reads a Ninja build)")
endif()
file(STRINGS "${BUILD_FILE}" lines REGEX "--aot=full [^ ]*mscorlib\\.dll")
set(compiles 0)
foreach(line IN LISTS lines)
  string(REGEX MATCHALL "--aot=full [^ ]*mscorlib\\.dll" found "${line}")
  list(LENGTH found count)
  math(EXPR compiles "${compiles} + ${count}")
endforeach()
message("Full ahead-of-time compiles of the class library: ${compiles}")
if(NOT compiles EQUAL 1)
  message(FATAL_ERROR "The class library is compiled fully ahead of time ${compiles} times, not once")
endif()
