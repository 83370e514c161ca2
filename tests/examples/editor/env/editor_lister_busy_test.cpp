// A shown editor window listing a folder of many entries: it answers a
// click while the folder is read and fills, Stop listing ends it with the entries
// inserted so far in name order, and the next expansion inserts the rest,
// each entry once and in order; the control, which may hold back its
// painting while it fills, paints once the user acts and when it ends. The folder is large enough that its
// listing runs many slices in every build.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/editor_frame.h"
#include "examples/editor_test_frame.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

const int kBig = 30000;

std::string BigName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "e%06d.dat", i);
  return name;
}

// A shown editor on a scratch project: a.txt, big/ (kBig empty files),
// z.txt.
class EditorListerBusy : public testing::Test {
 protected:
  void SetUp() override {
    m_Dir = qel_TestMakeScratch("qel_editor_lister_busy_");
    ASSERT_FALSE(m_Dir.empty());
    fs::create_directories(m_Dir / "big");
    qel_TestWriteAll(m_Dir / "a.txt", "alpha\n");
    qel_TestWriteAll(m_Dir / "z.txt", "zeta\n");
    // Written in reverse: the order on disk is not the order shown.
    for (int i = kBig - 1; i >= 0; --i) std::ofstream(m_Dir / "big" / BigName(i)).close();
    m_Frame = new qel_CEditorFrame(false);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    ASSERT_TRUE(m_Frame->LoadProject(m_Dir.string()));
    m_Frame->Show();
    m_Tree = m_Frame->Env().EnvGetTree()->TreeGetTreeCtrl();
    ASSERT_TRUE(qel_TestWaitUntil([this] { return m_Tree->IsShownOnScreen(); }));
    qel_TestSettle(200);
  }

  void TearDown() override { qel_TestEndEditor(m_Frame, m_Dir); }

  wxTreeItemId Top(const char* name) {
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = m_Tree->GetRootItem();
    for (wxTreeItemId child = m_Tree->GetFirstChild(root, cookie); child.IsOk();
         child = m_Tree->GetNextChild(root, cookie))
      if (m_Tree->GetItemText(child) == name) return child;
    return wxTreeItemId();
  }

  // The texts of the children of `item`, in order.
  std::vector<std::string> Children(const wxTreeItemId& item) {
    std::vector<std::string> texts;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_Tree->GetFirstChild(item, cookie); child.IsOk();
         child = m_Tree->GetNextChild(item, cookie))
      texts.push_back(m_Tree->GetItemText(child).utf8_string());
    return texts;
  }

  // Whether `texts` are the first of the folder's names, in order.
  static bool IsPrefix(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i)
      if (texts[i] != BigName(static_cast<int>(i))) return false;
    return true;
  }

  void Click(const wxTreeItemId& item) {
    wxRect rect;
    ASSERT_TRUE(m_Tree->GetBoundingRect(item, rect, true));
    wxUIActionSimulator sim;
    sim.MouseMove(m_Tree->ClientToScreen(rect.GetPosition() + wxPoint(4, rect.height / 2)));
    qel_TestSettle(20);
    sim.MouseClick();
  }

  fs::path m_Dir;
  qel_CEditorFrame* m_Frame = nullptr;
  wxTreeCtrl* m_Tree = nullptr;
};

