# The Quick open matcher: what matches, and the ranking of contiguous,
# word-start and name matches. No display needed.
if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
  qel_add_test(editor_fuzzy_test LIBS qel_editor_core)
endif()
