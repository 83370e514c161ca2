# The example modules as an author outside the tree has them: install the
# package to a scratch prefix, build examples/modules/<name>/ against that
# install only (its own CMakeLists, find_package(qelcore)), and run its own
# tests, which use the installed testing kit and load the built module
# through the installed module host (a real tree under the display the
# suite runs with, Xvfb headless), and run the installed editor's headless
# self test with it where the module asks for one (qelcore_add_module_test).
# One test per example: json (a kind by path), image (a kind by content,
# with embedded resources, winning over the editor's binary kind).
#
# Included by tests/CMakeLists.txt, this file registers the checks; run as a
# script (cmake -D... -P example_json.cmake) it is the check.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  foreach(example json image)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/examples/modules/${example}/CMakeLists.txt)
      continue()
    endif()
    add_test(NAME example_${example}_module
      COMMAND ${CMAKE_COMMAND}
        -DBUILD_DIR=${PROJECT_BINARY_DIR}
        -DMODULE_DIR=${PROJECT_SOURCE_DIR}/examples/modules/${example}
        -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/example_${example}_module
        -DCONFIG=$<CONFIG>
        "-DGENERATOR=${CMAKE_GENERATOR}"
        -DCXX=${CMAKE_CXX_COMPILER}
        "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}"
        "-DLINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
        -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(example_${example}_module PROPERTIES LABELS gui)
  endforeach()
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
