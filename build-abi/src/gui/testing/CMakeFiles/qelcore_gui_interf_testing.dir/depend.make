# Empty dependencies file for qelcore_gui_interf_testing.
# This may be replaced when dependencies are built.
