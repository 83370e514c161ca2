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
if(CONFIG)
  set(ctest_config -C ${CONFIG})
endif()
set(build ${WORK_DIR}/build)
qel_script_build_module(${WORK_DIR}/installed ${build})
qel_script_run("the example module's tests" ${CMAKE_CTEST_COMMAND} --test-dir ${build}
  ${ctest_config} --output-on-failure)
