// The testing kit's fixture on a real tree control: items bound in the
// editor's order, and a kind's self test over given resources with its
// report: passing, failing, and leaking views each told apart. A toolkit
// assertion in a test run is written out instead of waiting on a dialog.
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/treectrl.h>

#include <string>

#include "gui/interf/gui_interf_node.h"
#include "gui/testing/gui_testing_fixture.h"
#include "gui/testing/gui_testing_wx.h"
#include "util/base/util_eye.h"

namespace {

enum class Mode { kPass, kFail, kLeak };

// What a leaking view kept, so that the test can give it back in the end.
qel_CUtilPtrBase* g_Leaked = nullptr;

class NoteNode : public qel_CGuiInterfNode {
 public:
  explicit NoteNode(Mode mode) : m_Mode(mode) {}
  void NodeInit(const qel_CUtilStr& path, qel_CGuiInterfEnv* env,
                qel_CUtilSnkChunk*) override {
    m_Path = path.GetChars();
    m_Env = env;
  }
  void NodeSetItem(qel_CGuiInterfTree*, const wxTreeItemId& item) override {
    m_Item = item;
  }
  // Checks what the editor's order promises: by the time its self test
  // runs, the node knows its item, and the environment knows both ways.
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    if (m_Env == nullptr) return;  // the self test's own node: not bound
    wxTreeItemId found;
    m_Env->EnvFindItemOfPath(found, m_Path.c_str());
    const bool ok = m_Mode != Mode::kFail && found == m_Item &&
                    NodeOfTreeItemId(m_Env->EnvGetTree(), m_Item) == this;
    results.Insert((m_Path + (ok ? ": ok" : ": FAIL item")).c_str());
    if (m_Mode == Mode::kLeak && g_Leaked == nullptr) {  // never released
      g_Leaked = new NoteNode(Mode::kPass);
      qel_CUtilPtrBase::RefAddOf(g_Leaked);
    }
  }

 private:
  Mode m_Mode;
  std::string m_Path;
  qel_CGuiInterfEnv* m_Env = nullptr;
  wxTreeItemId m_Item;
};

// Its SelfTest also runs its nodes in the tree, as an editor's kinds do.
class NoteIlk : public qel_CGuiInterfIlk {
 public:
  explicit NoteIlk(Mode mode) : m_Mode(mode) {}
  void IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk*) override {
    m_Env = env;
  }
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByPath(const qel_CUtilStr& path) override {
    const std::string p = path.GetChars();
    return p.size() > 5 && p.substr(p.size() - 5) == ".note" ? this : nullptr;
  }
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override {
    return qel_CUtilPtr<qel_CGuiInterfNode>(new NoteNode(m_Mode));
  }
  void SelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    qel_CGuiInterfIlk::SelfTest(results);
    for (const char* path : {"a.note", "deep/b.note"}) {
      wxTreeItemId item;
      m_Env->EnvFindItemOfPath(item, path);
      qel_CGuiInterfNode* node =
          qel_CGuiInterfNode::NodeOfTreeItemId(m_Env->EnvGetTree(), item);
      if (node != nullptr) node->DepSelfTest(results);
    }
  }

 private:
  Mode m_Mode;
  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
};

TEST(TestingFixture, BindsTheProjectsItemsInTheEditorsOrder) {
  qel_CGuiTestingFixture fixture;
  ASSERT_TRUE(fixture.Ok());
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk(new NoteIlk(Mode::kPass));
  fixture.AddIlk(ilk);
  fixture.Env().WriteFile("a.note", "1");
  fixture.Env().WriteFile("deep/b.note", "2");
  fixture.Env().WriteFile("c.txt", "3");
  EXPECT_EQ(fixture.AddProject(), 2);
  wxTreeItemId item;
  fixture.Env().EnvFindItemOfPath(item, "deep/b.note");
  ASSERT_TRUE(item.IsOk());
  EXPECT_EQ(fixture.Ctrl()->GetItemText(item), "b.note");  // the editor's label
  EXPECT_EQ(fixture.Ctrl()->GetItemText(fixture.Ctrl()->GetItemParent(item)),
            "deep");
  fixture.Clear();
  EXPECT_EQ(fixture.Ctrl()->GetChildrenCount(fixture.Root()), 0u);
}

TEST(TestingFixture, SelfTestReportsTheViewsLinesAndWhatTheyLeaked) {
  struct Case {
    Mode mode;
    int failures;
    bool leaks;
  };
  for (const Case& c : {Case{Mode::kPass, 0, false}, Case{Mode::kFail, 2, false},
                        Case{Mode::kLeak, 0, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    qel_CGuiTestingFixture fixture;
    qel_CUtilPtr<qel_CGuiInterfIlk> ilk(new NoteIlk(c.mode));
    const qel_CGuiTestingSelfTest report = fixture.RunSelfTest(
        ilk, {{"a.note", "1"}, {"deep/b.note", "2"}, {"c.txt", "3"}});
    EXPECT_EQ(report.boundItems, 2);
    ASSERT_EQ(report.lines.size(), 2u) << report.Text();
    EXPECT_EQ(report.lines[0].rfind("a.note: ", 0), 0u);
    EXPECT_EQ(report.failures, c.failures);
    EXPECT_EQ(report.leakedBlocks > 0, c.leaks) << report.Text();
    EXPECT_EQ(report.Passed(), c.mode == Mode::kPass);
    EXPECT_EQ(fixture.BoundItems(), 0);  // unloaded again
    qel_CUtilPtrBase::RefReleaseOf(g_Leaked);
    g_Leaked = nullptr;
  }
}

TEST(TestingWx, AToolkitAssertionIsWrittenOutAndTheTestGoesOn) {
  ASSERT_TRUE(qel_CGuiTestingWx::Ensure());
  testing::internal::CaptureStderr();
  wxFAIL_MSG("a planted failure");
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_NE(written.find("wxWidgets assertion failed: "), std::string::npos) << written;
  EXPECT_NE(written.find("a planted failure"), std::string::npos) << written;
}

}  // namespace
