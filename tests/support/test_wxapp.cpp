#include "support/test_wxapp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "gui/testing/gui_testing_wx.h"

wxFrame* qel_TestFrame() { return qel_CGuiTestingWx::Frame(); }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // What the code under test keeps for the user (the editor's recovery
  // records) goes to a state folder of this run's own, never the user's.
  const std::string state =
      (std::filesystem::temp_directory_path() / "qel_test_state_XXXXXX").string();
  std::string buffer = state;
  const bool own = ::mkdtemp(&buffer[0]) != nullptr;
  if (own) ::setenv("XDG_STATE_HOME", buffer.c_str(), 1);
  int result = 1;
  {
    qel_CGuiTestingWx wx(argc, argv);
    if (wx.Ok()) result = RUN_ALL_TESTS();
  }
  std::error_code error;
  if (own) std::filesystem::remove_all(buffer, error);
  return result;
}
