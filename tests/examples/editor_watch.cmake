# While the editor runs it watches every folder the tree has listed: what
# another program deletes is marked gone, what it creates appears, unsaved
# text is never lost. Drives the editor's own frame with a window and an
# event loop, so it needs a display or Xvfb.
if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
  qel_add_test(editor_watch_test GUI LIBS qel_editor_core qel_editor_wx_stc)
  target_compile_definitions(editor_watch_test PRIVATE
    QEL_EDITOR_MODULES_DIR="$<TARGET_FILE_DIR:qel_editor_mod_text>")
  add_dependencies(editor_watch_test qel_editor_mod_folder
    qel_editor_mod_text qel_editor_mod_binary)
endif()
