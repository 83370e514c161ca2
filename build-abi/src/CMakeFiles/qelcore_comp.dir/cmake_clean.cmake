file(REMOVE_RECURSE
  "CMakeFiles/qelcore_comp.dir/comp/comp_obj.cpp.o"
  "CMakeFiles/qelcore_comp.dir/comp/comp_obj.cpp.o.d"
  "libqelcore_comp.pdb"
  "libqelcore_comp.so"
  "libqelcore_comp.so.1"
  "libqelcore_comp.so.1.0.0"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/qelcore_comp.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
