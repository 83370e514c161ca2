# What the tree's filter field matches (names without ASCII case, paths for
# a text holding '/', '*' for any run, bytes that are not UTF-8 as they
# are) and the index's answer to it on a real folder: the shallowest
# entries kept within the limit, sorted by path, the total counted, links
# and gone entries. No display needed.
qel_add_test(editor_namefilter_test LIBS qel_editor_core)
