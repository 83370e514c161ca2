// The wxWidgets application of the GUI tests.
//
// The test main initialises a real wxApp (GTK under a display or Xvfb) and
// creates one hidden top-level frame before the tests run, and cleans both up
// afterwards. Tests create their controls as children of that frame.
#ifndef QEL_TESTS_SUPPORT_TEST_WXAPP_H
#define QEL_TESTS_SUPPORT_TEST_WXAPP_H

class wxFrame;

// The hidden frame; valid while the tests run.
wxFrame* qel_TestFrame();

#endif
