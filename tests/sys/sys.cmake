# The engine's system layer: heap hooks, C strings, the build check record
# and the assertion hook.
qel_add_test(sys_heap_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sys_heap_test.cpp
  LIBS qelcore::sys)
qel_add_test(sys_string_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sys_string_test.cpp
  LIBS qelcore::sys)
qel_add_test(sys_versioncheck_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sys_versioncheck_test.cpp
  LIBS qelcore::sys)
qel_add_test(sys_assert_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sys_assert_test.cpp
  LIBS qelcore::sys)
