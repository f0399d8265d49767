# Whatever builds the program brings the files it reads at run time, and installing ships them:
# the program's build inputs name them (Ninja builds), and `cmake --install` into an empty prefix puts
# them beside the installed program. Run as `cmake -DBUILD=<build folder> -DPREFIX=<scratch> -P`.
set(runtime_files
  "Sections.mvs"
  "Configurations/Template Machines/Standard 89.tmcfgx"
  "Configurations/Tool Actions/Standard.tax"
  "Manuals/Plandry Configurations - Quick Start Guide.pdf"
  "ScriptsX/Wall.vbs"
  "ReleaseLog/ReleaseLog.html"
  "Excel Templates/Sample.xlsx")
set(failures "")

find_program(ninja ninja)
if(EXISTS "${BUILD}/build.ninja" AND ninja)
  execute_process(COMMAND ${ninja} -C ${BUILD} -t inputs Morvanta OUTPUT_VARIABLE inputs RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(APPEND failures "ninja -t inputs Morvanta failed\n")
  endif()
  foreach(f IN LISTS runtime_files)
    string(FIND "${inputs}" "bin/${f}" at)
    if(at EQUAL -1)
      string(APPEND failures "building Morvanta does not make bin/${f}\n")
    endif()
  endforeach()
endif()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  string(APPEND failures "cmake --install failed\n")
endif()
foreach(f IN LISTS runtime_files)
  if(NOT EXISTS "${PREFIX}/bin/${f}")
    string(APPEND failures "cmake --install does not ship bin/${f}\n")
  endif()
endforeach()
if(NOT EXISTS "${PREFIX}/bin/Morvanta")
  string(APPEND failures "cmake --install does not ship the program\n")
endif()
file(REMOVE_RECURSE ${PREFIX})

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
