# The shipped tree facade on a real wxTreeCtrl (needs a display or Xvfb).
qel_add_test(gui_wxtree_facade_test GUI
  LIBS qelcore::gui_interf_wxtree qel_test_support)
