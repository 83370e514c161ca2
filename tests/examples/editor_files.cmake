# The sample editor never loses, misplaces or silently changes a user's
# files: hostile files and names on scratch projects, through the editor's
# own frame, environment and kinds (the modules the build puts beside the
# editor). Needs a display or Xvfb.
if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
  qel_add_editor_test(editor_env_files_test)
endif()
