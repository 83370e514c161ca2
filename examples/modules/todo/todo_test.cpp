#include <gtest/gtest.h>

#include "gui/interf/gui_interf_ilk.h"
#include "gui/testing/gui_testing_fixture.h"
#include "gui/testing/gui_testing_wx.h"

TEST(Todo, LoadsAndPassesItsSelfTest) {
  qel_CGuiTestingFixture fixture;  // a real tree under a real wxApp
  qel_CGuiModHostModule* module = fixture.LoadModule(TODO_MODULE);
  ASSERT_TRUE(module->ModIsLoaded()) << module->ModGetLine();
  const qel_CGuiTestingSelfTest report = fixture.RunSelfTest(
      module->ModGetIlkAt(0), {{"week.todo", "[x] plan\n[ ] ship\n"}});
  EXPECT_TRUE(report.Passed()) << report.Text();  // no FAIL, nothing leaked
  EXPECT_EQ(report.boundItems, 1);
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qel_CGuiTestingWx wx(argc, argv);
  return wx.Ok() ? RUN_ALL_TESTS() : 1;
}
