# CMAKE generated file: DO NOT EDIT!
# Timestamp file for compiler generated dependencies management for qelcore_gui_interf.
