# The sample editor never loses, misplaces or silently changes a user's
# files: hostile files and names on scratch projects, through the editor's
# own frame, environment and kinds (the modules the build puts beside the
# editor). Needs a display or Xvfb.
if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
  qel_add_test(editor_env_files_test GUI LIBS qel_editor_core qel_editor_wx_stc)
  target_compile_definitions(editor_env_files_test PRIVATE
    QEL_EDITOR_MODULES_DIR="$<TARGET_FILE_DIR:qel_editor_mod_text>")
  add_dependencies(editor_env_files_test qel_editor_mod_folder
    qel_editor_mod_text qel_editor_mod_binary)
endif()
