# A module author's first minutes: install the package, write a new
# module's skeleton with the package's qelcoreNewModule.cmake, build it
# against the install alone and run its tests: the testing kit's, and the
# installed editor's headless self test with it (qelcore_add_module_test).
# The script refuses a name that is no identifier and a folder that holds
# anything, and writes nothing then. A changed resource (the skeleton's
# embedded icon) is embedded anew by the next build; resources that would
# share a name, or that are no file, stop the configuration with the
# reason.
#
# This fragment registers the check; tests/scripts/module_template.cmake
# is the check itself, run by cmake -P.
add_test(NAME module_template
  COMMAND ${CMAKE_COMMAND}
    -DBUILD_DIR=${PROJECT_BINARY_DIR}
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/module_template
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DCONFIG=$<CONFIG>
    "-DGENERATOR=${CMAKE_GENERATOR}"
    -DCXX=${CMAKE_CXX_COMPILER}
    "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}"
    "-DLINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
    -P ${PROJECT_SOURCE_DIR}/tests/scripts/module_template.cmake)
set_tests_properties(module_template PROPERTIES LABELS gui)
