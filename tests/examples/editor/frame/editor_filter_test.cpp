// The tree's filter field through the display server, on a real project
// whose folders the tree has not listed: what the tree shows while a
// filter is typed, and the tree given back by Esc or an empty field.
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "examples/editor_test_frame.h"
#include "frame/editor_frame.h"
#include "gui/interf/gui_interf_node.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// A shown editor on a scratch project:
//   alpha.txt  zeta.txt  deep/er/target_file.txt  deep/er/other.txt
//   deep/er/TARGET_two.txt  deep/side.txt  wide/f00.txt ... wide/f29.txt
class EditorFilter : public testing::Test {
 protected:
  void SetUp() override {
    m_Loop.reset(new wxGUIEventLoop);
    m_Active.reset(new wxEventLoopActivator(m_Loop.get()));
    m_Dir = qel_TestMakeScratch("qel_editor_filter_");
    ASSERT_FALSE(m_Dir.empty());
    fs::create_directories(m_Dir / "deep" / "er");
    fs::create_directories(m_Dir / "wide");
    for (const char* file : {"alpha.txt", "zeta.txt", "deep/er/target_file.txt",
                             "deep/er/other.txt", "deep/er/TARGET_two.txt", "deep/side.txt"})
      qel_TestWriteAll(m_Dir / file, std::string(file) + "\n");
    for (int i = 0; i < 30; ++i)
      qel_TestWriteAll(m_Dir / "wide" / ("f" + std::to_string(100 + i).substr(1) + ".txt"), "");
  }

  void Open() {
    m_Frame = qel_TestShowEditor(m_Dir, QEL_EDITOR_MODULES_DIR);
    m_Tree = m_Frame->Env().EnvGetTree()->TreeGetTreeCtrl();
  }

  void TearDown() override {
    qel_TestEndEditor(m_Frame, m_Dir);
    m_Active.reset();
    m_Loop.reset();
  }

