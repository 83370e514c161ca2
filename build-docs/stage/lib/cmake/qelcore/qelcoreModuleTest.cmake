# The test that qelcore_add_module_test adds: the editor's headless self
# test on a scratch copy of a project folder, with one module loaded.
#   cmake -DEDITOR=<qel_editor> -DMODULE=<module.so> -DPROJECT=<folder>
#         -DWORK_DIR=<scratch folder> [-DEXPECT=<line|line...>]
#         -P qelcoreModuleTest.cmake
# Passes when the editor exits 0 and its report says the module loaded,
# no self-test line failed, no engine heap block was left ("result: PASS")
# and holds every EXPECT line. Exits with 77 (a skipped test) when there is
# no editor to run.
cmake_minimum_required(VERSION 3.25)

if(NOT EDITOR OR NOT EXISTS "${EDITOR}")
  message(FATAL_ERROR "no editor to run the self test with (install the "
    "qelcore editor, or set qelcore_EDITOR or qelcore_add_module_test's EDITOR)")
endif()
if(NOT IS_DIRECTORY "${PROJECT}")
  message(FATAL_ERROR "the project folder ${PROJECT} does not exist")
endif()

# The editor works on a copy: the self test may write into its project, and
# nothing of the module's sources may change. HOME and the XDG folders are
# the test's own, so that no setting or state of the user's reaches it.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/home")
get_filename_component(project_name "${PROJECT}" NAME)
file(COPY "${PROJECT}" DESTINATION "${WORK_DIR}")
set(copy "${WORK_DIR}/${project_name}")
set(ENV{HOME} "${WORK_DIR}/home")
foreach(xdg CONFIG DATA STATE CACHE)
  string(TOLOWER ${xdg} sub)
  set(ENV{XDG_${xdg}_HOME} "${WORK_DIR}/home/${sub}")
endforeach()
set(ENV{XDG_RUNTIME_DIR} "${WORK_DIR}/home/runtime")
file(MAKE_DIRECTORY "$ENV{XDG_RUNTIME_DIR}")
file(CHMOD "$ENV{XDG_RUNTIME_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE
  OWNER_EXECUTE)

set(run "")
if("$ENV{DISPLAY}" STREQUAL "" AND "$ENV{WAYLAND_DISPLAY}" STREQUAL "")
  find_program(xvfb_run xvfb-run)
  if(xvfb_run)
    set(run ${xvfb_run} -a -s "-screen 0 1280x1024x24 -noreset")
  endif()
endif()

execute_process(COMMAND ${run} "${EDITOR}" --self-test --module "${MODULE}" "${copy}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EDITOR} --self-test exited with ${rc}")
endif()
string(REPLACE "|" ";" EXPECT "${EXPECT}")
foreach(line "${MODULE}: loaded '" "result: PASS" ${EXPECT})
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the editor's report: ${line}")
  endif()
endforeach()
if(out MATCHES ": FAIL")
  message(FATAL_ERROR "a self-test line of the report failed")
endif()
