# The editor's undo history: exact bytes back for every kind of change,
# groups, saved points, the memory limit, renames, and the heap that typing
# into a large document costs (counted by the test's own allocator).
qel_add_test(editor_undo_test LIBS qel_editor_core)
