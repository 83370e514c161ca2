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
# The checks themselves (cmake -D... -P example_json.cmake), run by
# the tests that tests/examples/example_json.cmake registers.
#
# The same for the quick start's module, examples/modules/todo/, whose files
# the module guide (docs/modules.md) shows in full: the check also fails when
# the guide's copy of a file differs from the one built here.

include(${CMAKE_CURRENT_LIST_DIR}/script_run.cmake)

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
