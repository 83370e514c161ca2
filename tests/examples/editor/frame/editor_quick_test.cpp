// Quick open through the display server: Ctrl+P in the editor's window,
// typing part of a name, arrows and Enter or Esc, on a real project whose
// folders the tree has not listed. Enter expands the match's folders and
// selects its item, which opens its views.
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/editor_frame.h"
#include "frame/editor_quick_dialog.h"
#include "examples/editor_test_frame.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// The Quick open window shown now; null when there is none.
qel_CEditorQuickDialog* FindQuick() {
  for (wxWindow* top : wxTopLevelWindows)
    if (auto* quick = dynamic_cast<qel_CEditorQuickDialog*>(top))
      if (quick->IsShown()) return quick;
  return nullptr;
}

// A shown editor on a scratch project:
//   alpha.txt  zeta.txt  deep/er/target_file.txt  deep/er/other.txt
//   deep/side.txt  wide/f00.txt ... wide/f29.txt
class EditorQuick : public testing::Test {
 protected:
  void SetUp() override {
    // A running event loop, as the editor has: the folder watches need it.
    m_Loop.reset(new wxGUIEventLoop);
    m_Active.reset(new wxEventLoopActivator(m_Loop.get()));
    m_Dir = qel_TestMakeScratch("qel_editor_quick_");
    ASSERT_FALSE(m_Dir.empty());
    fs::create_directories(m_Dir / "deep" / "er");
    fs::create_directories(m_Dir / "wide");
    for (const char* file : {"alpha.txt", "zeta.txt", "deep/er/target_file.txt",
                             "deep/er/other.txt", "deep/side.txt"})
      qel_TestWriteAll(m_Dir / file, std::string(file) + "\n");
    for (int i = 0; i < 30; ++i)
      qel_TestWriteAll(m_Dir / "wide" / ("f" + std::to_string(100 + i).substr(1) + ".txt"), "");
    m_Frame = qel_TestShowEditor(m_Dir, QEL_EDITOR_MODULES_DIR);
    m_Tree = m_Frame->Env().EnvGetTree()->TreeGetTreeCtrl();
  }

  void TearDown() override {
    qel_TestEndEditor(m_Frame, m_Dir);
    m_Active.reset();
    m_Loop.reset();
  }

  std::string Selected() { return qel_TestSelectedPath(m_Frame); }

  bool Expanded(const std::string& path) {
    wxTreeItemId item;
    m_Frame->Env().EnvFindItemOfPath(item, path.c_str());
    return item.IsOk() && m_Tree->IsExpanded(item);
  }

  // Ctrl+P, then `typed` in the field once it has the keyboard.
  qel_CEditorQuickDialog* Open(const std::string& typed) {
    wxUIActionSimulator sim;
    sim.Char('p', wxMOD_CONTROL);
    qel_CEditorQuickDialog* quick = nullptr;
    EXPECT_TRUE(qel_TestWaitUntil([&] {
      quick = FindQuick();
      return quick != nullptr && wxWindow::FindFocus() == quick->Field();
    }));
    if (quick == nullptr) return nullptr;
    sim.Text(typed.c_str());
    EXPECT_TRUE(qel_TestWaitUntil(
        [&] { return quick->Field()->GetValue().utf8_string() == typed; }))
        << quick->Field()->GetValue();
    return quick;
  }

  std::unique_ptr<wxGUIEventLoop> m_Loop;
  std::unique_ptr<wxEventLoopActivator> m_Active;
  fs::path m_Dir;
  qel_CEditorFrame* m_Frame = nullptr;
  wxTreeCtrl* m_Tree = nullptr;
};

TEST_F(EditorQuick, EnterExpandsTheFoldersOfTheMatchAndSelectsIt) {
  EXPECT_FALSE(Expanded("deep"));
  qel_CEditorQuickDialog* quick = Open("targf");
  ASSERT_NE(quick, nullptr);
  ASSERT_FALSE(quick->Matches().empty());
  EXPECT_EQ(quick->Matches()[0], "deep/er/target_file.txt");
  wxUIActionSimulator().Char(WXK_RETURN);
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Selected() == "deep/er/target_file.txt"; }))
      << Selected();
  EXPECT_TRUE(qel_TestWaitUntil([] { return FindQuick() == nullptr; }));
  EXPECT_TRUE(Expanded("deep"));
  EXPECT_TRUE(Expanded("deep/er"));
  EXPECT_FALSE(Expanded("wide"));
  EXPECT_NE(m_Frame->Env().EnvGetActiveDep(), nullptr);  // its views opened
}

TEST_F(EditorQuick, ArrowsChooseAmongTheMatches) {
  qel_CEditorQuickDialog* quick = Open("txt");
  ASSERT_NE(quick, nullptr);
  ASSERT_GE(quick->Matches().size(), 3u);
  wxUIActionSimulator sim;
  // Down twice, Up once: the second match.
  for (int key : {WXK_DOWN, WXK_DOWN, WXK_UP}) {
    sim.Char(key);
    qel_TestSettle(50);
  }
  const std::string second = quick->Matches()[1];
  sim.Char(WXK_RETURN);
  EXPECT_TRUE(qel_TestWaitUntil([&] { return Selected() == second; }))
      << Selected() << " instead of " << second;
}

TEST_F(EditorQuick, EscClosesAndLeavesTheSelection) {
  const std::string before = Selected();
  qel_CEditorQuickDialog* quick = Open("zeta");
  ASSERT_NE(quick, nullptr);
  wxUIActionSimulator().Char(WXK_ESCAPE);
  EXPECT_TRUE(qel_TestWaitUntil([] { return FindQuick() == nullptr; }));
  qel_TestSettle(100);
  EXPECT_EQ(Selected(), before);
  // Ctrl+P opens it again, empty.
  quick = Open("");
  ASSERT_NE(quick, nullptr);
  EXPECT_TRUE(quick->Matches().empty());
  wxUIActionSimulator().Char(WXK_ESCAPE);
  EXPECT_TRUE(qel_TestWaitUntil([] { return FindQuick() == nullptr; }));
}

TEST_F(EditorQuick, TheWatchesKeepTheIndexCurrent) {
  // The project folder is listed, so watched: what changes in it reaches
  // the index.
  ASSERT_TRUE(qel_TestWaitUntil([this] { return m_Frame->FolderWatch().IsWatched(""); }));
  qel_TestWriteAll(m_Dir / "fresh_name.txt", "f");
  fs::remove(m_Dir / "zeta.txt");
  EXPECT_TRUE(qel_TestWaitUntil([this] { return m_Frame->Index().Contains("fresh_name.txt"); }));
  EXPECT_TRUE(qel_TestWaitUntil([this] { return !m_Frame->Index().Contains("zeta.txt"); }));
  qel_CEditorQuickDialog* quick = Open("freshn");
  ASSERT_NE(quick, nullptr);
  ASSERT_FALSE(quick->Matches().empty());
  EXPECT_EQ(quick->Matches()[0], "fresh_name.txt");
  wxUIActionSimulator().Char(WXK_RETURN);
  EXPECT_TRUE(qel_TestWaitUntil([&] { return Selected() == "fresh_name.txt"; })) << Selected();
}

}  // namespace
