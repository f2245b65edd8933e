# Managed code: the embedded Mono runtime, C# assemblies compiled with mcs, and
# NUnit runs wrapped as CTest tests.
#
# Every assembly is written to NEXIL_MANAGED_OUTPUT_DIR, so that assemblies
# find the ones they reference beside them, as they do in the player's
# Managed folder.

include_guard(GLOBAL)

find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::MONO)
  pkg_check_modules(MONO REQUIRED IMPORTED_TARGET GLOBAL mono-2)
endif()

find_program(NEXIL_MCS mcs REQUIRED)
set(NEXIL_MANAGED_OUTPUT_DIR "${CMAKE_BINARY_DIR}/Managed" CACHE INTERNAL "Folder of the built managed assemblies")
set(NEXIL_MANAGED_TEST_SUPPORT_SOURCES "${PROJECT_SOURCE_DIR}/tests/support/managed/Scenarios/Journal.cs"
    "${PROJECT_SOURCE_DIR}/tests/support/managed/Scenarios/Probe.cs"
    "${PROJECT_SOURCE_DIR}/tests/support/managed/Scenarios/TestRandom.cs"
    CACHE INTERNAL "Scenario helpers compiled into each test scenario assembly")

# nexil_add_managed_assembly(<target>
#   OUTPUT <file name, e.g. NexilEngine.dll>
#   SOURCES <.cs files...>
#   [REFERENCES <managed targets or assembly paths...>]
#   [TEST_SUPPORT] [UNSAFE])
# Builds an optimised library assembly (with .mdb debug symbols) as part of "all". It is
# rebuilt when a source or a referenced assembly changes. The target's
# NEXIL_ASSEMBLY_FILE property holds the assembly's path. TEST_SUPPORT compiles
# the scenario helpers the native tests read (Journal, Probe) and the test
# hooks' managed side (TestRandom) into the assembly. UNSAFE allows pointer
# code (the engine assembly reads a few native fields directly).
function(nexil_add_managed_assembly target)
  cmake_parse_arguments(ARG "TEST_SUPPORT;UNSAFE" "OUTPUT" "SOURCES;REFERENCES" ${ARGN})
  if(NOT ARG_OUTPUT OR NOT ARG_SOURCES)
    message(FATAL_ERROR "nexil_add_managed_assembly(${target}): OUTPUT and SOURCES are required")
  endif()
  if(ARG_TEST_SUPPORT)
    list(APPEND ARG_SOURCES ${NEXIL_MANAGED_TEST_SUPPORT_SOURCES})
  endif()

  set(output "${NEXIL_MANAGED_OUTPUT_DIR}/${ARG_OUTPUT}")
  set(sources)
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sources "${path}")
  endforeach()

  set(reference_flags)
  set(reference_files)
  set(reference_targets)
  foreach(reference IN LISTS ARG_REFERENCES)
    if(TARGET ${reference})
      get_target_property(file ${reference} NEXIL_ASSEMBLY_FILE)
      if(NOT file)
        message(FATAL_ERROR "nexil_add_managed_assembly(${target}): ${reference} is not a managed assembly target")
      endif()
      list(APPEND reference_targets ${reference})
      list(APPEND reference_files "${file}")
    else()
      set(file "${reference}")
      if(IS_ABSOLUTE "${file}")
        list(APPEND reference_files "${file}")
      endif()
    endif()
    list(APPEND reference_flags "-r:${file}")
  endforeach()

  set(warning_flags -warn:4)
  if(NEXIL_WERROR)
    list(APPEND warning_flags -warnaserror)
  endif()
  # Optimised IL: without it mcs emits the plain translation of every
  # statement, and small methods grow past the size the runtime's inliner
  # takes. The .mdb symbols still map traces to lines.
  set(code_flags -optimize+)
  if(ARG_UNSAFE)
    list(APPEND code_flags -unsafe)
  endif()

  add_custom_command(
    OUTPUT "${output}"
    BYPRODUCTS "${output}.mdb"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${NEXIL_MANAGED_OUTPUT_DIR}"
    COMMAND "${NEXIL_MCS}" -nologo -target:library -debug ${warning_flags} ${code_flags} "-out:${output}" ${reference_flags}
            ${sources}
    DEPENDS ${sources} ${reference_files} ${reference_targets}
    COMMENT "Compiling managed assembly ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
  set_target_properties(${target} PROPERTIES NEXIL_ASSEMBLY_FILE "${output}")
  if(reference_targets)
    add_dependencies(${target} ${reference_targets})
  endif()
endfunction()

# The NUnit 2.6 console runner and framework.
find_file(NEXIL_NUNIT_CONSOLE nunit-console.exe PATHS /usr/lib/nunit NO_DEFAULT_PATH)
find_file(NEXIL_NUNIT_FRAMEWORK nunit.framework.dll PATHS /usr/lib/cli/nunit.framework-2.6.3 NO_DEFAULT_PATH)
find_program(NEXIL_MONO mono)
set(NEXIL_NUNIT_RUN_SCRIPT "${PROJECT_SOURCE_DIR}/tests/support/managed/RunNUnitTests.cmake"
    CACHE INTERNAL "Script that runs one NUnit assembly as a test")

# nexil_add_nunit_test(<test name> ASSEMBLY <managed target> [HOST <executable target>])
# One CTest test that runs every NUnit test of the assembly: under the plain
# console runner, or inside HOST (which registers the engine's internal calls
# and runs the console runner in-process). The test fails when the runner
# fails, reports a failure or error, or runs no test.
function(nexil_add_nunit_test name)
  cmake_parse_arguments(ARG "" "ASSEMBLY;HOST" "" ${ARGN})
  if(NOT NEXIL_NUNIT_CONSOLE OR NOT NEXIL_MONO)
    message(FATAL_ERROR "nexil_add_nunit_test(${name}): nunit-console.exe or mono not found (install nunit-console)")
  endif()
  get_target_property(assembly ${ARG_ASSEMBLY} NEXIL_ASSEMBLY_FILE)
  if(ARG_HOST)
    set(runner "$<TARGET_FILE:${ARG_HOST}>")
    set(runner_options "")
  else()
    set(runner "${NEXIL_MONO}")
    # File and line numbers in the traces of failing tests.
    set(runner_options "--debug")
  endif()
  set(result "${CMAKE_CURRENT_BINARY_DIR}/${name}.TestResult.xml")
  add_test(NAME ${name}
           COMMAND "${CMAKE_COMMAND}" "-DRUNNER=${runner}" "-DRUNNER_OPTIONS=${runner_options}"
                   "-DCONSOLE=${NEXIL_NUNIT_CONSOLE}"
                   "-DASSEMBLY=${assembly}" "-DRESULT=${result}" -P "${NEXIL_NUNIT_RUN_SCRIPT}")
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(ARG_HOST)
    # The managed runtime keeps a few blocks until exit; sanitizer builds of the host would report them.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
                         "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/managed/mono.lsan.supp")
  endif()
