# The editor's leak report names the module and kind whose calls left
# engine blocks behind: the headless self test with a module that leaks a
# node at each CreateNode fails, and its last heap line names it.
#
# This fragment registers the check; tests/scripts/editor_leak_check.cmake
# is the check itself, run by cmake -P.
add_test(NAME qel_editor_leak_check
  COMMAND ${CMAKE_COMMAND} -DEDITOR=$<TARGET_FILE:qel_editor>
    -DMODULE=$<TARGET_FILE:modhost_leaky>
    -DPROJECT=${CMAKE_CURRENT_BINARY_DIR}/editor_leak_project
    -P ${PROJECT_SOURCE_DIR}/tests/scripts/editor_leak_check.cmake)
set_tests_properties(qel_editor_leak_check PROPERTIES LABELS gui)
