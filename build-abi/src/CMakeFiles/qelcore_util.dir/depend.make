# Empty dependencies file for qelcore_util.
# This may be replaced when dependencies are built.
