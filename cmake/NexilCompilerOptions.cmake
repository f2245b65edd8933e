# Compiler settings shared by every target of the project.

find_program(NEXIL_CCACHE ccache)
if(NEXIL_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${NEXIL_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${NEXIL_CCACHE}")
endif()

# Every target links this interface library for warnings and definitions.
add_library(nexil_options INTERFACE)
target_include_directories(nexil_options INTERFACE "${PROJECT_SOURCE_DIR}")
target_compile_options(nexil_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Wformat=2
  # Float results must match the engine's reference formulas operation by operation.
  -ffp-contract=off)
if(NEXIL_WERROR)
  target_compile_options(nexil_options INTERFACE -Werror)
endif()
if(NEXIL_SYSTEM_MALLOC)
  target_compile_definitions(nexil_options INTERFACE NEXIL_SYSTEM_MALLOC=1)
endif()

set(CMAKE_CXX_FLAGS_ASAN "-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
    CACHE STRING "Flags for the Asan build type" FORCE)
set(CMAKE_C_FLAGS_ASAN "${CMAKE_CXX_FLAGS_ASAN}" CACHE STRING "Flags for the Asan build type" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_ASAN "-fsanitize=address,undefined" CACHE STRING "Linker flags for the Asan build type" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_ASAN "-fsanitize=address,undefined" CACHE STRING "Linker flags for the Asan build type" FORCE)

set(CMAKE_CXX_FLAGS_TSAN "-O1 -g -fno-omit-frame-pointer -fsanitize=thread"
    CACHE STRING "Flags for the Tsan build type" FORCE)
set(CMAKE_C_FLAGS_TSAN "${CMAKE_CXX_FLAGS_TSAN}" CACHE STRING "Flags for the Tsan build type" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_TSAN "-fsanitize=thread" CACHE STRING "Linker flags for the Tsan build type" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_TSAN "-fsanitize=thread" CACHE STRING "Linker flags for the Tsan build type" FORCE)

set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
