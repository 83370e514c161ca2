# The shipped tree facade on a real wxTreeCtrl (needs a display or Xvfb).
qel_add_test(gui_wxtree_facade_test GUI
  LIBS qelcore::gui_interf_wxtree qel_test_support)
# Its icons while the application changes the control's images (painted).
qel_add_test(gui_wxtree_icons_test GUI LIBS qelcore::gui_interf_wxtree)
