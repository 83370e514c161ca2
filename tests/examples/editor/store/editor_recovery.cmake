# The editor keeps unsaved text outside the project so that a crash or a
# kill loses none of it: the recovery store, and the editor's own frame
# keeping, restoring and removing it. Needs a display or Xvfb.
qel_add_editor_test(editor_recovery_test)

# A crash: the typist (the editor's frame in a window, typing as a user
# would) is killed with SIGKILL once its text is kept; the real editor, and
# then the frame in this process, find the text again.
add_executable(editor_recovery_typist ${CMAKE_CURRENT_LIST_DIR}/editor_recovery_typist.cpp)
target_link_libraries(editor_recovery_typist PRIVATE qel_editor_core qelcore_warnings)
target_compile_definitions(editor_recovery_typist PRIVATE
  QEL_EDITOR_MODULES_DIR="$<TARGET_FILE_DIR:qel_editor_mod_text>")
qel_add_editor_test(editor_recovery_crash_test)
target_compile_definitions(editor_recovery_crash_test PRIVATE
  QEL_RECOVERY_TYPIST="$<TARGET_FILE:editor_recovery_typist>"
  QEL_EDITOR_EXE="$<TARGET_FILE:qel_editor>")
add_dependencies(editor_recovery_crash_test editor_recovery_typist qel_editor)
# The typist's keys go through the display server, whose pointer and
# keyboard tests that drive them take in turns.
set_tests_properties(editor_recovery_crash_test PROPERTIES
  RESOURCE_LOCK qel_display_input)
