# Build helpers shared by every folder. Every CMakeLists.txt of the tree uses them, so that a library,
# a test and a CAD-host module are each added one way:
#   mv_library(<name> ...)      a library of the folder's sources
#   mv_add_sources(<target>)    a subfolder whose sources belong to its parent's library
#   mv_test(<name> ...)         a GoogleTest program, labelled with its folder
#   mv_cad_module(<name> ...)   a CAD-host module that cadhost loads, with its smoke test
#   mv_module_area(<module> <area> ...)  an area of a module: a PIC static library its tests link
#   mv_module_host_test(<name> ...)      an end-to-end test of a module run by cadhost
#   mv_plugin(<name> ...)       a plug-in of the detailing application ("<name>.mvl")
# Sources are never listed: every .cpp file of a folder belongs to the folder's target, less the
# files an EXCLUDE pattern names (programs' mains, files of a second target).

# Build speed (see docs/ARCHITECTURE.md, "Build"): libraries and test programs compile as unity
# units of MV_UNITY_BATCH sources, and libraries reuse one precompiled header, in the
# folders in MV_SPEED_FOLDERS (and their subfolders): every top folder of the tree.
option(MV_UNITY "Unity builds of libraries and test programs" ON)
set(MV_UNITY_BATCH 8 CACHE STRING "Sources per unity unit")
option(MV_PCH "Precompiled headers for the libraries" ON)
set(MV_SPEED_FOLDERS Libs platform application plugins cad_modules section_calculator DXFViewer)
# A build of fewer of them, to measure what one folder's unity build saves:
# scripts/build-cost -D "MV_SPEED_FOLDERS_ONLY=Libs;platform/gui" <targets>
if(DEFINED MV_SPEED_FOLDERS_ONLY)
  set(MV_SPEED_FOLDERS ${MV_SPEED_FOLDERS_ONLY})
endif()

# The standard headers most units include; every precompiled header starts with them.
set(MV_PCH_STD <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
    <fstream> <functional> <map> <memory> <optional> <set> <sstream> <stdexcept> <string>
    <string_view> <vector>)

# mv_pch_hub(<name> <top-folder> headers...)
# A target that only compiles the precompiled header <name>; targets of the same compile options
# reuse it (mv_reuse_pch). Its include path is the top folder the headers are spelled from.
function(mv_pch_hub name top)
  if(NOT MV_PCH)
    return()
  endif()
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_hub.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/${top})
  target_compile_options(${name} PRIVATE -Winvalid-pch)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# Makes <target> reuse the precompiled header of hub <hub>, and unity-builds it when UNITY is given.
function(mv_speed_up target hub)
  cmake_parse_arguments(S "UNITY" "" "" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(chosen OFF)
  foreach(folder ${MV_SPEED_FOLDERS})
    if(rel STREQUAL folder OR rel MATCHES "^${folder}/")
      set(chosen ON)
    endif()
  endforeach()
  if(NOT chosen)
    return()
  endif()
  if(MV_PCH AND TARGET ${hub})
    target_precompile_headers(${target} REUSE_FROM ${hub})
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
  if(MV_UNITY AND S_UNITY)
    # The units are written once every folder has added its sources (mv_add_sources comes later).
    # (A deferred call reads its variables when it runs: the name goes in as text.)
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL mv_write_unity [[${target}]])")
    # In a unity unit every source is an included file, and GCC then warns of each test fixture
    # kept in an anonymous namespace, a warning meant for headers.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Writes <target>'s unity units: its C++ sources in batches of MV_UNITY_BATCH, each included by a
