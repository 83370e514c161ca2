# The sample editor's headless self test on the shipped sample project: exit
# code 0, its three modules loaded, every kind's self test ok, every item
# bound, and no engine object left once the project and the modules are
# gone. Needs a display or Xvfb, like the GUI tests.
# qel_add_editor_test(<name>): a GUI test that drives the editor's own
# frame, with the sample kinds' modules built (QEL_EDITOR_MODULES_DIR names
# their folder); further arguments go to qel_add_test (OWN_DISPLAY). This
# fragment is listed first, for the other editor fragments.
function(qel_add_editor_test name)
  qel_add_test(${name} GUI LIBS qel_editor_core ${ARGN})
  target_compile_definitions(${name} PRIVATE
    QEL_EDITOR_MODULES_DIR="$<TARGET_FILE_DIR:qel_editor_mod_text>")
  add_dependencies(${name} qel_editor_mod_folder qel_editor_mod_text
    qel_editor_mod_binary)
  # Saves record their scratch files in the user's state folder: one of
  # the test's own, never the real user's.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "XDG_STATE_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}_state")
endfunction()

add_test(NAME qel_editor_self_test
  COMMAND ${CMAKE_COMMAND} -DEDITOR=$<TARGET_FILE:qel_editor>
    -DPROJECT=${PROJECT_SOURCE_DIR}/examples/sample_project
    -P ${PROJECT_SOURCE_DIR}/examples/editor/check_self_test.cmake)
set_tests_properties(qel_editor_self_test PROPERTIES LABELS gui)

# The same beside files that are refused, each with its line (a module
# built for another engine build, a library without the entry point, a
# file that is no library), and with every module reloaded once before
# the self test: the refusals fail nothing, the reload binds every item
# again.
set(garbage ${CMAKE_CURRENT_BINARY_DIR}/editor_garbage.so)
file(WRITE ${garbage} "not a library\n")
set(refused "--module|$<TARGET_FILE:modhost_sig>|--module|$<TARGET_FILE:modhost_noentry>|--module|${garbage}")
add_test(NAME qel_editor_modules_check
  COMMAND ${CMAKE_COMMAND} -DEDITOR=$<TARGET_FILE:qel_editor>
    -DPROJECT=${PROJECT_SOURCE_DIR}/examples/sample_project
    "-DARGS=--reload|${refused}"
    "-DEXPECT=modhost_sig.so: refused: built for engine build 'qelcore_other_build'|modhost_noentry.so: refused: it has no module stamp|editor_garbage.so: refused: not a loadable library|modules: 3 loaded, 3 not loaded|reload: 3 of 3 modules reloaded"
    -P ${PROJECT_SOURCE_DIR}/examples/editor/check_self_test.cmake)
set_tests_properties(qel_editor_modules_check PROPERTIES LABELS gui)

# Its command line: unusable folders end it with the reason and exit code
# 2, a folder named with bytes that are not UTF-8 opens, the headless
# summary names what was selected.
add_test(NAME qel_editor_command_line
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/examples/editor/app/editor_command_line.sh $<TARGET_FILE:qel_editor>)
set_tests_properties(qel_editor_command_line PROPERTIES LABELS gui)
