# The headless self test with a module whose CreateNode throws: the run
# goes on to its end and exits 1, its report naming the module and the
# operation, with the other kinds' results and no termination message.
# cmake -DEDITOR=<qel_editor> -DMODULE=<failing module> -DWORK_DIR=<dir>
#       -P editor_modfail_headless.cmake
# (tests/examples/editor/modsession/editor_modfail.cmake registers it.)
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/project/doc.txt "hello\n")
file(WRITE ${WORK_DIR}/project/broken.fail "x\n")
execute_process(COMMAND ${EDITOR} --self-test --module ${MODULE}
    ${WORK_DIR}/project
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${rc}")
endif()
get_filename_component(name ${MODULE} NAME)
foreach(line
    "${name}: failed: CreateNode of kind 'Failing' threw: CreateNode out of order"
    "text.node: ok" "FAIL: 1 module failure" "result: FAIL")
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the report: ${line}")
  endif()
endforeach()
if("${out}${err}" MATCHES "terminat|Unhandled")
  message(FATAL_ERROR "the run ended through a termination")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