  wxTreeItemId Item(const std::string& path) {
    // A walk of the items as they are: a look-up through the environment
    // would list folders.
    std::vector<std::pair<wxTreeItemId, std::string>> stack{{m_Tree->GetRootItem(), ""}};
    while (!stack.empty()) {
      const auto top = stack.back();
      stack.pop_back();
      if (top.second == path) return top.first;
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = m_Tree->GetFirstChild(top.first, cookie); child.IsOk();
           child = m_Tree->GetNextChild(top.first, cookie)) {
        const std::string name = m_Frame->Env().NameOfItem(child);
        stack.emplace_back(child, top.second.empty() ? name : top.second + "/" + name);
      }
    }
    return wxTreeItemId();
  }

  // The project paths of every item below the root, sorted.
  std::vector<std::string> Shown() {
    std::vector<std::string> paths;
    std::vector<std::pair<wxTreeItemId, std::string>> stack{{m_Tree->GetRootItem(), ""}};
    while (!stack.empty()) {
      const auto top = stack.back();
      stack.pop_back();
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = m_Tree->GetFirstChild(top.first, cookie); child.IsOk();
           child = m_Tree->GetNextChild(top.first, cookie)) {
        const std::string name = m_Frame->Env().NameOfItem(child);
        const std::string path = top.second.empty() ? name : top.second + "/" + name;
        paths.push_back(path);
        stack.emplace_back(child, path);
      }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  bool Expanded(const std::string& path) {
    const wxTreeItemId item = Item(path);
    return item.IsOk() && m_Tree->IsExpanded(item);
  }

  // Ctrl+Shift+E, then `typed` in the field once it has the keyboard.
  void Filter(const std::string& typed) {
    wxUIActionSimulator sim;
    sim.Char('e', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(qel_TestWaitUntil(
        [&] { return wxWindow::FindFocus() == m_Frame->TreeFilter().Field(); }));
    sim.Text(typed.c_str());
    ASSERT_TRUE(qel_TestWaitUntil(
        [&] { return m_Frame->TreeFilter().Field()->GetValue().utf8_string() == typed; }))
        << m_Frame->TreeFilter().Field()->GetValue();
  }

  bool Escape() {
    wxUIActionSimulator().Char(WXK_ESCAPE);
    return qel_TestWaitUntil([&] { return !m_Frame->TreeFilter().IsFiltered(); });
  }

  std::string Selected() { return qel_TestSelectedPath(m_Frame); }

  std::unique_ptr<wxGUIEventLoop> m_Loop;
  std::unique_ptr<wxEventLoopActivator> m_Active;
  fs::path m_Dir;
  qel_CEditorFrame* m_Frame = nullptr;
  wxTreeCtrl* m_Tree = nullptr;
};

TEST_F(EditorFilter, ShowsMatchesFromUnlistedFoldersWithTheirFoldersAndEscRestores) {
  Open();
  // The user's tree: "wide" expanded, alpha.txt selected, "deep" never
  // listed.
  m_Tree->Expand(Item("wide"));
  ASSERT_TRUE(m_Frame->SelectPath("alpha.txt"));
  m_Tree->SetFocus();
  ASSERT_TRUE(qel_TestWaitUntil(
      [&] { return Expanded("wide") && Item("wide/f29.txt").IsOk(); }));
  ASSERT_TRUE(Item("deep").IsOk());
  ASSERT_FALSE(Item("deep/er").IsOk());
  const std::vector<std::string> before = Shown();
  qel_CGuiInterfDep* view = m_Frame->Env().EnvGetActiveDep();
  ASSERT_NE(view, nullptr);

  Filter("Target");
  // Case does not matter; the folders above the matches are shown and
  // expanded; nothing else is.
  const std::vector<std::string> expected = {"deep", "deep/er", "deep/er/TARGET_two.txt",
                                             "deep/er/target_file.txt"};
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Shown() == expected; }))
      << testing::PrintToString(Shown());
  EXPECT_TRUE(m_Frame->TreeFilter().IsFiltered());
  EXPECT_TRUE(Expanded("deep"));
  EXPECT_TRUE(Expanded("deep/er"));
  EXPECT_EQ(m_Frame->TreeFilter().Note(), "2 matches");
  // Every item shown is bound to its kind's node, as a listing binds it.
  for (const std::string& path : expected)
    EXPECT_NE(qel_CGuiInterfNode::NodeOfTreeItemId(m_Frame->Env().EnvGetTree(), Item(path)),
              nullptr)
        << path;
  // The document that was open stays open: the filter opens and closes no
  // view.
  EXPECT_EQ(m_Frame->Env().EnvGetActiveDep(), view);
  EXPECT_EQ(m_Frame->Env().EditPath(), "alpha.txt");

  // One more letter narrows it; a letter less widens it again.
  wxUIActionSimulator sim;
  sim.Text("_t");
  EXPECT_TRUE(qel_TestWaitUntil([&] {
    return Shown() == std::vector<std::string>{"deep", "deep/er", "deep/er/TARGET_two.txt"};
  })) << testing::PrintToString(Shown());

  ASSERT_TRUE(Escape());
  EXPECT_EQ(m_Frame->TreeFilter().Field()->GetValue(), "");
  EXPECT_EQ(m_Frame->TreeFilter().Note(), "");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Shown() == before; }))
      << testing::PrintToString(Shown());
  EXPECT_TRUE(Expanded("wide"));
  EXPECT_FALSE(Expanded("deep"));
  EXPECT_EQ(Selected(), "alpha.txt");
  EXPECT_EQ(m_Frame->Env().EditPath(), "alpha.txt");
}

TEST_F(EditorFilter, TheSelectedItemStaysWhenItMatchesAndTheChoiceMadeStaysAfter) {
  Open();
  ASSERT_TRUE(m_Frame->SelectPath("wide/f07.txt"));
  m_Tree->SetFocus();
  Filter("f0");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Shown().size() == 11; }))
      << testing::PrintToString(Shown());
  EXPECT_EQ(Selected(), "wide/f07.txt");
  // Choosing a match in the tree opens it, and clearing the field with the
  // keyboard shows the whole tree with the chosen item selected.
  m_Tree->SetFocus();
  ASSERT_TRUE(qel_TestWaitUntil([&] { return wxWindow::FindFocus() == m_Tree; }));
  wxUIActionSimulator sim;
  sim.Char(WXK_DOWN);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Selected() == "wide/f08.txt"; })) << Selected();
  EXPECT_EQ(m_Frame->Env().EditPath(), "wide/f08.txt");
  m_Frame->TreeFilter().Focus();
  ASSERT_TRUE(qel_TestWaitUntil(
      [&] { return wxWindow::FindFocus() == m_Frame->TreeFilter().Field(); }));
  sim.Char(WXK_BACK);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return !m_Frame->TreeFilter().IsFiltered(); }));
  EXPECT_EQ(Selected(), "wide/f08.txt");
  EXPECT_TRUE(Expanded("wide"));
  EXPECT_EQ(Shown().size(), 2u + 2u + 30u);  // alpha, zeta, deep, wide and its files
}

