# The editing views in tabs: preview and kept tabs, Ctrl+Tab, Ctrl+W with
# its question, Ctrl+Shift+T, Save as inside the project only, Save all and
# the unsaved mark, tabs following a rename, Close others and Close saved;
# driven with clicks and keys through the display server on an X server of
# its own, checked on disk.
qel_add_editor_test(editor_tabs_test OWN_DISPLAY)
