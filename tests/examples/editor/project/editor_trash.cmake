# The editor's trash on a real file system with a data folder of its own:
# the records other desktop programs read, names that collide, restoring,
# and the trash folders of a file system's top folder.
qel_add_test(editor_trash_test LIBS qel_editor_core)
