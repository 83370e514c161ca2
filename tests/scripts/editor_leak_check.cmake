# The editor's leak report names the module and kind whose calls left
# engine blocks behind: the headless self test with a module that leaks a
# node at each CreateNode fails, and its last heap line names it.
#
# The check itself (cmake -D... -P editor_leak_check.cmake), run by
# the test that tests/examples/editor/app/editor_leak_check.cmake registers.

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
