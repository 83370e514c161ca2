# Saves against another program writing the same file at each step of the
# save, the metadata a save keeps, and the record of the editor's own
# scratch files.
qel_add_test(editor_save_test LIBS qel_editor_core)
