# The engine's system layer: heap hooks, C strings, the build check record
# and the assertion hook.
qel_add_test(sys_heap_test LIBS qelcore::sys)
qel_add_test(sys_string_test LIBS qelcore::sys)
qel_add_test(sys_versioncheck_test LIBS qelcore::sys)
qel_add_test(sys_assert_test LIBS qelcore::sys)
