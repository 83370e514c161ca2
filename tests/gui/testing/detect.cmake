# The testing kit's detection and views in the sample editor's order: levels,
# kinds by path and by content, files that are not text, clashes.
qel_add_test(gui_testing_detect_test GUI LIBS qelcore::gui_interf_testing)
