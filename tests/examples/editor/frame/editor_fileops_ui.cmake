# The tree's file operations by keys and the mouse on the editor's own
# window (rename in place, new entries, duplicate, trash, drag and drop,
# undo), checked on disk and in its own trash. Input goes through the
# display server, so it runs on an X server of its own.
qel_add_editor_test(editor_fileops_ui_test OWN_DISPLAY)