# path relative to the unit. CMake's own units include sources by absolute path, so two clones of
# the tree (or a clone and a worktree) never share a compiler-cache entry; these units read the
# same in every clone that keeps its build folder inside the tree. A unit is rewritten only when
# its text changes, so reconfiguring rebuilds nothing. The sources a unit includes leave the
# target's list (a property of the source would reach every target of the folder that lists it,
# a test's support file among them).
function(mv_write_unity target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(src_dir ${target} SOURCE_DIR)
  get_target_property(bin_dir ${target} BINARY_DIR)
  set(unity_dir ${bin_dir}/${target}.unity)
  set(text "")
  set(count 0)
  set(index 0)
  set(units "")
  set(kept "")
  list(LENGTH sources total)
  set(seen 0)
  foreach(source ${sources})
    math(EXPR seen "${seen} + 1")
    set(included OFF)
    if(source MATCHES "\\.(cpp|cc|cxx)$")
      if(IS_ABSOLUTE ${source})
        set(path ${source})
      else()
        set(path ${src_dir}/${source})
      endif()
      # A source with options of its own compiles alone, as in CMake's own unity builds.
      set(alone OFF)
      foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS
                       INCLUDE_DIRECTORIES)
        get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
        if(value)
          set(alone ON)
          if(property MATCHES "^COMPILE_(OPTIONS|FLAGS)$")
            # A precompiled header made with other options (another -O) crashes GCC 12.
            set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
          endif()
        endif()
      endforeach()
      if(NOT alone)
        file(RELATIVE_PATH rel ${unity_dir} ${path})
        string(APPEND text "#include \"${rel}\"\n")
        set(included ON)
        math(EXPR count "${count} + 1")
      endif()
    endif()
    if(NOT included)
      # Kept as a path from the root, since the list is set from the top folder.
      if(NOT source MATCHES "^\\$<" AND NOT IS_ABSOLUTE ${source})
        set(source ${src_dir}/${source})
      endif()
      list(APPEND kept ${source})
    endif()
    if(count GREATER 0 AND (count EQUAL MV_UNITY_BATCH OR seen EQUAL total))
      set(unit ${unity_dir}/unity_${index}.cxx)
      set(old "")
      if(EXISTS ${unit})
        file(READ ${unit} old)
      endif()
      if(NOT old STREQUAL text)
        file(WRITE ${unit} "${text}")
      endif()
      list(APPEND units ${unit})
      math(EXPR index "${index} + 1")
      set(text "")
      set(count 0)
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${units})
endfunction()

