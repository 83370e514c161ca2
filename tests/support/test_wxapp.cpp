/*
 * Runs the tests while a wxWidgets application lives, after GoogleTest has taken its own flags out
 * of the arguments, and exits with 1 when wxWidgets does not start.
 */
#include "support/test_wxapp.h"

#include <gtest/gtest.h>

#include "gui/testing/gui_testing_wx.h"

wxFrame* qel_TestFrame() { return qel_CGuiTestingWx::Frame(); }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qel_CGuiTestingWx wx(argc, argv);
  if (!wx.Ok()) return 1;
  return RUN_ALL_TESTS();
}
