file(REMOVE_RECURSE
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_data.cpp.o"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_data.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_dep.cpp.o"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_dep.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_dllinit.cpp.o"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_dllinit.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_env.cpp.o"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_env.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_ilk.cpp.o"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_ilk.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_node.cpp.o"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_node.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_own.cpp.o"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_own.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_prop.cpp.o"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_prop.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_str.cpp.o"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_str.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_tree.cpp.o"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_tree.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_versioncheck.cpp.o"
  "CMakeFiles/qelcore_gui_interf.dir/gui/interf/gui_interf_versioncheck.cpp.o.d"
  "libqelcore_gui_interf.pdb"
  "libqelcore_gui_interf.so"
  "libqelcore_gui_interf.so.1"
  "libqelcore_gui_interf.so.1.0.0"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/qelcore_gui_interf.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
