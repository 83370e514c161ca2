# The project's name index on a real folder: the walk (links never
# entered, names kept as bytes), a folder's new listing (created, renamed,
# deleted entries) and the ranking of what is found. No display needed.
qel_add_test(editor_index_test LIBS qel_editor_core)