endfunction()

# nexil_add_managed_benchmark(<name> SOURCES <.cpp and .cs files...> LIBS <libraries...>
#   [REFERENCES <further managed targets or assemblies...>])
# A benchmark executable (nexil_add_benchmark) whose C# sources are compiled
# into <name>.dll against NexilEngine.dll (and the further references). The
# executable embeds the managed runtime itself; NEXIL_BENCHMARK_ASSEMBLY names
# the assembly to load.
function(nexil_add_managed_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;REFERENCES" ${ARGN})
  set(native_sources)
  set(managed_sources)
  foreach(source IN LISTS ARG_SOURCES)
    if(source MATCHES "\\.cs$")
      list(APPEND managed_sources "${source}")
    else()
      list(APPEND native_sources "${source}")
    endif()
  endforeach()
  nexil_add_managed_assembly(${name}_managed OUTPUT ${name}.dll SOURCES ${managed_sources}
                             REFERENCES NexilEngine ${ARG_REFERENCES})
  nexil_add_benchmark(${name} SOURCES ${native_sources} LIBS ${ARG_LIBS} PkgConfig::MONO)
  add_dependencies(${name} ${name}_managed)
  get_target_property(assembly ${name}_managed NEXIL_ASSEMBLY_FILE)
  target_compile_definitions(${name} PRIVATE "NEXIL_BENCHMARK_ASSEMBLY=\"${assembly}\"")
endfunction()
