# The example module beside the sample editor's own: install the package,
# build examples/modules/json/ against the installed package only (as an
# author outside the tree would), and run the installed editor's headless
# self test with it: the editor finds its own modules in the installed
# modules folder with no setting, loads the example module given with
# --module beside them, and every loaded kind's self test passes.
#
# The check itself (cmake -D... -P editor_example_module.cmake), run by
# the test that tests/examples/editor_example_module.cmake registers.

include(${CMAKE_CURRENT_LIST_DIR}/script_run.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/installed)
set(module_build ${WORK_DIR}/module-build)
# Its own tests run in example_json_module.
qel_script_build_module(${prefix} ${module_build} -DJSON_MODULE_TESTS=OFF)
file(GLOB_RECURSE modules ${module_build}/*.so)
list(FILTER modules EXCLUDE REGEX "/CMakeFiles/")
list(LENGTH modules count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one module in ${module_build}, found: ${modules}")
endif()
get_filename_component(name ${modules} NAME_WE)

# Built with the installed qelcore_add_module, it exports its entry points
# and nothing else (readelf: every defined symbol that is not local).
execute_process(COMMAND readelf --dyn-syms -W ${modules}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "readelf could not read ${modules}")
endif()
string(REPLACE "\n" ";" rows "${symbols}")
set(exported)
foreach(row IN LISTS rows)
  if(row MATCHES "^ *[0-9]+: +[0-9a-f]+ +[0-9]+ +[A-Z_]+ +([A-Z_]+) +[A-Z_]+ +([A-Z0-9_]+) +([^ ]+)")
    if(NOT CMAKE_MATCH_1 STREQUAL "LOCAL" AND NOT CMAKE_MATCH_2 STREQUAL "UND")
      list(APPEND exported ${CMAKE_MATCH_3})
    endif()
  endif()
endforeach()
list(SORT exported)
if(NOT exported STREQUAL "qel_GuiInterfModuleEntry;qel_GuiInterfModuleStamp")
  message(FATAL_ERROR "${modules} exports more than its entry points: ${exported}")
endif()

# The installed editor, on the installed sample project; the example module
# after its own, and its line "loaded" beside theirs.
qel_script_run("the installed editor's self test with the example module"
  ${CMAKE_COMMAND} -DEDITOR=${prefix}/bin/qel_editor
  -DPROJECT=${prefix}/share/qelcore/sample_project
  "-DARGS=--module|${modules}"
  "-DEXPECT=${name}.so: loaded '|modules: 4 loaded, 0 not loaded|json.edit: ok|json.prop: ok"
  -P ${SOURCE_DIR}/examples/editor/check_self_test.cmake)
