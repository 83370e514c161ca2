# The editor's list of views: look-up by view, liveness through eyes, the
# sweep of views that are gone, and the views of one path.
qel_add_test(editor_viewlist_test LIBS qel_editor_core)
