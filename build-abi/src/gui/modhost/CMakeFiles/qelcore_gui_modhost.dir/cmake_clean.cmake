file(REMOVE_RECURSE
  "CMakeFiles/qelcore_gui_modhost.dir/gui_modhost_elf.cpp.o"
  "CMakeFiles/qelcore_gui_modhost.dir/gui_modhost_elf.cpp.o.d"
  "CMakeFiles/qelcore_gui_modhost.dir/gui_modhost_host.cpp.o"
  "CMakeFiles/qelcore_gui_modhost.dir/gui_modhost_host.cpp.o.d"
  "CMakeFiles/qelcore_gui_modhost.dir/gui_modhost_image.cpp.o"
  "CMakeFiles/qelcore_gui_modhost.dir/gui_modhost_image.cpp.o.d"
  "CMakeFiles/qelcore_gui_modhost.dir/gui_modhost_module.cpp.o"
  "CMakeFiles/qelcore_gui_modhost.dir/gui_modhost_module.cpp.o.d"
  "libqelcore_gui_modhost.pdb"
  "libqelcore_gui_modhost.so"
  "libqelcore_gui_modhost.so.1"
  "libqelcore_gui_modhost.so.1.0.0"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/qelcore_gui_modhost.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
