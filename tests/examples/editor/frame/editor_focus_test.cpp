// The keyboard stays where the user put it. Moving through the tree with
// its keys (arrows, Home/End, PageUp/PageDown, a type-ahead letter) opens
// each item's views behind the tree: the tree keeps the focus, no key
// reaches a document, nothing becomes unsaved and no file changes. Enter
// on the item, a double click on it, or a click in its view gives the view
// the keyboard. Keys and clicks go through the display server to the
// editor's own window.
#include <gtest/gtest.h>
#include <wx/stc/stc.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/editor_frame.h"
#include "examples/editor_test_frame.h"
#include "gui/interf/gui_interf_dep.h"
#include "gui/interf/gui_interf_tree.h"
#include "support/test_files.h"
#include "util/base/util_eye.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"alpha.txt", "beta.txt", "omega.txt", "todo.txt"};

// Whether `window` is `ancestor` or lies inside it.
bool Within(const wxWindow* window, const wxWindow* ancestor) {
  for (; window != nullptr; window = window->GetParent())
    if (window == ancestor) return true;
  return false;
}

wxStyledTextCtrl* FindText(wxWindow* window) {
  if (auto* text = dynamic_cast<wxStyledTextCtrl*>(window)) return text;
  for (wxWindow* child : window->GetChildren())
    if (wxStyledTextCtrl* text = FindText(child)) return text;
  return nullptr;
}

// A shown editor window on a scratch project of text files and a folder,
// more items than the tree shows at once:
//   alpha.txt beta.txt omega.txt page00.txt ... page59.txt sub/inner.txt todo.txt
class EditorFocus : public testing::Test {
 protected:
  void SetUp() override {
    m_Dir = qel_TestMakeScratch("qel_editor_focus_");
    ASSERT_FALSE(m_Dir.empty());
    fs::create_directories(m_Dir / "sub");
    for (const char* file : kFiles) qel_TestWriteAll(m_Dir / file, std::string(file) + "\n");
    qel_TestWriteAll(m_Dir / "sub" / "inner.txt", "inner\n");
    for (int i = 0; i < 60; ++i)
      qel_TestWriteAll(m_Dir / ("page" + std::to_string(100 + i).substr(1) + ".txt"), "p");
    m_Frame = new qel_CEditorFrame(false);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    ASSERT_TRUE(m_Frame->LoadProject(m_Dir.string()));
    m_Frame->Show();
    m_Tree = m_Frame->Env().EnvGetTree()->TreeGetTreeCtrl();
    ASSERT_NE(m_Tree, nullptr);
    ASSERT_TRUE(qel_TestWaitUntil([this] { return m_Tree->IsShownOnScreen(); }));
    qel_TestSettle(200);
  }

  void TearDown() override { qel_TestEndEditor(m_Frame, m_Dir); }

  std::string Selected() { return qel_TestSelectedPath(m_Frame); }

  // Clicks on the text of the item of `path`.
  void ClickItem(const std::string& path) { qel_TestClickTreeItem(m_Frame, m_Tree, path); }

  // Presses `key` and waits until the selection is the item of `path`
  // (null: another item than before).
  void Press(int key, const char* path) {
    const std::string before = Selected();
    wxUIActionSimulator().Char(key);
    EXPECT_TRUE(qel_TestWaitUntil([&] {
      return path != nullptr ? Selected() == path : Selected() != before;
    })) << "selected: " << Selected();
    qel_TestSettle(100);  // a key meant for elsewhere would have arrived
  }

  // The focus is in the tree, no document is unsaved, and every file is as
  // written.
  void ExpectUntouched() {
    EXPECT_EQ(wxWindow::FindFocus(), m_Tree);
    EXPECT_FALSE(m_Frame->Env().AnyDirty());
    for (const char* file : kFiles)
      EXPECT_EQ(qel_TestReadAll(m_Dir / file), std::string(file) + "\n") << file;
  }

  fs::path m_Dir;
  qel_CEditorFrame* m_Frame = nullptr;
  wxTreeCtrl* m_Tree = nullptr;
};

}  // namespace

