# The sample editor with its kinds as modules: unloading with live nodes and
# open views, unsaved documents holding a reload back, reload on a new
# build. Drives the editor's own frame on the modules the build puts beside
# the editor, so it needs a display or Xvfb.
if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
  qel_add_test(editor_modules_test GUI LIBS qel_editor_core)
  target_compile_definitions(editor_modules_test PRIVATE
    QEL_EDITOR_MODULES_DIR="$<TARGET_FILE_DIR:qel_editor_mod_text>")
  add_dependencies(editor_modules_test qel_editor_mod_folder
    qel_editor_mod_text qel_editor_mod_binary)
endif()
