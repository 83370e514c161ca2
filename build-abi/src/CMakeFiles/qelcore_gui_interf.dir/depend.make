# Empty dependencies file for qelcore_gui_interf.
# This may be replaced when dependencies are built.
