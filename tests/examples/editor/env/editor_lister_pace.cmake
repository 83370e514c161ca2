# The pace of a listing's slices on a real window: painting held back by
# shares, released on input and at the end.
qel_add_test(editor_lister_pace_test GUI LIBS qel_editor_core)
