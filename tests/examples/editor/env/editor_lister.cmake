# The editor fills its project tree folder by folder: nothing below a folder
# that was never expanded, every entry once however the listing was cut,
# and no edited document lost to a collapse or a new filling. Drives the
# editor's own frame, so it needs a display or Xvfb.
qel_add_editor_test(editor_lister_test)
