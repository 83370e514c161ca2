# The editor fills its project tree folder by folder: nothing below a folder
# that was never expanded, every entry once however the listing was cut,
# and no edited document lost to a collapse or a new filling. Drives the
# editor's own frame, so it needs a display or Xvfb.
if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
  qel_add_editor_test(editor_lister_test)
endif()
