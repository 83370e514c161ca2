# The consumer check: install the package, move it elsewhere, build the
# out-of-tree module in tests/consumer/module against it with find_package
# and, separately, with the flags pkg-config gives, and run both builds.
#
# This fragment registers the check; tests/scripts/consumer.cmake
# is the check itself, run by cmake -P.
add_test(NAME consumer_check
  COMMAND ${CMAKE_COMMAND}
    -DBUILD_DIR=${PROJECT_BINARY_DIR}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/consumer_check
    -DMODULE_DIR=${CMAKE_CURRENT_LIST_DIR}/module
    -DCONFIG=$<CONFIG>
    "-DGENERATOR=${CMAKE_GENERATOR}"
    -DCXX=${CMAKE_CXX_COMPILER}
    "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}"
    "-DLINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
    -P ${PROJECT_SOURCE_DIR}/tests/scripts/consumer.cmake)
