# Character conversion of the system layer (sys_unicode). ICU is the
# reference of the differential tests, and a test dependency only.
find_package(ICU REQUIRED COMPONENTS uc)

qel_add_test(sys_unicode_test LIBS qelcore::sys ICU::uc)

# The same tests against the portable scalar converter, compiled into the
# test itself, so that both implementations pass in every build.
qel_add_test(sys_unicode_portable_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sys_unicode_test.cpp
          ${PROJECT_SOURCE_DIR}/src/sys/sys_unicode.cpp
  LIBS ICU::uc)
target_compile_definitions(sys_unicode_portable_test PRIVATE
  QEL_SYS_PORTABLE_SCALAR QEL_SYS_BUILD)
target_include_directories(sys_unicode_portable_test PRIVATE
  ${PROJECT_SOURCE_DIR}/src)

# Results near INT_MAX read gigabytes (seconds in a Debug build): they are
# disabled in the entries above and run here, labelled "slow".
foreach(t sys_unicode_test sys_unicode_portable_test)
  add_test(NAME ${t}_limits COMMAND ${t}
    --gtest_also_run_disabled_tests --gtest_filter=SysUnicodeLimits.*)
  set_tests_properties(${t}_limits PROPERTIES LABELS slow)
endforeach()
