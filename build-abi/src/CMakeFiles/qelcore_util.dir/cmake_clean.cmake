file(REMOVE_RECURSE
  "CMakeFiles/qelcore_util.dir/util/base/util_eyebase.cpp.o"
  "CMakeFiles/qelcore_util.dir/util/base/util_eyebase.cpp.o.d"
  "CMakeFiles/qelcore_util.dir/util/base/util_ownarray.cpp.o"
  "CMakeFiles/qelcore_util.dir/util/base/util_ownarray.cpp.o.d"
  "CMakeFiles/qelcore_util.dir/util/base/util_ptrarray.cpp.o"
  "CMakeFiles/qelcore_util.dir/util/base/util_ptrarray.cpp.o.d"
  "CMakeFiles/qelcore_util.dir/util/base/util_ptrbase.cpp.o"
  "CMakeFiles/qelcore_util.dir/util/base/util_ptrbase.cpp.o.d"
  "CMakeFiles/qelcore_util.dir/util/base/util_rtti.cpp.o"
  "CMakeFiles/qelcore_util.dir/util/base/util_rtti.cpp.o.d"
  "CMakeFiles/qelcore_util.dir/util/base/util_snk.cpp.o"
  "CMakeFiles/qelcore_util.dir/util/base/util_snk.cpp.o.d"
  "CMakeFiles/qelcore_util.dir/util/base/util_str.cpp.o"
  "CMakeFiles/qelcore_util.dir/util/base/util_str.cpp.o.d"
  "libqelcore_util.pdb"
  "libqelcore_util.so"
  "libqelcore_util.so.1"
  "libqelcore_util.so.1.0.0"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/qelcore_util.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
