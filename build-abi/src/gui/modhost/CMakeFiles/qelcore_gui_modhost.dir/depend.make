# Empty dependencies file for qelcore_gui_modhost.
# This may be replaced when dependencies are built.