TEST_F(EditorListerBusy, ClickIsAnsweredAndStopWorksWhileAFolderFills) {
  const wxTreeItemId big = Top("big");
  const wxTreeItemId a = Top("a.txt");
  ASSERT_TRUE(big.IsOk() && a.IsOk());
  // The selection's change, and how many entries of the folder were in
  // when it came.
  size_t inAtSelection = 0;
  bool selected = false;
  bool frozenAtSelection = true;
  m_Tree->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent& event) {
    event.Skip();
    if (event.GetItem() != a) return;
    selected = true;
    inAtSelection = m_Tree->GetChildrenCount(big, false);
    // The control may hold back its painting while it fills, but never
    // once the user acts on it.
    frozenAtSelection = m_Tree->IsFrozen();
  });
  // Expanded as by its button; a.txt sits above the folder and stays put
  // while the folder fills below it.
  m_Tree->SetFocus();
  m_Tree->Expand(big);
  // The expansion returns before the folder is read: its read goes on in
  // slices too, so a click waits a slice, not the whole read.
  EXPECT_EQ(m_Tree->GetChildrenCount(big, false), 0u);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return m_Tree->GetChildrenCount(big, false) > 0; }));
  Click(a);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return selected; }));
  // Answered while the folder was filling, not after it.
  EXPECT_LT(inAtSelection, static_cast<size_t>(kBig));
  EXPECT_FALSE(frozenAtSelection);

  // Tools > Stop listing (Esc) stops it: no slice follows.
  ASSERT_LT(m_Tree->GetChildrenCount(big, false), static_cast<size_t>(kBig));
  wxCommandEvent stop(wxEVT_MENU,
                      m_Frame->GetMenuBar()->FindMenuItem("Tools", "Stop listing"));
  m_Frame->ProcessWindowEvent(stop);
  EXPECT_NE(m_Frame->GetStatusBar()->GetStatusText().Find("Stopped listing"), wxNOT_FOUND)
      << m_Frame->GetStatusBar()->GetStatusText();
  const std::vector<std::string> kept = Children(big);
  qel_TestSettle(300);
  EXPECT_EQ(Children(big).size(), kept.size());
  EXPECT_LT(kept.size(), static_cast<size_t>(kBig));
  EXPECT_TRUE(IsPrefix(kept));
  EXPECT_FALSE(m_Tree->IsFrozen());  // a stopped listing leaves it painting

  // Expanded again, the folder gets the rest after what is in: every
  // entry once, in name order, and z.txt still after the folder.
  m_Tree->Collapse(big);
  m_Tree->Expand(big);
  ASSERT_TRUE(qel_TestWaitUntil(
      [&] { return m_Tree->GetChildrenCount(big, false) >= static_cast<size_t>(kBig); },
      120000));
  const std::vector<std::string> all = Children(big);
  EXPECT_EQ(all.size(), static_cast<size_t>(kBig));
  EXPECT_TRUE(IsPrefix(all));
  qel_TestSettle(100);
  EXPECT_FALSE(m_Tree->IsFrozen());
  EXPECT_EQ(Children(m_Tree->GetRootItem()),
            (std::vector<std::string>{"a.txt", "big", "z.txt"}));
}

}  // namespace

namespace {

// Entries made and removed while the folder is still being read: once the
// listing has ended and the watch has reported them, the folder shows
// every entry on disk once, in name order, and the removed one gone.
TEST_F(EditorListerBusy, ChangesWhileAFolderIsReadShowOnceItEnds) {
  const wxTreeItemId big = Top("big");
  ASSERT_TRUE(big.IsOk());
  m_Tree->Expand(big);
  ASSERT_EQ(m_Tree->GetChildrenCount(big, false), 0u);  // still being read
  // One before every name, one after, one removed at each end.
  std::ofstream(m_Dir / "big" / "a_first.dat").close();
  std::ofstream(m_Dir / "big" / "z_last.dat").close();
  fs::remove(m_Dir / "big" / BigName(0));
  fs::remove(m_Dir / "big" / BigName(kBig - 1));
  std::vector<std::string> want;
  want.push_back("a_first.dat");
  want.push_back(BigName(0) + "  [gone]");
  for (int i = 1; i < kBig - 1; ++i) want.push_back(BigName(i));
  want.push_back(BigName(kBig - 1) + "  [gone]");
  want.push_back("z_last.dat");
  // Gone items are dropped once the folder is quiet: either form is right.
  std::vector<std::string> dropped = want;
  dropped.erase(dropped.begin() + 1);
  dropped.erase(dropped.end() - 2);
  ASSERT_TRUE(qel_TestWaitUntil([&] {
    if (m_Tree->GetChildrenCount(big, false) < static_cast<size_t>(kBig) - 2) return false;
    const std::vector<std::string> now = Children(big);
    return now == want || now == dropped;
  }, 120000)) << Children(big).size();
  EXPECT_TRUE(qel_TestWaitUntil([&] { return Children(big) == dropped; }));
}

}  // namespace