TEST_F(EditorFilter, AMatchingFolderOpensToAllItHolds) {
  Open();
  Filter("target");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Item("deep/er/target_file.txt").IsOk(); }));
  // "deep" held only the way to the matches; now it is a match itself.
  m_Frame->TreeFilter().Field()->SetValue("deep");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Shown() == std::vector<std::string>{"deep"}; }))
      << testing::PrintToString(Shown());
  m_Tree->Expand(Item("deep"));
  EXPECT_TRUE(qel_TestWaitUntil([&] {
    return Shown() == std::vector<std::string>{"deep", "deep/er", "deep/side.txt"};
  })) << testing::PrintToString(Shown());
  EXPECT_TRUE(m_Frame->TreeFilter().IsFiltered());
}

TEST_F(EditorFilter, DownInTheFieldChoosesTheFirstMatchAndEscInTheTreeRestores) {
  Open();
  Filter("other");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Item("deep/er/other.txt").IsOk(); }));
  wxUIActionSimulator sim;
  sim.Char(WXK_DOWN);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Selected() == "deep/er/other.txt"; }))
      << Selected();
  EXPECT_EQ(wxWindow::FindFocus(), m_Tree);
  EXPECT_EQ(m_Frame->Env().EditPath(), "deep/er/other.txt");
  // Esc in the tree: the whole tree, with the chosen item shown in it.
  ASSERT_TRUE(Escape());
  EXPECT_EQ(m_Frame->TreeFilter().Field()->GetValue(), "");
  EXPECT_EQ(Selected(), "deep/er/other.txt");
  EXPECT_TRUE(Expanded("deep/er"));
  EXPECT_TRUE(Item("deep/side.txt").IsOk());
  EXPECT_TRUE(Item("wide").IsOk());
}

TEST_F(EditorFilter, QuickOpenOfAnItemFilteredOutShowsTheWholeTree) {
  Open();
  Filter("side");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Item("deep/side.txt").IsOk(); }));
  ASSERT_TRUE(m_Frame->RevealPath("wide/f03.txt"));
  EXPECT_FALSE(m_Frame->TreeFilter().IsFiltered());
  EXPECT_EQ(m_Frame->TreeFilter().Field()->GetValue(), "");
  EXPECT_EQ(Selected(), "wide/f03.txt");
  EXPECT_TRUE(Expanded("wide"));
  // One the filter shows is chosen in the filtered tree.
  Filter("side");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Item("deep/side.txt").IsOk(); }));
  ASSERT_TRUE(m_Frame->RevealPath("deep/side.txt"));
  EXPECT_TRUE(m_Frame->TreeFilter().IsFiltered());
  EXPECT_EQ(Selected(), "deep/side.txt");
}

TEST_F(EditorFilter, AReloadOfTheModulesKeepsTheFilter) {
  Open();
  m_Tree->Expand(Item("wide"));
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Item("wide/f29.txt").IsOk(); }));
  Filter("target");
  const std::vector<std::string> expected = {"deep", "deep/er", "deep/er/TARGET_two.txt",
                                             "deep/er/target_file.txt"};
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Shown() == expected; }));
  // Every node goes with its module's code; the tree is filled again and
  // filtered again, each item bound to a node of the new build.
  m_Frame->Modules().ReloadAll();
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Shown() == expected; }))
      << testing::PrintToString(Shown());
  EXPECT_TRUE(m_Frame->TreeFilter().IsFiltered());
  for (const std::string& path : expected)
    EXPECT_NE(qel_CGuiInterfNode::NodeOfTreeItemId(m_Frame->Env().EnvGetTree(), Item(path)),
              nullptr)
        << path;
  // The tree before the filter is still the one Esc gives back.
  ASSERT_TRUE(Escape());
  EXPECT_TRUE(Expanded("wide"));
  EXPECT_FALSE(Expanded("deep"));
}

