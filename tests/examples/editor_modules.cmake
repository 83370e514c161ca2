# The sample editor with its kinds as modules: unloading with live nodes and
# open views, unsaved documents holding a reload back, reload on a new
# build. Drives the editor's own frame on the modules the build puts beside
# the editor, so it needs a display or Xvfb.
if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
  qel_add_editor_test(editor_modules_test)
endif()