# Adds each direct subfolder that has a CMakeLists.txt, in name order, except tests/.
function(mv_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(NOT child STREQUAL "tests" AND IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# The targets of folder <dir> and of every folder below it.
function(mv_all_targets out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    mv_all_targets(sub_targets ${sub})
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# Benchmarks (the programs of the bench/ folders and cadhost_benchmark) are built by scripts/bench
# by name in its release tree. A test tree leaves them out of its default build (scripts/test builds
# everything): no test runs them, and one of them alone compiles CGAL.
function(mv_leave_benchmarks_out dir)
  mv_all_targets(targets ${dir})
  foreach(t ${targets})
    get_target_property(source_dir ${t} SOURCE_DIR)
    if(source_dir MATCHES "/bench$" OR t STREQUAL "cadhost_benchmark")
      set_target_properties(${t} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
endfunction()

# The CTest labels of the current folder: its top folder and the folder itself
# (a tests/ folder counts as the folder that holds it).
function(mv_folder_labels out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/tests$" "" rel "${rel}")
  string(REGEX REPLACE "/.*$" "" top "${rel}")
  set(labels ${top})
  if(NOT rel STREQUAL top)
    list(APPEND labels ${rel})
  endif()
  set(${out} "${labels}" PARENT_SCOPE)
endfunction()

# The environment of every test: Qt offscreen, the Python start-up of the tests' checkers
# (cmake/test_python/sitecustomize.py), and the checker server those checkers run through
# (cmake/python_starter.c, cmake/test_python/checker_server.py; the fixture "python_checkers").
set(MV_PYTHON_SERVER "${CMAKE_BINARY_DIR}/python-checkers.sock")
set(MV_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen" "PYTHONPATH=${PROJECT_SOURCE_DIR}/cmake/test_python"
    "MV_PYTHON_SERVER=${MV_PYTHON_SERVER}" "MV_PYTHON_STARTER=${CMAKE_BINARY_DIR}/test-tools/mv_python")

# mv_test(<name> SOURCES ... LIBS ... [LABELS extra...] [TIMEOUT s] [SHARDS n] [RESOURCE_LOCK name])
# A GoogleTest executable, run whole as the ctest test <name> and labelled with its folder. Its tests
# run in the folder's tests/ directory, with Qt offscreen. One process per program rather than per
# test: a sanitizer program spends 20-80 ms starting and ending (ASan registers some 350,000 globals,
# the leak check scans them at exit), which, paid per test, was half the suite's CPU time. One test
# alone: GTEST_FILTER=Suite.Test scripts/test -R <name>.
# TIMEOUT (300 s unless told) is the whole program's, or each shard's.
# SHARDS n: a program whose tests together run long (whole houses built and analysed under the
# sanitizers) runs as n ctest tests <name>.1of<n> .. <name>.<n>of<n>, each GoogleTest's shard of its
# tests (GTEST_TOTAL_SHARDS / GTEST_SHARD_INDEX), so no one ctest test holds a core for most of the
# suite's time and each shard's limit leaves room on a loaded machine.
# RESOURCE_LOCK: programs that hold something every program shares (a folder beside the programs)
# while they run; ctest runs no two tests of that name at once, rather than starting tests that
# would only wait for the holder and keep others from the cores.
function(mv_test name)
  if(NOT MV_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT;SHARDS;RESOURCE_LOCK" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # mv_test_temp_folder (cmake/TestTempFolder.cpp): each test program's own TMPDIR and per-user folders.
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main mv_test_temp_folder)
  # Test programs compile without optimisation: they are most of the build and run briefly; the
  # libraries under test keep theirs. GoogleTest's headers come precompiled.
  target_compile_options(${name} PRIVATE -O0 -Winvalid-pch)
  mv_top_root(top_root)
  target_include_directories(${name} PRIVATE ${top_root})
  # (Not for programs that take Qt's own compile options: Qt asks for -fPIC.)
  set(uses_qt_directly "${T_LIBS}")
  list(FILTER uses_qt_directly INCLUDE REGEX "^Qt6::")
  if(NOT uses_qt_directly)
    mv_speed_up(${name} mv_gtest_pch UNITY)
  else()
    mv_speed_up(${name} "" UNITY)
  endif()
  target_compile_definitions(${name} PRIVATE
    MV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    MV_BINARY_DIR="${CMAKE_BINARY_DIR}"
    MV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  mv_folder_labels(labels)
  list(APPEND labels ${T_LABELS})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  set(test_names "")
  if(T_SHARDS EQUAL 1)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${MV_TEST_ENVIRONMENT}")
    list(APPEND test_names ${name})
  else()
    math(EXPR last "${T_SHARDS} - 1")
    foreach(index RANGE ${last})
      math(EXPR shown "${index} + 1")
      set(shard ${name}.${shown}of${T_SHARDS})
      add_test(NAME ${shard} COMMAND ${name})
      set(environment ${MV_TEST_ENVIRONMENT} GTEST_TOTAL_SHARDS=${T_SHARDS} GTEST_SHARD_INDEX=${index})
      set_tests_properties(${shard} PROPERTIES ENVIRONMENT "${environment}")
      list(APPEND test_names ${shard})
    endforeach()
  endif()
  set_tests_properties(${test_names} PROPERTIES WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    TIMEOUT ${T_TIMEOUT} LABELS "${labels}" FIXTURES_REQUIRED python_checkers)
  if(T_RESOURCE_LOCK)
    set_tests_properties(${test_names} PROPERTIES RESOURCE_LOCK ${T_RESOURCE_LOCK})
  endif()
endfunction()

# The folder that includes are spelled from: the top folder (Libs, platform, application, ...) of the
# current source folder. "Plotwell/Entities.h" is found from Libs/, "host/sds.h" from platform/.
function(mv_top_root out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*$" "" top "${rel}")
  set(${out} "${PROJECT_SOURCE_DIR}/${top}" PARENT_SCOPE)
endfunction()

# The .cpp files of the current folder, less those whose path matches EXCLUDE (a regular expression).
function(mv_folder_sources out exclude)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(exclude)
    list(FILTER sources EXCLUDE REGEX "${exclude}")
  endif()
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()

# mv_library(<name> [STATIC|SHARED|OBJECT] [EXCLUDE regex] [DEPS ...] [PRIVATE_DEPS ...])
# A library of every .cpp file of the current folder (STATIC unless told). Its users include its
# headers by the path from its top folder. Then the folder's subfolders with a CMakeLists.txt and
# its tests/ folder are added.
function(mv_library name)
  cmake_parse_arguments(L "STATIC;SHARED;OBJECT" "EXCLUDE" "DEPS;PRIVATE_DEPS" ${ARGN})
  set(kind STATIC)
  if(L_SHARED)
    set(kind SHARED)
  elseif(L_OBJECT)
    set(kind OBJECT)
  endif()
  mv_folder_sources(sources "${L_EXCLUDE}")
  add_library(${name} ${kind} ${sources})
  mv_top_root(top_root)
  target_include_directories(${name} PUBLIC ${top_root})
  mv_speed_up(${name} mv_lib_pch UNITY)
  if(L_DEPS)
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  endif()
  if(L_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${L_PRIVATE_DEPS})
  endif()
  # GCC 12 reports std::string concatenations in optimised builds as overlapping copies
  # (GCC bug 105651, a false positive fixed in GCC 13).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${name} PRIVATE -Wno-restrict)
  endif()
  mv_add_subfolders()
  mv_add_tests_folder()
endfunction()

# A subfolder whose .cpp files (less EXCLUDE) belong to the library <target> of a parent folder.
function(mv_add_sources target)
  cmake_parse_arguments(S "" "EXCLUDE" "" ${ARGN})
  mv_folder_sources(sources "${S_EXCLUDE}")
  target_sources(${target} PRIVATE ${sources})
  mv_add_subfolders()
  mv_add_tests_folder()
endfunction()

function(mv_add_tests_folder)
  if(MV_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt)
    add_subdirectory(tests)
  endif()
endfunction()

# mv_cad_module(<name> [DEPS ...] [EXCLUDE regex])
# A CAD-host module: one shared library "<name>.so" that cadhost loads, built from every .cpp of the
# folder and of its subfolders that call mv_add_sources(<name>), with the module frame and the common
# helpers of cad_modules/common compiled in. A smoke test loads it in cadhost, checks that every
# command of its table registers and that unloading leaks nothing.
function(mv_cad_module name)
  cmake_parse_arguments(M "" "EXCLUDE" "DEPS" ${ARGN})
  mv_folder_sources(sources "${M_EXCLUDE}")
  add_library(${name} MODULE ${sources})
  set_target_properties(${name} PROPERTIES PREFIX "")
  mv_top_root(top_root)
  target_include_directories(${name} PRIVATE ${top_root})
  target_link_libraries(${name} PRIVATE cad_modules_common platform_host ${M_DEPS})
  mv_speed_up(${name} mv_lib_pch UNITY)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${name} PRIVATE -Wno-restrict)
  endif()
  if(MV_TESTS)
    mv_folder_labels(labels)
    add_test(NAME ${name}.smoke
      COMMAND ${CMAKE_COMMAND} -DCADHOST=$<TARGET_FILE:cadhost> -DMODULE=$<TARGET_FILE:${name}>
              -DWORK=${CMAKE_CURRENT_BINARY_DIR}/smoke -P ${PROJECT_SOURCE_DIR}/cmake/ModuleSmoke.cmake)
    set_tests_properties(${name}.smoke PROPERTIES LABELS "${labels}" TIMEOUT 120
      ENVIRONMENT "${MV_TEST_ENVIRONMENT}")
  endif()
  mv_add_subfolders()
  mv_add_tests_folder()
endfunction()

# mv_module_shipped(<module> <folder>)
# The files a module's first job starts from (the folder's shipped/), laid out as <folder>/ beside
# the module in the build and the installation; the module copies them into the user's folders.
function(mv_module_shipped module folder)
  file(GLOB_RECURSE files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/shipped CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/shipped/*)
  set(copies)
  foreach(f ${files})
    set(out ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${folder}/${f})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/shipped/${f} ${out}
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/shipped/${f})
    list(APPEND copies ${out})
  endforeach()
  add_custom_target(${module}_shipped DEPENDS ${copies})
  add_dependencies(${module} ${module}_shipped)
  install(DIRECTORY shipped/ DESTINATION bin/${folder})
endfunction()

# mv_plugin(<name> LIBS ...)
# A plug-in of the detailing application: "<name>.mvl", made of the folder's PluginEntry.cpp (the
# exported entry points) and the libraries named, which hold everything else (and which the tests
# link). Every symbol must be resolved inside the plug-in.
function(mv_plugin name)
  cmake_parse_arguments(P "" "" "LIBS" ${ARGN})
  add_library(${name} MODULE ${CMAKE_CURRENT_SOURCE_DIR}/PluginEntry.cpp)
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".mvl")
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
endfunction()

# mv_module_area(<module> <area> [EXCLUDE regex] [DEPS ...])
# An area of a CAD-host module with tests of its own: the PIC static library "<module>_<area>" of
# the folder's sources, which the module and the area's tests both link, so that no source
# compiles twice. It links no cad_modules_common: the module and each test program bring those
# objects once. The module names it: mv_cad_module(<module> DEPS <module>_<area> ...).
function(mv_module_area module area)
  cmake_parse_arguments(A "" "EXCLUDE" "DEPS" ${ARGN})
  set(args STATIC)
  if(A_EXCLUDE)
    list(APPEND args EXCLUDE "${A_EXCLUDE}")
  endif()
  if(A_DEPS)
    list(APPEND args DEPS ${A_DEPS})
  endif()
  mv_library(${module}_${area} ${args})
  set_target_properties(${module}_${area} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# mv_module_host_test(<name> SOURCES ... [MODULE <target>] [LOADS <MACRO>=<target>...] [LIBS ...]
#                     [LABELS ...] [TIMEOUT s] [SHARDS n])
# End to end: a GoogleTest program that runs cadhost with the module loaded, a script of answers
# and a DXF fixture, through the one runner of cad_modules/common/tests (cadhost_runner.h).
# MODULE_PATH and CADHOST_PATH name the module and the host; each LOADS entry (a stand-in or a
# probe module) is built first and its file named by the macro. The folder's data/ is
# MV_TEST_DATA_DIR.
function(mv_module_host_test name)
  if(NOT MV_TESTS)
    return()
  endif()
  cmake_parse_arguments(H "" "MODULE;TIMEOUT;SHARDS" "SOURCES;LOADS;LIBS;LABELS" ${ARGN})
  set(args SOURCES ${H_SOURCES} LIBS cad_modules_host_runner platform_host platform_system platform_testing ${H_LIBS})
  if(H_LABELS)
    list(APPEND args LABELS ${H_LABELS})
  endif()
  if(H_TIMEOUT)
    list(APPEND args TIMEOUT ${H_TIMEOUT})
  endif()
  if(H_SHARDS)
    list(APPEND args SHARDS ${H_SHARDS})
  endif()
  mv_test(${name} ${args})
  target_compile_definitions(${name} PRIVATE CADHOST_PATH="$<TARGET_FILE:cadhost>")
  add_dependencies(${name} cadhost)
  if(H_MODULE)
    target_compile_definitions(${name} PRIVATE MODULE_PATH="$<TARGET_FILE:${H_MODULE}>")
    add_dependencies(${name} ${H_MODULE})
  endif()
  foreach(load ${H_LOADS})
    string(REGEX REPLACE "=.*$" "" macro "${load}")
    string(REGEX REPLACE "^.*=" "" target "${load}")
    target_compile_definitions(${name} PRIVATE ${macro}="$<TARGET_FILE:${target}>")
    add_dependencies(${name} ${target})
  endforeach()
endfunction()
