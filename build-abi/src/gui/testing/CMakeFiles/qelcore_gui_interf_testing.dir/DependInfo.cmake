
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/modauth21/src/gui/testing/gui_testing_env.cpp" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_env.cpp.o" "gcc" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_env.cpp.o.d"
  "/work/wt/modauth21/src/gui/testing/gui_testing_env_files.cpp" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_env_files.cpp.o" "gcc" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_env_files.cpp.o.d"
  "/work/wt/modauth21/src/gui/testing/gui_testing_env_services.cpp" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_env_services.cpp.o" "gcc" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_env_services.cpp.o.d"
  "/work/wt/modauth21/src/gui/testing/gui_testing_fixture.cpp" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_fixture.cpp.o" "gcc" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_fixture.cpp.o.d"
  "/work/wt/modauth21/src/gui/testing/gui_testing_heap.cpp" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_heap.cpp.o" "gcc" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_heap.cpp.o.d"
  "/work/wt/modauth21/src/gui/testing/gui_testing_own.cpp" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_own.cpp.o" "gcc" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_own.cpp.o.d"
  "/work/wt/modauth21/src/gui/testing/gui_testing_wx.cpp" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_wx.cpp.o" "gcc" "src/gui/testing/CMakeFiles/qelcore_gui_interf_testing.dir/gui_testing_wx.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/modauth21/build-abi/src/gui/wxtree/CMakeFiles/qelcore_gui_interf_wxtree.dir/DependInfo.cmake"
  "/work/wt/modauth21/build-abi/src/gui/modhost/CMakeFiles/qelcore_gui_modhost.dir/DependInfo.cmake"
  "/work/wt/modauth21/build-abi/src/CMakeFiles/qelcore_gui_interf.dir/DependInfo.cmake"
  "/work/wt/modauth21/build-abi/src/CMakeFiles/qelcore_comp.dir/DependInfo.cmake"
  "/work/wt/modauth21/build-abi/src/CMakeFiles/qelcore_util.dir/DependInfo.cmake"
  "/work/wt/modauth21/build-abi/src/CMakeFiles/qelcore_sys.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
