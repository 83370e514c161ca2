# Empty dependencies file for qelcore_sys.
# This may be replaced when dependencies are built.
