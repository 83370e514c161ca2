file(REMOVE_RECURSE
  "CMakeFiles/qelcore_gui_interf_wxtree.dir/gui_wxtree_facade.cpp.o"
  "CMakeFiles/qelcore_gui_interf_wxtree.dir/gui_wxtree_facade.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf_wxtree.dir/gui_wxtree_icons.cpp.o"
  "CMakeFiles/qelcore_gui_interf_wxtree.dir/gui_wxtree_icons.cpp.o.d"
  "libqelcore_gui_interf_wxtree.pdb"
  "libqelcore_gui_interf_wxtree.so"
  "libqelcore_gui_interf_wxtree.so.1"
  "libqelcore_gui_interf_wxtree.so.1.0.0"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/qelcore_gui_interf_wxtree.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
