# Installing ships the files the program reads at run time: `cmake --install` of a whole build into an
# empty prefix puts them beside the installed program. Run as `cmake -DBUILD=<build folder> -DPREFIX=<scratch> -P`.
set(runtime_files
  "Sections.mvs"
  "Configurations/Template Machines/Standard 89.tmcfgx"
  "Configurations/Tool Actions/Standard.tax"
  "Manuals/Plandry Configurations - Quick Start Guide.pdf"
  "ScriptsX/Wall.vbs"
  "ReleaseLog/ReleaseLog.html"
  "Excel Templates/Sample.xlsx")
set(failures "")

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
