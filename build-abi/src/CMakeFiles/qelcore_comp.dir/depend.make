# Empty dependencies file for qelcore_comp.
# This may be replaced when dependencies are built.
