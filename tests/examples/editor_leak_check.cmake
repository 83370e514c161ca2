# The editor's leak report names the module and kind whose calls left
# engine blocks behind: the headless self test with a module that leaks a
# node at each CreateNode fails, and its last heap line names it.
#
# Included by tests/CMakeLists.txt, this file registers the check; run as a
# script (cmake -D... -P editor_leak_check.cmake) it is the check.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
    add_test(NAME qel_editor_leak_check
      COMMAND ${CMAKE_COMMAND} -DEDITOR=$<TARGET_FILE:qel_editor>
        -DMODULE=$<TARGET_FILE:modhost_leaky>
        -DPROJECT=${CMAKE_CURRENT_BINARY_DIR}/editor_leak_project
        -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(qel_editor_leak_check PROPERTIES LABELS gui)
  endif()
  return()
endif()

file(REMOVE_RECURSE ${PROJECT})
file(WRITE ${PROJECT}/a.test "one\n")
file(WRITE ${PROJECT}/b.test "two\n")
file(WRITE ${PROJECT}/notes.txt "text\n")
# A leak checker of the build (sanitizers) may add its own report and exit
# code: only the editor's report is read.
execute_process(COMMAND ${EDITOR} --self-test --module ${MODULE} ${PROJECT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "a leaking module passed:\n${out}${err}")
endif()
get_filename_component(file ${MODULE} NAME)
string(REGEX MATCH "live engine heap blocks after unload: [0-9]+[^\n]*" line "${out}")
if(NOT line MATCHES "^live engine heap blocks after unload: ([1-9][0-9]*); left by the calls of module 'test module' \\(${file}\\), kind 'Kind Leak': ([0-9]+)$")
  message(FATAL_ERROR "the heap line does not name the leaking module and kind: '${line}'\n${out}${err}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "not every block is the leaking kind's: '${line}'")
endif()
string(FIND "${out}" "result: FAIL" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no FAIL result:\n${out}")
endif()
