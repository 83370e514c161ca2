# The sample editor's keyboard focus: tree keys stay in the tree, Enter or
# a click gives the view the keyboard. Keys and clicks go through the
# display server, so it runs on an X server of its own.
qel_add_editor_test(editor_focus_test OWN_DISPLAY)
