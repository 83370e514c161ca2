# The editing protocol: defaults of the interfaces, the kind and its self
# test, and the binding of tree items to nodes on a real tree control.
set(qel_protocol_libs qelcore::gui_interf qel_test_support)

qel_add_test(gui_interf_dep_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gui_interf_dep_test.cpp
  LIBS ${qel_protocol_libs})
qel_add_test(gui_interf_own_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gui_interf_own_test.cpp
  LIBS ${qel_protocol_libs})
qel_add_test(gui_interf_env_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gui_interf_env_test.cpp
  LIBS ${qel_protocol_libs})
qel_add_test(gui_interf_prop_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gui_interf_prop_test.cpp
  LIBS ${qel_protocol_libs})
qel_add_test(gui_interf_ilk_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gui_interf_ilk_test.cpp
  LIBS ${qel_protocol_libs})
qel_add_test(gui_interf_tree_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gui_interf_tree_test.cpp
  LIBS ${qel_protocol_libs} GUI)
qel_add_test(gui_interf_node_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gui_interf_node_test.cpp
  LIBS ${qel_protocol_libs} GUI)
