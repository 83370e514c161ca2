# The component object base.
qel_add_test(comp_obj_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/comp_obj_test.cpp
  LIBS qel_test_support qelcore::comp)