TEST_F(EditorFilter, UnsavedTextOfADocumentFilteredOutIsKept) {
  Open();
  ASSERT_TRUE(m_Frame->SelectPath("zeta.txt"));
  auto* text = qel_TestFindWindow<wxStyledTextCtrl>(
      dynamic_cast<wxWindow*>(m_Frame->Env().EnvGetActiveDep()));
  ASSERT_NE(text, nullptr);
  text->AppendText("unsaved");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return m_Frame->Env().IsDirtyPath("zeta.txt"); }));
  m_Tree->SetFocus();
  Filter("side");
  ASSERT_TRUE(qel_TestWaitUntil([&] {
    return Shown() == std::vector<std::string>{"deep", "deep/side.txt"};
  })) << testing::PrintToString(Shown());
  EXPECT_TRUE(m_Frame->Env().IsDirtyPath("zeta.txt"));
  EXPECT_EQ(text->GetText().utf8_string(), "zeta.txt\nunsaved");
  ASSERT_TRUE(Escape());
  EXPECT_TRUE(m_Frame->Env().IsDirtyPath("zeta.txt"));
  EXPECT_EQ(Selected(), "zeta.txt");
  EXPECT_TRUE(m_Tree->IsBold(Item("zeta.txt")));
  EXPECT_EQ(qel_TestReadAll(m_Dir / "zeta.txt"), "zeta.txt\n");  // nothing written
}

TEST_F(EditorFilter, TheWatchesKeepAFilteredTreeCurrent) {
  Open();
  Filter("target");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Item("deep/er/target_file.txt").IsOk(); }));
  // A new match in a folder shown, one gone, and one that does not match.
  qel_TestWriteAll(m_Dir / "deep" / "er" / "target_new.txt", "");
  qel_TestWriteAll(m_Dir / "deep" / "er" / "plain.txt", "");
  fs::remove(m_Dir / "deep" / "er" / "TARGET_two.txt");
  EXPECT_TRUE(qel_TestWaitUntil([&] {
    return Shown() == std::vector<std::string>{"deep", "deep/er", "deep/er/target_file.txt",
                                               "deep/er/target_new.txt"};
  })) << testing::PrintToString(Shown());
  ASSERT_TRUE(Escape());
  m_Tree->Expand(Item("deep"));
  m_Tree->Expand(Item("deep/er"));
  EXPECT_TRUE(qel_TestWaitUntil([&] { return Item("deep/er/plain.txt").IsOk(); }));
  EXPECT_FALSE(Item("deep/er/TARGET_two.txt").IsOk());
}

TEST_F(EditorFilter, ManyMatchesShowTheFirstAndSayHowManyMore) {
  const size_t many = 1500;
  fs::create_directories(m_Dir / "many");
  for (size_t i = 0; i < many; ++i)
    qel_TestWriteAll(m_Dir / "many" / ("m" + std::to_string(10000 + i) + ".dat"), "");
  Open();
  Filter(".dat");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Shown().size() == 1 + 1000; }))
      << Shown().size();
  EXPECT_EQ(m_Frame->TreeFilter().Note(), "1,000 shown, 500 more\xE2\x80\xA6 (type more)");
  std::string hidden;  // a match not shown
  for (size_t i = 0; i < many && hidden.empty(); ++i) {
    const std::string path = "many/m" + std::to_string(10000 + i) + ".dat";
    if (!Item(path).IsOk()) hidden = path;
  }
  ASSERT_FALSE(hidden.empty());
  // The window answers meanwhile and after: a narrower filter is shown.
  wxUIActionSimulator().Char(WXK_BACK);
  ASSERT_TRUE(
      qel_TestWaitUntil([&] { return m_Frame->TreeFilter().Field()->GetValue() == ".da"; }));
  m_Frame->TreeFilter().Field()->SetValue("m11499");
  EXPECT_TRUE(qel_TestWaitUntil([&] {
    return Shown() == std::vector<std::string>{"many", "many/m11499.dat"};
  })) << Shown().size();
  // A match chosen among those not shown (the tree shows the first 1,000)
  // stays while the filter changes and still matches.
  m_Frame->TreeFilter().Field()->ChangeValue("");
  m_Frame->TreeFilter().Clear();
  ASSERT_TRUE(m_Frame->SelectPath(hidden.c_str()));
  m_Frame->TreeFilter().Field()->SetValue(".dat");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return m_Frame->TreeFilter().Pending() == 0; }));
  EXPECT_TRUE(Item(hidden).IsOk());
  EXPECT_EQ(Selected(), hidden);
  EXPECT_EQ(Shown().size(), 1u + 1001u);
}

}  // namespace
