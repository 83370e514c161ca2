# The editor's list of views: look-up by view, liveness through eyes, the
# sweep of views that are gone, and the views of one path.
if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
  qel_add_test(editor_viewlist_test LIBS qel_editor_core)
endif()
