# The string bridge (checked against ICU, a test-only dependency) and the
# data objects.
find_package(ICU REQUIRED COMPONENTS uc)

qel_add_test(gui_interf_str_test
  LIBS qelcore::gui_interf qel_test_support ICU::uc)
qel_add_test(gui_interf_data_test LIBS qelcore::gui_interf qel_test_support)

# The wide side of the bridge, once per form this machine runs: a copy
# compiled into the test, which forces each form in turn.
qel_add_test(gui_interf_strwide_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gui_interf_strwide_test.cpp
          ${PROJECT_SOURCE_DIR}/src/gui/interf/gui_interf_strwide.cpp)
target_include_directories(gui_interf_strwide_test PRIVATE ${PROJECT_SOURCE_DIR}/src)
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/gui/interf/gui_interf_strwide.cpp
  PROPERTIES COMPILE_OPTIONS
  "$<$<CXX_COMPILER_ID:GNU>:-Wno-uninitialized;-Wno-maybe-uninitialized>")
