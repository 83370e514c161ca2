# Runs the editor's headless self test and checks its report: exit code 0,
# every line of the result set "ok", every item bound, no engine block left,
# the sample's three modules loaded, and each line of EXPECT.
# cmake -DEDITOR=<qel_editor> -DPROJECT=<folder> [-DARGS=<a|b...>]
#       [-DEXPECT=<line|line...>] -P check_self_test.cmake
# (ARGS and EXPECT are separated by "|", so that they pass through a test's
# command line as one argument each.)
string(REPLACE "|" ";" ARGS "${ARGS}")
string(REPLACE "|" ";" EXPECT "${EXPECT}")
execute_process(COMMAND ${EDITOR} --self-test ${ARGS} ${PROJECT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qel_editor --self-test exited with ${rc}")
endif()
foreach(line
    "binary.so: loaded 'binary'" "folder.so: loaded 'folder'"
    "text.so: loaded 'text'"
    "binary.edit: ok" "binary.node: ok" "binary.panel: ok" "env.paths: ok"
    "folder.edit: ok" "folder.node: ok" "folder.panel: ok"
    "text.edit: ok" "text.node: ok" "text.panel: ok"
    "tree items: 11, bound to a node: 11"
    "live engine heap blocks after unload: 0" "result: PASS" ${EXPECT})
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the report: ${line}")
  endif()
endforeach()
if(out MATCHES "FAIL")
  message(FATAL_ERROR "the report has a failure")
endif()
