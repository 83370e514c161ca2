# The sample editor's headless self test on the shipped sample project: every
# kind's self test passes, every item is bound, and no engine object is left
# once the project is closed. Needs a display or Xvfb, like the GUI tests.
if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
  add_test(NAME qel_editor_self_test
    COMMAND qel_editor --self-test ${PROJECT_SOURCE_DIR}/examples/sample_project)
  set_tests_properties(qel_editor_self_test PROPERTIES
    LABELS gui
    PASS_REGULAR_EXPRESSION "binary\\.edit: ok.*folder\\.node: ok.*text\\.edit: ok.*text\\.node: ok.*text\\.panel: ok.*tree items: 10, bound to a node: 10.*live engine heap blocks after unload: 0.*result: PASS"
    FAIL_REGULAR_EXPRESSION "FAIL")
endif()
