# The string bridge (checked against ICU, a test-only dependency) and the
# data objects.
find_package(ICU REQUIRED COMPONENTS uc)

qel_add_test(gui_interf_str_test
  LIBS qelcore::gui_interf qel_test_support ICU::uc)
qel_add_test(gui_interf_data_test LIBS qelcore::gui_interf qel_test_support)

