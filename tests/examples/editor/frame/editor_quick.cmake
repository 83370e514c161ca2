# Quick open (Ctrl+P) in the editor's own window: typing, arrows, Enter
# (the match's folders expanded, its item selected) and Esc. Keys go
# through the display server, so it runs on an X server of its own.
qel_add_editor_test(editor_quick_test OWN_DISPLAY)
