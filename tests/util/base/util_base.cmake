# The engine's utility layer: strings, counted pointers, eyes, chunks and the
# owning array.
qel_add_test(util_str_test LIBS qelcore::util)
qel_add_test(util_ptr_test LIBS qelcore::util)
qel_add_test(util_eye_test LIBS qelcore::gui_interf)
qel_add_test(util_ownarray_test LIBS qel_test_support qelcore::util)
qel_add_test(util_snk_test LIBS qelcore::util)
