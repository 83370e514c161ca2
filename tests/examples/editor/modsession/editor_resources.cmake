# A module's embedded resources in the sample editor: the module registers
# its icon while it loads, before the project opens, and its self test finds
# every file it carries, through qelcore_add_module_test as an author would
# run it (the editor's headless self test on a copy of the sample project).
qelcore_add_module_test(testing_resmod NAME qel_editor_module_resources
  EDITOR $<TARGET_FILE:qel_editor>
  PROJECT ${PROJECT_SOURCE_DIR}/examples/sample_project
  EXPECT "resmod.node: ok" "modules: 4 loaded, 0 not loaded"
    "tree items: 11, bound to a node: 11")
set_tests_properties(qel_editor_module_resources PROPERTIES LABELS gui)

# The same test fails, naming what is missing, when the editor refuses the
# module (here: built for another engine build), although the editor's own
# run passes without it.
qelcore_add_module_test(modhost_sig NAME qel_editor_module_test_refused
  EDITOR $<TARGET_FILE:qel_editor>
  PROJECT ${PROJECT_SOURCE_DIR}/examples/sample_project)
set_tests_properties(qel_editor_module_test_refused PROPERTIES LABELS gui
  # CMake wraps a long message at its spaces, wherever the build tree is.
  PASS_REGULAR_EXPRESSION "missing from the editor's report:[ \n]+[^ \n]*modhost_sig[.]so:[ \n]+loaded[ \n]+'")
