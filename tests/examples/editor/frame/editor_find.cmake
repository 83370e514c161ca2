# Find, replace and go to line in the sample editor's text documents, by
# keys and clicks through the display server: on an X server of its own.
qel_add_editor_test(editor_find_test OWN_DISPLAY)
