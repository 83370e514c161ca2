# The tree's file operations on a scratch project: renames, moves, new
# entries, duplicates and the trash, the table of refused operations (each
# with its reason, nothing changed on disk), and their undo and redo.
qel_add_test(editor_fileops_test LIBS qel_editor_core)
