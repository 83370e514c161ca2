# The editor's window while it lists a large folder: a click is answered
# during the listing, Stop listing ends it, and the folder's items are complete and
# in name order. Clicks and keys go through the display server, so it runs
# on an X server of its own.
qel_add_editor_test(editor_lister_busy_test OWN_DISPLAY)
