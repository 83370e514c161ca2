# qel_script_run(<what> <command> [<arg>...]): for check scripts run with
# cmake -P. Runs the command; when it fails, stops the script with `what`,
# its exit code and its output. Its standard output is left in `run_out`.
function(qel_script_run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc
    OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(run_out "${out}" PARENT_SCOPE)
endfunction()
