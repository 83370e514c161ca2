# The sample editor's headless self test on the shipped sample project: exit
# code 0, every kind's self test ok, every item bound, and no engine object
# left once the project is closed. Needs a display or Xvfb, like the GUI
# tests.
if(QEL_BUILD_EXAMPLES AND EXISTS ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt)
  add_test(NAME qel_editor_self_test
    COMMAND ${CMAKE_COMMAND} -DEDITOR=$<TARGET_FILE:qel_editor>
      -DPROJECT=${PROJECT_SOURCE_DIR}/examples/sample_project
      -P ${PROJECT_SOURCE_DIR}/examples/editor/check_self_test.cmake)
  set_tests_properties(qel_editor_self_test PROPERTIES LABELS gui)
endif()
