file(REMOVE_RECURSE
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_env.cpp.o"
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_env.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_env_files.cpp.o"
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_env_files.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_env_services.cpp.o"
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_env_services.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_fixture.cpp.o"
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_fixture.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_heap.cpp.o"
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_heap.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_own.cpp.o"
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_own.cpp.o.d"
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_wx.cpp.o"
  "CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_wx.cpp.o.d"
  "libqelcore_gui_interf_testing.a"
  "libqelcore_gui_interf_testing.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/qelcore_gui_interf_testing.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
