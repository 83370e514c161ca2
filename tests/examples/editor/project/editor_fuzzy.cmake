# The Quick open matcher: what matches, and the ranking of contiguous,
# word-start and name matches. No display needed.
qel_add_test(editor_fuzzy_test LIBS qel_editor_core)
