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

# qel_script_build_module(<prefix> <build dir> [<cmake arg>...]): installs
# the suite's build (BUILD_DIR, CONFIG) into <prefix>, then configures and
# builds the module of MODULE_DIR into <build dir> against that install
# alone, with the suite's generator, compiler and flags (GENERATOR, CXX,
# CXX_FLAGS, LINKER_FLAGS), as an author outside the tree would.
function(qel_script_build_module prefix build)
  if(CONFIG)
    set(config_arg --config ${CONFIG})
  endif()
  qel_script_run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    ${config_arg})
  qel_script_run("configuring the module" ${CMAKE_COMMAND} -S ${MODULE_DIR}
    -B ${build} -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_CXX_COMPILER=${CXX}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
    "-DCMAKE_SHARED_LINKER_FLAGS=${LINKER_FLAGS}"
    "-DCMAKE_MODULE_LINKER_FLAGS=${LINKER_FLAGS}" ${ARGN})
  qel_script_run("building the module" ${CMAKE_COMMAND} --build ${build} ${config_arg})
endfunction()
