# The block pool under the editor's view list: blocks of its size reused,
# everything else from the heap, chunks given back only when unused.
qel_add_test(editor_blockpool_test LIBS qel_editor_core)
