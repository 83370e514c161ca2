// The kit's leak report: the blocks a self test left are counted for the
// kind whose test ran (and its module, when it is a loaded module's), each
// block with the code that asked for it, and, when asked, the backtrace of
// its allocation. Real module files, a real tree under Xvfb.
#include <gtest/gtest.h>

#include <string>

#include "gui/modhost/gui_modhost_module.h"
#include "gui/testing/gui_testing_fixture.h"
#include "util/base/util_ptr.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// What its node creation leaves: one engine block per CreateNode, given
// back only by the test.
qel_CUtilPtrBase* g_Leaked = nullptr;

class LeakyNode : public qel_CGuiInterfNode {};

class LeakyIlk : public qel_CGuiInterfIlk {
 public:
  qel_CUtilStr GetDesc() override { return "Leaky"; }
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override {
    if (g_Leaked == nullptr) {
      g_Leaked = new LeakyNode;
      qel_CUtilPtrBase::RefAddOf(g_Leaked);
    }
    return nullptr;
  }
};

void GiveBack() {
  qel_CUtilPtrBase::RefReleaseOf(g_Leaked);
  g_Leaked = nullptr;
}

}  // namespace

TEST(TestingLeaks, TheReportNamesTheKindAndWhereEachBlockWasGiven) {
  for (const bool backtraces : {false, true}) {
    SCOPED_TRACE(backtraces ? "with backtraces" : "without");
    qel_CGuiTestingFixture fixture;
    ASSERT_TRUE(fixture.Ok());
    fixture.Heap().RecordBacktraces(backtraces);
    qel_CUtilPtr<qel_CGuiInterfIlk> ilk(new LeakyIlk);
    const qel_CGuiTestingSelfTest report = fixture.RunSelfTest(ilk, {{"a.txt", "1"}});
    EXPECT_EQ(report.leakedBlocks, 1);
    EXPECT_FALSE(report.Passed());
    EXPECT_EQ(report.leaks.rfind("left by the calls of kind 'Leaky': 1\nblock #", 0), 0u)
        << report.leaks;
    EXPECT_TRUE(Has(report.leaks, " bytes, given by ")) << report.leaks;
    EXPECT_EQ(Has(report.leaks, "\n  at "), backtraces) << report.leaks;
    EXPECT_TRUE(Has(report.Text(), "engine heap blocks leaked: 1\nleft by the calls of"))
        << report.Text();
    GiveBack();
  }
}

TEST(TestingLeaks, NothingLeakedSaysNothing) {
  qel_CGuiTestingFixture fixture;
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk(new qel_CGuiInterfIlk);
  const qel_CGuiTestingSelfTest report = fixture.RunSelfTest(ilk, {{"a.txt", "1"}});
  EXPECT_EQ(report.leakedBlocks, 0);
  EXPECT_EQ(report.leaks, "");
  EXPECT_EQ(report.Text(), "engine heap blocks leaked: 0\n");
}

TEST(TestingLeaks, AModulesKindIsNamedWithItsModuleAndTheModulesCode) {
  qel_CGuiTestingFixture fixture;
  fixture.Heap().RecordBacktraces(true);
  qel_CGuiModHostModule* module = fixture.LoadModule(QEL_LEAKYMOD);
  ASSERT_TRUE(module->ModIsLoaded()) << module->ModGetLine();
  const qel_CGuiTestingSelfTest report =
      fixture.RunSelfTest(module->ModGetIlkAt(0), {{"a.test", "1"}});
  EXPECT_GT(report.leakedBlocks, 0);
  EXPECT_EQ(report.leaks.rfind("left by the calls of module 'test module' (modhost_leaky.so), "
                               "kind 'Kind Leak': " +
                                   std::to_string(report.leakedBlocks) + "\n",
                               0),
            0u)
      << report.leaks;
  // The block was asked for by the module's own code, its private copy.
  EXPECT_TRUE(Has(report.leaks, "modhost_leaky.so+0x")) << report.leaks;
}
