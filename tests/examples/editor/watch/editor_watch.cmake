# While the editor runs it watches every folder the tree has listed: what
# another program deletes is marked gone, what it creates appears, unsaved
# text is never lost. Drives the editor's own frame with a window and an
# event loop, so it needs a display or Xvfb.
qel_add_editor_test(editor_watch_test)
