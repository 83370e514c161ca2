# One unsaved-changes state (bold item, the panel's row, the window title)
# through typing, saving, undo and redo, typed into the editor's own window
# through the display server; needs a display or Xvfb. Alone on the
# display: another test's window could take the keyboard focus.
if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
  qel_add_editor_test(editor_dirty_test)
  set_tests_properties(editor_dirty_test PROPERTIES RUN_SERIAL TRUE)
endif()
