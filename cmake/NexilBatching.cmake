include_guard(GLOBAL)
# Batched compilation: a target's C++ sources compiled a few files to one
# translation unit, so the headers those files share (the standard library's,
# GoogleTest's, the engine's own) cost their parse and instantiation once per
# batch instead of once per file.
#
# A batch file includes each of its sources by the source's path from the
# tree's root (found through the project's include directory, which every
# target has through nexil_options). Relative paths keep a batch file the same
# in every clone of the tree, so the compiler cache hits it from any folder;
# the compiler's dependency files list the included sources, so editing one
# rebuilds its batch only.
#
# Every file of a batch shares its file-scope names with the others: two files
# of one batch must not define the same helper, even in an anonymous namespace
# or as a static function (a clash is a compile error naming both), nor leave a
# macro or a using-directive the next file trips on. A file that cannot join
# goes to cmake/batch-exclusions.txt with the reason, and compiles on its own.

# Paths are taken from NEXIL_TREE_ROOT: the project's source folder, or the
# tree's root for a project of its own inside the tree (the fuzz build).
if(NOT DEFINED NEXIL_TREE_ROOT)
  set(NEXIL_TREE_ROOT "${PROJECT_SOURCE_DIR}")
endif()

# nexil_batch_sources(<target> <size> <folder> <label> <result variable> <sources...>)
# Sets the result to the sources with the target's C++ files of the source tree
# replaced by batch files under <folder>, each including up to <size> of them
# and saying in its first line that it holds the <label> of the target;
# sources that are not the tree's .cpp files (generated ones, generator
# expressions, C files, objects) stay as they are, ahead of the batches. Paths
# are taken relative to the calling directory, as add_executable takes them.
function(nexil_batch_sources target size folder label result)
  nexil_batch_sources_in("${CMAKE_CURRENT_SOURCE_DIR}" ${target} ${size} "${folder}" "${label}" batched_sources ${ARGN})
  set(${result} ${batched_sources} PARENT_SCOPE)
endfunction()

# As nexil_batch_sources, with relative paths taken from <base>.
function(nexil_batch_sources_in base target size folder label result)
  set(kept)
  set(batched)
  foreach(source IN LISTS ARGN)
    if(source MATCHES "\\$<")
      list(APPEND kept "${source}")
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${base}")
    file(RELATIVE_PATH relative "${NEXIL_TREE_ROOT}" "${path}")
    if(path MATCHES "\\.cpp$" AND EXISTS "${path}" AND NOT relative MATCHES "^\\.\\./"
       AND NOT relative IN_LIST NEXIL_BATCH_EXCLUDED)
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
  math(EXPR batches "(${count} + ${size} - 1) / ${size}")
  math(EXPR per_batch "(${count} + ${batches} - 1) / ${batches}")
  set(index 0)
  set(batch 0)
  set(content "")
  foreach(relative IN LISTS batched)
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR index "${index} + 1")
    math(EXPR in_batch "${index} % ${per_batch}")
    if(in_batch EQUAL 0 OR index EQUAL count)
      set(file "${folder}/batch${batch}.cpp")
      # Written only when its content changes, so reconfiguring rebuilds nothing.
      file(CONFIGURE OUTPUT "${file}" CONTENT "// Generated: ${label} of ${target} compiled as one unit.\n${content}" @ONLY)
      list(APPEND kept "${file}")
      set(content "")
      math(EXPR batch "${batch} + 1")
    endif()
  endforeach()
  set(${result} ${kept} PARENT_SCOPE)
endfunction()

# The files that compile on their own: "path | reason" rows of
# cmake/batch-exclusions.txt, the path from the tree's root.
set(NEXIL_BATCH_EXCLUDED "")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${CMAKE_CURRENT_LIST_DIR}/batch-exclusions.txt")
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/batch-exclusions.txt" nexil_batch_rows)
foreach(row IN LISTS nexil_batch_rows)
  string(REGEX REPLACE "#.*" "" row "${row}")
  if(row MATCHES "^[ \t]*([^ \t|]+)[ \t]*\\|")
    list(APPEND NEXIL_BATCH_EXCLUDED "${CMAKE_MATCH_1}")
  endif()
endforeach()
unset(nexil_batch_rows)

option(NEXIL_BATCH_ENGINE_SOURCES "Compile each engine library's sources in batches of NEXIL_ENGINE_BATCH_SIZE files" ON)
set(NEXIL_ENGINE_BATCH_SIZE 8 CACHE STRING "Engine library sources per translation unit when NEXIL_BATCH_ENGINE_SOURCES is on")

# nexil_batch_engine_libraries(<folder>...)
# Batches the sources of every static library defined under the given folders
# of the tree (and their subfolders). A source with compile options,
# definitions or include directories of its own keeps its own unit, as those
# would not reach it inside a batch. Call it once, after every library is
# defined and after anything that reads the libraries' sources.
function(nexil_batch_engine_libraries)
  if(NOT NEXIL_BATCH_ENGINE_SOURCES)
    return()
  endif()
  set(targets "")
  nexil_batch_collect_targets("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(NOT type STREQUAL "STATIC_LIBRARY" OR imported)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH relative_folder "${NEXIL_TREE_ROOT}" "${folder}")
    set(wanted NO)
    foreach(top IN LISTS ARGN)
      if(relative_folder STREQUAL top OR relative_folder MATCHES "^${top}/")
        set(wanted YES)
      endif()
    endforeach()
    if(NOT sources OR NOT wanted)
      continue()
    endif()
    set(own "")
    set(pooled "")
    foreach(source IN LISTS sources)
      set(special "")
      if(NOT source MATCHES "\\$<")
        foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
          get_property(value SOURCE "${source}" DIRECTORY "${folder}" PROPERTY ${property})
          if(value)
            set(special YES)
          endif()
        endforeach()
      endif()
      if(special)
        list(APPEND own "${source}")
      else()
        list(APPEND pooled "${source}")
      endif()
    endforeach()
    nexil_batch_sources_in("${folder}" ${target} ${NEXIL_ENGINE_BATCH_SIZE}
                           "${CMAKE_BINARY_DIR}/batches/${target}" "sources" result ${pooled})
    if(NOT result STREQUAL pooled)
      set_property(TARGET ${target} PROPERTY SOURCES ${result} ${own})
      # A class in a source's anonymous namespace is right there; GCC warns
      # of it only because the batch includes the source like a header.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endforeach()
endfunction()

function(nexil_batch_collect_targets directory result)
  get_property(here DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(below DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  set(all ${${result}} ${here})
  foreach(sub IN LISTS below)
    nexil_batch_collect_targets("${sub}" all)
  endforeach()
  set(${result} ${all} PARENT_SCOPE)
endfunction()
