file(REMOVE_RECURSE
  "libqelcore_gui_interf_testing.a"
)
