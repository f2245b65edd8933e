# Compiler settings shared by every target of the project.

# The tree's root: the project's source folder, or, for a project of its own
# inside the tree (the fuzz build), the folder it names before including this.
if(NOT DEFINED NEXIL_TREE_ROOT)
  set(NEXIL_TREE_ROOT "${PROJECT_SOURCE_DIR}")
endif()

find_program(NEXIL_CCACHE ccache)
find_program(NEXIL_ENV env)
if(NEXIL_CCACHE AND NEXIL_ENV)
  # The cache's settings travel with the build, not the machine's ccache.conf:
  # paths are hashed relative to the source tree (and the working directory
  # not at all), so a fresh clone in another folder, as CI makes, hits what an
  # earlier build of the same sources stored.
  # The sloppiness lets the cache store units that use the tests' precompiled
  # header (ccache skips them otherwise); no source uses __DATE__ or __TIME__.
  set(NEXIL_CCACHE_LAUNCHER "${NEXIL_ENV}" "CCACHE_BASEDIR=${NEXIL_TREE_ROOT}" "CCACHE_NOHASHDIR=1"
      "CCACHE_SLOPPINESS=pch_defines,time_macros" "${NEXIL_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${NEXIL_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${NEXIL_CCACHE_LAUNCHER})
elseif(NEXIL_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${NEXIL_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${NEXIL_CCACHE}")
endif()

# Every compile, link and custom step runs through cmake/step-time.sh, which
# logs its CPU and wall time to the file NEXIL_STEP_LOG names when the build
# runs with it set (and does nothing else): .ci/run sums the log into its table
# of where a run's time goes. On by default where the configure sees
# NEXIL_STEP_LOG set, as .ci/run's configures do.
set(nexil_step_times_default OFF)
if(DEFINED ENV{NEXIL_STEP_LOG})
  set(nexil_step_times_default ON)
endif()
option(NEXIL_STEP_TIMES "Time each build step into the file NEXIL_STEP_LOG names" ${nexil_step_times_default})
if(NEXIL_STEP_TIMES)
  set(nexil_step_time "${CMAKE_CURRENT_LIST_DIR}/step-time.sh")
  set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "${nexil_step_time} compile")
  set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${nexil_step_time} link")
  set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${nexil_step_time} custom")
endif()

# LLD links the many test and benchmark executables, each carrying the debug
# information of the engine's static libraries, in a fraction of the time the
# default linker takes; the default linker stays where LLD is missing.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" NEXIL_LINKER_LLD)
if(NEXIL_LINKER_LLD)
  add_link_options(-fuse-ld=lld)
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

# Line tables only (-g1): the sanitizers' reports name every frame's file and
# line; full debug information adds nothing to them and a sixth to every
# executable of a tree that already holds some 26 GB of them.
set(CMAKE_CXX_FLAGS_ASAN "-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
    CACHE STRING "Flags for the Asan build type" FORCE)
set(CMAKE_C_FLAGS_ASAN "${CMAKE_CXX_FLAGS_ASAN}" CACHE STRING "Flags for the Asan build type" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_ASAN "-fsanitize=address,undefined" CACHE STRING "Linker flags for the Asan build type" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_ASAN "-fsanitize=address,undefined" CACHE STRING "Linker flags for the Asan build type" FORCE)

set(CMAKE_CXX_FLAGS_TSAN "-O1 -g -fno-omit-frame-pointer -fsanitize=thread"
    CACHE STRING "Flags for the Tsan build type" FORCE)
set(CMAKE_C_FLAGS_TSAN "${CMAKE_CXX_FLAGS_TSAN}" CACHE STRING "Flags for the Tsan build type" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_TSAN "-fsanitize=thread" CACHE STRING "Linker flags for the Tsan build type" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_TSAN "-fsanitize=thread" CACHE STRING "Linker flags for the Tsan build type" FORCE)

# Where the build type carries debug information, the engine's libraries keep
# line tables only (-g1): backtraces, profiles and sanitizer reports still name
# functions, files and lines, while the type and variable information only a
# debugger reads, about a seventh of an engine object's compile time and most
# of what every test executable links, is left out. NEXIL_FULL_DEBUG_INFO=ON
# restores the build type's full -g for a debugging session.
option(NEXIL_FULL_DEBUG_INFO "Full debug information (-g) for the engine's libraries" OFF)
if(NOT NEXIL_FULL_DEBUG_INFO AND CMAKE_BUILD_TYPE)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" nexil_options_build_type)
  if(" ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${nexil_options_build_type}} " MATCHES " -g ")
    target_compile_options(nexil_options INTERFACE -g1)
  endif()
endif()

set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
