# The smoke test of a CAD-host module: cadhost loads it with an empty script. The module frame
# refuses the load when any command of the table does not register (exit code 2), and the test
# build's leak checker fails the run when unloading leaves anything behind.
# Arguments: -DCADHOST=<program> -DMODULE=<module> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/empty.scr "")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${WORK}/config XDG_DATA_HOME=${WORK}/data
          ${CADHOST} --load ${MODULE} --script ${WORK}/empty.scr --log ${WORK}/log.txt --quiet --root ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(READ ${WORK}/log.txt log)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cadhost could not load ${MODULE} cleanly (exit ${result}):\n${output}\n${log}")
endif()
message(STATUS "${log}")
