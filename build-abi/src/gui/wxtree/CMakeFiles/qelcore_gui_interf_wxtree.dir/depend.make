# Empty dependencies file for qelcore_gui_interf_wxtree.
# This may be replaced when dependencies are built.
