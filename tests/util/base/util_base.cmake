# The engine's utility layer: strings, counted pointers, eyes, chunks and the
# owning array.
qel_add_test(util_str_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/util_str_test.cpp
  LIBS qelcore::util)
qel_add_test(util_ptr_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/util_ptr_test.cpp
  LIBS qelcore::util)
qel_add_test(util_eye_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/util_eye_test.cpp
  LIBS qelcore::gui_interf)
qel_add_test(util_ownarray_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/util_ownarray_test.cpp
  LIBS qel_test_support qelcore::util)
qel_add_test(util_snk_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/util_snk_test.cpp
  LIBS qelcore::util)
