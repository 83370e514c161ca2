# The component object base.
qel_add_test(comp_obj_test LIBS qel_test_support qelcore::comp)
