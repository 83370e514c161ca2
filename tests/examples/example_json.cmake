# The example module as an author outside the tree has it: install the
# package to a scratch prefix, build examples/modules/json/ against that
# install only (its own CMakeLists, find_package(qelcore)), and run its own
# tests, which use the installed testing kit and load the built json.so
# through the installed module host (a real tree under the display the
# suite runs with, Xvfb headless).
#
# Included by tests/CMakeLists.txt, this file registers the check; run as a
# script (cmake -D... -P example_json.cmake) it is the check.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  if(EXISTS ${PROJECT_SOURCE_DIR}/examples/modules/json/CMakeLists.txt)
    add_test(NAME example_json_module
      COMMAND ${CMAKE_COMMAND}
        -DBUILD_DIR=${PROJECT_BINARY_DIR}
        -DMODULE_DIR=${PROJECT_SOURCE_DIR}/examples/modules/json
        -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/example_json_module
        -DCONFIG=$<CONFIG>
        "-DGENERATOR=${CMAKE_GENERATOR}"
        -DCXX=${CMAKE_CXX_COMPILER}
        "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}"
        "-DLINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
        -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(example_json_module PROPERTIES LABELS gui)
  endif()
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../support/script_run.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/installed)
if(CONFIG)
  set(config_arg --config ${CONFIG})
  set(ctest_config -C ${CONFIG})
endif()
qel_script_run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  ${config_arg})
set(build ${WORK_DIR}/build)
qel_script_run("configuring the example module" ${CMAKE_COMMAND} -S ${MODULE_DIR}
  -B ${build} -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_CXX_COMPILER=${CXX}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
  "-DCMAKE_SHARED_LINKER_FLAGS=${LINKER_FLAGS}"
  "-DCMAKE_MODULE_LINKER_FLAGS=${LINKER_FLAGS}")
qel_script_run("building the example module" ${CMAKE_COMMAND} --build ${build}
  ${config_arg})
qel_script_run("the example module's tests" ${CMAKE_CTEST_COMMAND} --test-dir ${build}
  ${ctest_config} --output-on-failure)
