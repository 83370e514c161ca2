# Character conversion of the system layer (sys_unicode). ICU is the
# reference of the differential tests, and a test dependency only.
find_package(ICU REQUIRED COMPONENTS uc)

# Against the library as shipped: the path it chooses on this machine.
qel_add_test(sys_unicode_test LIBS qelcore::sys ICU::uc)

# The same tests once per path: a copy of the converter compiled into the
# test, which forces the path named by QEL_SYS_UNICODE_TEST_PATH; a path this
# machine cannot run is reported as skipped.
add_executable(sys_unicode_paths_test ${CMAKE_CURRENT_LIST_DIR}/sys_unicode_test.cpp)
qel_add_unicode_kernels(sys_unicode_paths_test)
target_compile_definitions(sys_unicode_paths_test PRIVATE
  QEL_SYS_BUILD QEL_SYS_UNICODE_TEST_PATHS)
target_include_directories(sys_unicode_paths_test PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(sys_unicode_paths_test PRIVATE ICU::uc GTest::gtest_main
  qelcore_warnings)
foreach(path scalar sse2 avx2 avx512)
  add_test(NAME sys_unicode_paths_test_${path} COMMAND sys_unicode_paths_test)
  set_tests_properties(sys_unicode_paths_test_${path} PROPERTIES
    ENVIRONMENT QEL_SYS_UNICODE_TEST_PATH=${path}
    SKIP_REGULAR_EXPRESSION "not available on this machine")
endforeach()

# The wide side (16-bit units -> 32-bit wchar_t, and the narrowing back),
# every path this machine runs in turn, from a copy of the converter compiled
# into the test.
foreach(side wide narrow)
  add_executable(sys_unicode_${side}_test ${CMAKE_CURRENT_LIST_DIR}/sys_unicode_${side}_test.cpp)
  qel_add_unicode_kernels(sys_unicode_${side}_test)
  target_compile_definitions(sys_unicode_${side}_test PRIVATE QEL_SYS_BUILD)
  target_include_directories(sys_unicode_${side}_test PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(sys_unicode_${side}_test PRIVATE GTest::gtest_main qelcore_warnings)
  add_test(NAME sys_unicode_${side}_test COMMAND sys_unicode_${side}_test)
endforeach()

# The chooser's first choice, once per value of QEL_SYS_UNICODE_PATH (none,
# each path, a name that is no path).
add_executable(sys_unicode_choose_test ${CMAKE_CURRENT_LIST_DIR}/sys_unicode_choose_test.cpp)
qel_add_unicode_kernels(sys_unicode_choose_test)
target_compile_definitions(sys_unicode_choose_test PRIVATE QEL_SYS_BUILD)
target_include_directories(sys_unicode_choose_test PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(sys_unicode_choose_test PRIVATE GTest::gtest_main qelcore_warnings)
foreach(value unset scalar sse2 avx2 avx512 avx1024)
  add_test(NAME sys_unicode_choose_test_${value} COMMAND sys_unicode_choose_test)
  if(NOT value STREQUAL "unset")
    set_tests_properties(sys_unicode_choose_test_${value} PROPERTIES
      ENVIRONMENT QEL_SYS_UNICODE_PATH=${value})
  endif()
endforeach()

# The portable scalar build of the converter, compiled into the test.
qel_add_test(sys_unicode_portable_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sys_unicode_test.cpp LIBS ICU::uc)
qel_add_unicode_kernels(sys_unicode_portable_test PORTABLE)
target_compile_definitions(sys_unicode_portable_test PRIVATE QEL_SYS_BUILD)
target_include_directories(sys_unicode_portable_test PRIVATE ${PROJECT_SOURCE_DIR}/src)

# Results near INT_MAX read gigabytes (seconds in a Debug build): they are
# disabled in the entries above and run here, labelled "slow".
foreach(t sys_unicode_test sys_unicode_portable_test)
  add_test(NAME ${t}_limits COMMAND ${t}
    --gtest_also_run_disabled_tests --gtest_filter=SysUnicodeLimits.*)
  set_tests_properties(${t}_limits PROPERTIES LABELS slow)
endforeach()
