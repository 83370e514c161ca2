# The testing kit: its headless environment, and its fixture and self-test
# run on a real tree control (needs a display or Xvfb).
qel_add_test(gui_testing_env_test LIBS qelcore::gui_interf_testing)
qel_add_test(gui_testing_fixture_test GUI LIBS qelcore::gui_interf_testing)