TEST_F(EditorFocus, TreeKeysMoveTheSelectionAndNeverReachADocument) {
  ClickItem("alpha.txt");
  ExpectUntouched();
  ASSERT_NE(m_Frame->Env().EnvGetActiveDep(), nullptr);  // its view is open
  ASSERT_NE(FindText(m_Frame->GetEditArea()), nullptr);
  // Entries in name order; a page down or up moves by what the tree shows.
  const struct {
    const char* name;
    int key;
    const char* selected;
  } steps[] = {
      {"Down", WXK_DOWN, "beta.txt"},
      {"Down", WXK_DOWN, "omega.txt"},
      {"Up", WXK_UP, "beta.txt"},
      {"End", WXK_END, "todo.txt"},
      {"Home", WXK_HOME, ""},
      {"PageDown", WXK_PAGEDOWN, nullptr},
      {"PageUp", WXK_PAGEUP, ""},
      {"End", WXK_END, "todo.txt"},
      {"PageUp", WXK_PAGEUP, nullptr},
      {"type-ahead o", 'o', "omega.txt"},
      {"type-ahead a", 'a', "alpha.txt"},
      {"Down", WXK_DOWN, "beta.txt"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // A type-ahead letter starts a new search once the last one is old.
    if (step.key < WXK_START) qel_TestSettle(1200);
    Press(step.key, step.selected);
    ExpectUntouched();
    EXPECT_NE(m_Frame->Env().EnvGetActiveDep(), nullptr);
  }
}

TEST_F(EditorFocus, EnterOrAClickGivesTheViewTheKeyboard) {
  ClickItem("beta.txt");
  ExpectUntouched();
  wxUIActionSimulator sim;
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(qel_TestWaitUntil(
      [this] { return Within(wxWindow::FindFocus(), m_Frame->GetEditArea()); }));
  // Typed now, the keys are the document's.
  sim.Char('x');
  ASSERT_TRUE(qel_TestWaitUntil([this] { return m_Frame->Env().IsDirtyPath("beta.txt"); }));

  // Back in the tree, the keys move the selection again; the changed
  // document keeps its text, unsaved, and takes nothing more.
  ClickItem("alpha.txt");
  EXPECT_EQ(wxWindow::FindFocus(), m_Tree);
  Press(WXK_DOWN, "beta.txt");
  Press(WXK_DOWN, "omega.txt");
  EXPECT_EQ(wxWindow::FindFocus(), m_Tree);
  EXPECT_TRUE(m_Frame->Env().IsDirtyPath("beta.txt"));
  EXPECT_FALSE(m_Frame->Env().IsDirtyPath("omega.txt"));
  EXPECT_EQ(qel_TestReadAll(m_Dir / "beta.txt"), "beta.txt\n");

  // A click in the view gives it the keyboard.
  wxStyledTextCtrl* text = FindText(m_Frame->GetEditArea());
  ASSERT_NE(text, nullptr);
  sim.MouseMove(text->GetScreenRect().GetPosition() + wxPoint(60, 10));
  qel_TestSettle(50);
  sim.MouseClick();
  ASSERT_TRUE(qel_TestWaitUntil([&] { return wxWindow::FindFocus() == text; }));
  EXPECT_EQ(Selected(), "omega.txt");

  // So does a double click on an item, after its first click selected it
  // with the keyboard left in the tree.
  ClickItem("alpha.txt");
  EXPECT_EQ(wxWindow::FindFocus(), m_Tree);
  qel_TestSettle(600);  // the next clicks are a double click of their own
  sim.MouseDblClick();
  ASSERT_TRUE(qel_TestWaitUntil(
      [this] { return Within(wxWindow::FindFocus(), m_Frame->GetEditArea()); }));
  EXPECT_EQ(Selected(), "alpha.txt");
  EXPECT_FALSE(m_Frame->Env().IsDirtyPath("alpha.txt"));
}

// Modules > Reload (Ctrl+R) typed in the tree rebuilds it around the
// selected item, the project folder included: its views open again behind
// the tree, which keeps the keyboard.
TEST_F(EditorFocus, AReloadFromTheTreeLeavesTheKeyboardThere) {
  for (const char* path : {"", "beta.txt"}) {
    SCOPED_TRACE(std::string("'") + path + "'");
    ClickItem(path);
    ExpectUntouched();
    // The view of the old build goes with it; one of the new build opens.
    qel_CUtilEye<qel_CGuiInterfDep> before(m_Frame->Env().EnvGetActiveDep());
    ASSERT_NE(static_cast<qel_CGuiInterfDep*>(before), nullptr);
    wxUIActionSimulator().Char('r', wxMOD_CONTROL);
    ASSERT_TRUE(qel_TestWaitUntil([&] { return static_cast<qel_CGuiInterfDep*>(before) == nullptr; }));
    EXPECT_EQ(Selected(), path);
    EXPECT_NE(m_Frame->Env().EnvGetActiveDep(), nullptr);
    qel_TestSettle(200);
    ExpectUntouched();
    Press(WXK_DOWN, *path ? "omega.txt" : "alpha.txt");
    ExpectUntouched();
  }
}
