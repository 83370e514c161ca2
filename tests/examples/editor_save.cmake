# Saves against another program writing the same file at each step of the
# save, the metadata a save keeps, and the record of the editor's own
# scratch files.
if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
  qel_add_test(editor_save_test LIBS qel_editor_core)
endif()
