# The testing kit: its headless environment, and its fixture and self-test
# run on a real tree control (needs a display or Xvfb).
qel_add_test(gui_testing_env_test LIBS qelcore::gui_interf_testing)
qel_add_test(gui_testing_fixture_test GUI LIBS qelcore::gui_interf_testing)

# Its leak report: who left the blocks and where they were given.
qel_add_test(gui_testing_leaks_test GUI LIBS qelcore::gui_interf_testing)
target_compile_definitions(gui_testing_leaks_test PRIVATE
  QEL_LEAKYMOD="$<TARGET_FILE:modhost_leaky>")
add_dependencies(gui_testing_leaks_test modhost_leaky)
