# The editing protocol: defaults of the interfaces, the kind and its self
# test, and the binding of tree items to nodes on a real tree control.
set(qel_protocol_libs qelcore::gui_interf qel_test_support)

qel_add_test(gui_interf_dep_test LIBS ${qel_protocol_libs})
qel_add_test(gui_interf_own_test LIBS ${qel_protocol_libs})
qel_add_test(gui_interf_env_test LIBS ${qel_protocol_libs})
qel_add_test(gui_interf_prop_test LIBS ${qel_protocol_libs})
qel_add_test(gui_interf_ilk_test LIBS ${qel_protocol_libs})
qel_add_test(gui_interf_tree_test LIBS ${qel_protocol_libs} GUI)
qel_add_test(gui_interf_node_test LIBS ${qel_protocol_libs} GUI)
