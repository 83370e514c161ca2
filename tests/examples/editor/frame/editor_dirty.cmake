# One unsaved-changes state (bold item, the panel's row, the window title)
# through typing, saving, undo and redo, typed into the editor's own window
# through the display server, on an X server of its own: another test's
# window could take the keyboard focus.
qel_add_editor_test(editor_dirty_test OWN_DISPLAY)
