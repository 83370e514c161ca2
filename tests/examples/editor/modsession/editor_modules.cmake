# The sample editor with its kinds as modules: unloading with live nodes and
# open views, unsaved documents holding a reload back, reload on a new
# build. Drives the editor's own frame on the modules the build puts beside
# the editor, so it needs a display or Xvfb.
qel_add_editor_test(editor_modules_test)
