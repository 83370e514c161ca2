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
#
# The same for the quick start's module, examples/modules/todo/, whose files
# the module guide (docs/modules.md) shows in full: the check also fails when
# the guide's copy of a file differs from the one built here.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  foreach(example json todo image)
    if(EXISTS ${PROJECT_SOURCE_DIR}/examples/modules/${example}/CMakeLists.txt)
      add_test(NAME example_${example}_module
        COMMAND ${CMAKE_COMMAND}
          -DBUILD_DIR=${PROJECT_BINARY_DIR}
          -DMODULE_DIR=${PROJECT_SOURCE_DIR}/examples/modules/${example}
          -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/example_${example}_module
          -DGUIDE=${PROJECT_SOURCE_DIR}/docs/modules.md
          -DCONFIG=$<CONFIG>
          "-DGENERATOR=${CMAKE_GENERATOR}"
          -DCXX=${CMAKE_CXX_COMPILER}
          "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}"
          "-DLINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
          -P ${CMAKE_CURRENT_LIST_FILE})
      set_tests_properties(example_${example}_module PROPERTIES LABELS gui)
    endif()
  endforeach()
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../support/script_run.cmake)

# A file the guide shows as `<folder>/<file>`: followed by a code block
# must be that block, to the byte.
get_filename_component(example ${MODULE_DIR} NAME)
file(READ ${GUIDE} guide)
file(GLOB shown RELATIVE ${MODULE_DIR} ${MODULE_DIR}/*)
foreach(name ${shown})
  string(FIND "${guide}" "`${example}/${name}`:\n\n```" at)
  if(at EQUAL -1)
    continue()
  endif()
  string(SUBSTRING "${guide}" ${at} -1 rest)
  string(FIND "${rest}" "\n" eol)
  math(EXPR eol "${eol} + 2")
  string(SUBSTRING "${rest}" ${eol} -1 rest)
  string(FIND "${rest}" "\n" eol)
  math(EXPR eol "${eol} + 1")
  string(SUBSTRING "${rest}" ${eol} -1 rest)
  string(FIND "${rest}" "\n```\n" end)
  math(EXPR end "${end} + 1")
  string(SUBSTRING "${rest}" 0 ${end} block)
  file(READ ${MODULE_DIR}/${name} actual)
  if(NOT block STREQUAL actual)
    message(FATAL_ERROR "${GUIDE} shows ${example}/${name} otherwise than "
      "${MODULE_DIR}/${name}: keep the two the same")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
if(CONFIG)
  set(ctest_config -C ${CONFIG})
endif()
set(build ${WORK_DIR}/build)
qel_script_build_module(${WORK_DIR}/installed ${build})
qel_script_run("the example module's tests" ${CMAKE_CTEST_COMMAND} --test-dir ${build}
  ${ctest_config} --output-on-failure)
