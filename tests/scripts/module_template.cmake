# A module author's first minutes: install the package, write a new
# module's skeleton with the package's qelcoreNewModule.cmake, build it
# against the install alone and run its tests: the testing kit's, and the
# installed editor's headless self test with it (qelcore_add_module_test).
# The script refuses a name that is no identifier and a folder that holds
# anything, and writes nothing then. A changed resource (the skeleton's
# embedded icon) is embedded anew by the next build; resources that would
# share a name, or that are no file, stop the configuration with the
# reason.
#
# The check itself (cmake -D... -P module_template.cmake), run by
# the test that tests/examples/module_template.cmake registers.

include(${CMAKE_CURRENT_LIST_DIR}/script_run.cmake)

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
foreach(file CMakeLists.txt tex_notes.cpp tests/tex_notes_test.cpp sample/example.tex_notes
    icons/tex_notes.png)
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

# A changed resource is embedded anew: the module's file holds the new
# icon's bytes after the next build.
set(new_icon ${SOURCE_DIR}/tests/gui/testing/resmod/icon.png)
file(READ ${skel}/icons/tex_notes.png old_hex HEX)
file(READ ${new_icon} new_hex HEX)
if(old_hex STREQUAL new_hex)
  message(FATAL_ERROR "the replacement icon is the skeleton's own")
endif()
file(COPY_FILE ${new_icon} ${skel}/icons/tex_notes.png)
qel_script_run("rebuilding after the icon changed" ${CMAKE_COMMAND} --build ${WORK_DIR}/build
  ${config_arg})
file(GLOB_RECURSE built ${WORK_DIR}/build/tex_notes.so)
file(READ ${built} so_hex HEX)
string(SUBSTRING "${new_hex}" 64 64 new_slice)
string(FIND "${so_hex}" "${new_slice}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the rebuilt ${built} does not hold the changed icon")
endif()

# Resources that would share a name, or that are no file, are refused when
# the module is configured, with the reason.
set(bad ${WORK_DIR}/bad_resources)
file(WRITE ${bad}/one/x.txt "1")
file(WRITE ${bad}/two/x.txt "2")
file(WRITE ${bad}/src/d.cpp "")
foreach(case "../one/x.txt ../two/x.txt|two resources named x.txt"
    "missing.txt|the resource missing.txt is not a file"
    "../one|the resource ../one is not a file")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 files)
  list(GET case 1 reason)
  file(WRITE ${bad}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(bad LANGUAGES CXX)
find_package(qelcore CONFIG REQUIRED)
qelcore_add_module(d SOURCES src/d.cpp RESOURCE_DIR src RESOURCES ${files})
")
  file(REMOVE_RECURSE ${bad}/build)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${bad} -B ${bad}/build -G ${GENERATOR}
      -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\n" " " err "${err}")
  string(REGEX REPLACE " +" " " err "${err}")
  string(FIND "${err}" "${reason}" at)
  if(rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "RESOURCES ${files}: expected a refusal saying '${reason}', got (${rc}):\n${err}")
  endif()
endforeach()
