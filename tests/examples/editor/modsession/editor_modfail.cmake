# Modules that fail: one small test module per guarded operation
# (editor_failmod.cpp, built once per operation it throws from), loaded into
# the editor's own frame beside the sample kinds with a dirty document open:
# the editor goes on, the failure's line names the module and the
# operation, the document keeps its text. The test has its own main so that
# the application is the editor's (its main-loop exception handler). And a
# headless self test with a failing module: exit code 1 with its report.
set(qel_failmod_dir ${CMAKE_CURRENT_BINARY_DIR}/failmods)
set(qel_failmod_ops AddKinds IlkInit DetectByPath DetectByChunk GetIcon
  CreateNode NodeInit NodeSetItem NodeDepDestroy CreateEdit DepSetChunk
  DepActivate DepIsDirty DepFlush DepFinish DepDestroy CreateProp PropInit
  PropAssignWnd SelfTest Click Idle)
set(qel_failmod_targets)
foreach(op ${qel_failmod_ops})
  qelcore_add_module(failmod_${op} NO_INSTALL
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor_failmod.cpp
    OUTPUT_DIRECTORY ${qel_failmod_dir})
  target_compile_definitions(failmod_${op} PRIVATE QEL_FAILMOD_OP="${op}")
  list(APPEND qel_failmod_targets failmod_${op})
endforeach()

add_executable(editor_modfail_test
  ${CMAKE_CURRENT_LIST_DIR}/editor_modfail_test.cpp)
target_link_libraries(editor_modfail_test PRIVATE qel_editor_core
  GTest::gtest qelcore_warnings)
target_include_directories(editor_modfail_test PRIVATE
  ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(editor_modfail_test PRIVATE
  QEL_EDITOR_MODULES_DIR="$<TARGET_FILE_DIR:qel_editor_mod_text>"
  QEL_FAILMOD_DIR="${qel_failmod_dir}")
add_dependencies(editor_modfail_test ${qel_failmod_targets}
  qel_editor_mod_folder qel_editor_mod_text qel_editor_mod_binary)
# The click goes through the display server: on a server of its own, no
# other test's window can cover the button.
add_test(NAME editor_modfail_test COMMAND bash
  ${PROJECT_SOURCE_DIR}/tests/support/own_display.sh $<TARGET_FILE:editor_modfail_test>)
set_tests_properties(editor_modfail_test PROPERTIES LABELS gui)

add_test(NAME qel_editor_modfail_headless
  COMMAND ${CMAKE_COMMAND} -DEDITOR=$<TARGET_FILE:qel_editor>
    -DMODULE=${qel_failmod_dir}/failmod_CreateNode.so
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/modfail_headless
    -P ${PROJECT_SOURCE_DIR}/tests/scripts/editor_modfail_headless.cmake)
set_tests_properties(qel_editor_modfail_headless PROPERTIES LABELS gui)
