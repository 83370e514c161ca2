# A module author's first minutes: install the package, write a new
# module's skeleton with the package's qelcoreNewModule.cmake, build it
# against the install alone and run its tests: the testing kit's, and the
# installed editor's headless self test with it (qelcore_add_module_test).
# The script refuses a name that is no identifier and a folder that holds
# anything, and writes nothing then.
#
# Included by tests/CMakeLists.txt, this file registers the check; run as a
# script (cmake -D... -P module_template.cmake) it is the check.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  if(QEL_BUILD_EXAMPLES)
    add_test(NAME module_template
      COMMAND ${CMAKE_COMMAND}
        -DBUILD_DIR=${PROJECT_BINARY_DIR}
        -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/module_template
        -DCONFIG=$<CONFIG>
        "-DGENERATOR=${CMAKE_GENERATOR}"
        -DCXX=${CMAKE_CXX_COMPILER}
        "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}"
        "-DLINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
        -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(module_template PROPERTIES LABELS gui)
  endif()
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../support/script_run.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/installed)
set(skel ${WORK_DIR}/tex_notes)
if(CONFIG)
  set(config_arg --config ${CONFIG})
  set(ctest_config -C ${CONFIG})
endif()
qel_script_run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  ${config_arg})
set(new_module ${prefix}/lib/cmake/qelcore/qelcoreNewModule.cmake)
qel_script_run("writing the skeleton" ${CMAKE_COMMAND} -DNAME=tex_notes -DDIR=${skel}
  -P ${new_module})
foreach(file CMakeLists.txt tex_notes.cpp tests/tex_notes_test.cpp sample/example.tex_notes)
  if(NOT EXISTS ${skel}/${file})
    message(FATAL_ERROR "the skeleton has no ${file}")
  endif()
endforeach()

# Refusals: a second run over the written folder, a name that is no
# identifier; neither writes anything.
file(WRITE ${skel}/tex_notes.cpp.mine "")
file(READ ${skel}/CMakeLists.txt before)
foreach(args "-DNAME=tex_notes|-DDIR=${skel}" "-DNAME=9lives|-DDIR=${WORK_DIR}/nine"
    "-DNAME=a b|-DDIR=${WORK_DIR}/space" "-DDIR=${WORK_DIR}/unnamed")
  string(REPLACE "|" ";" args "${args}")
  execute_process(COMMAND ${CMAKE_COMMAND} ${args} -P ${new_module}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "the skeleton script took ${args}")
  endif()
endforeach()
file(READ ${skel}/CMakeLists.txt after)
if(NOT before STREQUAL after OR EXISTS ${WORK_DIR}/nine OR EXISTS ${WORK_DIR}/space
    OR EXISTS ${WORK_DIR}/unnamed)
  message(FATAL_ERROR "a refused run of the skeleton script wrote files")
endif()
file(REMOVE ${skel}/tex_notes.cpp.mine)

set(MODULE_DIR ${skel})
qel_script_build_module(${prefix} ${WORK_DIR}/build)
qel_script_run("the skeleton's tests" ${CMAKE_CTEST_COMMAND} --test-dir ${WORK_DIR}/build
  ${ctest_config} --output-on-failure)
foreach(test tex_notes_test tex_notes_editor_self_test)
  if(NOT run_out MATCHES "${test} [.]* *Passed")
    message(FATAL_ERROR "${test} did not pass:\n${run_out}")
  endif()
endforeach()
