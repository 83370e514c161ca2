# The folder kind's editing view: a virtual list of the folder's entries
# (name and kind), read back through the control's own row callbacks, and
# listed again on a change below the folder or its Refresh command; one
# menu per right click on it. Drives the editor's own frame, so it needs a
# display or Xvfb.
# Its right clicks go through the display server: on a server of its own,
# no other test's window can take them.
qel_add_editor_test(editor_folder_view_test OWN_DISPLAY)
