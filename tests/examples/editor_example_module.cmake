# The example module beside the sample editor's own: install the package,
# build examples/modules/json/ against the installed package only (as an
# author outside the tree would), and run the installed editor's headless
# self test with it: the editor finds its own modules in the installed
# modules folder with no setting, loads the example module given with
# --module beside them, and every loaded kind's self test passes.
#
# This fragment registers the check; tests/scripts/editor_example_module.cmake
# is the check itself, run by cmake -P.
if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/modules/json/CMakeLists.txt)
  add_test(NAME qel_editor_example_module
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DMODULE_DIR=${PROJECT_SOURCE_DIR}/examples/modules/json
      -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/editor_example_module
      -DCONFIG=$<CONFIG>
      "-DGENERATOR=${CMAKE_GENERATOR}"
      -DCXX=${CMAKE_CXX_COMPILER}
      "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}"
      "-DLINKER_FLAGS=${CMAKE_SHARED_LINKER_FLAGS}"
      -P ${PROJECT_SOURCE_DIR}/tests/scripts/editor_example_module.cmake)
  # After the package check, which installs the same build elsewhere.
  set_tests_properties(qel_editor_example_module PROPERTIES LABELS gui
    RUN_SERIAL TRUE)
endif()
