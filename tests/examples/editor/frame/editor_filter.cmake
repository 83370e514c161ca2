# The tree's filter field in the editor's own window: Ctrl+Shift+E, typing
# (matches from folders never listed, with the folders above them, every
# item bound), Esc and clearing (the tree as it was), the selection and
# unsaved text kept, the watches while filtered, the cap on what is shown.
# Keys go through the display server, so it runs on an X server of its own.
qel_add_editor_test(editor_filter_test OWN_DISPLAY)
