// One unsaved-changes state, shown three ways at once: the document's tree
// item in bold, the panel's "Unsaved changes", and the window title (the
// document's name with a leading "*", and the project's name). Keys are
// typed into the editor's own window through the display server: typing,
// Ctrl+S, Ctrl+Z back to the saved text (clean again) and below it, Ctrl+Y
// back to it and away from it. Then through the environment: the memory
// limit said in the status bar, a saved point it dropped never reached
// again, and a document's history following its rename.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/stc/stc.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "frame/editor_frame.h"
#include "examples/editor_test_files.h"
#include "examples/editor_test_frame.h"

using namespace qel_test;

namespace {

// Runs the event loop until `done` holds, for at most `ms`; a loaded
// machine may take seconds to deliver keys.
bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    wxYield();
    wxMilliSleep(5);
  }
  return true;
}

void Settle(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    wxYield();
    wxMilliSleep(5);
  }
}

class EditorDirty : public testing::Test {
 protected:
  void SetUp() override {
    m_Dir = qel_TestMakeScratch("qel_editor_dirty_");
    ASSERT_FALSE(m_Dir.empty());
    m_Project = m_Dir / "diary";
    fs::create_directories(m_Project);
    qel_TestWriteAll(m_Project / "notes.txt", "hello\n");
    qel_TestWriteAll(m_Project / "other.txt", "other\n");
    m_Frame = new qel_CEditorFrame(true);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
    m_Frame->Show();
    m_Frame->Raise();
    ASSERT_TRUE(WaitFor([this] { return m_Frame->IsShownOnScreen(); }));
    Settle(200);
  }
  void TearDown() override { qel_TestEndEditor(m_Frame, m_Dir); }

  qel_CEditorEnv& Env() { return m_Frame->Env(); }
  wxStyledTextCtrl* Text() { return Find<wxStyledTextCtrl>(m_Frame->GetEditArea()); }
  template <class T>
  static T* Find(wxWindow* wnd) {
    return qel_TestFindWindow<T>(wnd);
  }
  std::string Chunk(const char* path) { return BytesOf(Env().EnvFindChunk(path)); }

  // The three answers for `path`: bold item, the panel's value, the title.
  bool Bold(const char* path) {
    wxTreeItemId item;
    Env().EnvFindItemOfPath(item, path);
    return item.IsOk() && Env().EnvGetTree()->TreeGetTreeCtrl()->IsBold(item);
  }
  std::string Panel() {
    wxWindowList& children = m_Frame->GetPropArea()->GetChildren();
    for (auto it = children.begin(); it != children.end(); ++it) {
      auto* name = dynamic_cast<wxStaticText*>(*it);
      if (name == nullptr || name->GetLabel() != "Unsaved changes") continue;
      auto value = std::next(it);
      return value != children.end() ? (*value)->GetLabel().utf8_string() : "";
    }
    return "(no row)";
  }
  std::string Title() { return m_Frame->GetTitle().utf8_string(); }
  // Checks every answer once they have had their chance to change.
  void ExpectDirty(bool dirty, const std::string& text) {
    ASSERT_TRUE(WaitFor([&] { return Chunk("notes.txt") == text; }))
        << "the document holds \"" << Chunk("notes.txt") << "\", not \"" << text << "\"";
    wxStyledTextCtrl* shown = Text();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetText().utf8_string(), text);
    EXPECT_EQ(Bold("notes.txt"), dirty);
    EXPECT_EQ(Panel(), dirty ? "yes" : "no");
    EXPECT_EQ(Title(), std::string(dirty ? "*" : "") + "notes.txt - diary - qelcore sample editor");
    EXPECT_FALSE(Bold("other.txt"));
  }
  // Puts the keyboard focus into the text view with a click.
  void ClickIntoText() {
    wxStyledTextCtrl* text = Text();
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(WaitFor([text] { return text->IsShownOnScreen(); }));
    wxUIActionSimulator sim;
    sim.MouseMove(text->ClientToScreen(wxPoint(text->GetClientSize().x / 2, 4)));
    sim.MouseClick();
    if (!WaitFor([text] { return wxWindow::FindFocus() == text; }, 5000)) text->SetFocus();
    ASSERT_TRUE(WaitFor([text] { return wxWindow::FindFocus() == text; }));
    // The start of the document, after the click in the display's queue.
    Key(WXK_HOME, wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([text] { return text->GetCurrentPos() == 0; }));
  }
  void Key(int key, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
  }

  fs::path m_Dir;
  fs::path m_Project;
  qel_CEditorFrame* m_Frame = nullptr;
};

TEST_F(EditorDirty, EditSaveUndoAndRedoShowOneState) {
  EXPECT_EQ(Title(), "diary - qelcore sample editor");
  ASSERT_TRUE(m_Frame->SelectPath("notes.txt"));
  ClickIntoText();
  ExpectDirty(false, "hello\n");

  // Two keys: two steps.
  Key('a');
  ASSERT_TRUE(WaitFor([this] { return Chunk("notes.txt") == "ahello\n"; }));
  Key('b');
  ExpectDirty(true, "abhello\n");

  Key('s', wxMOD_CONTROL);
  ASSERT_TRUE(WaitFor([this] { return qel_TestReadAll(m_Project / "notes.txt") == "abhello\n"; }));
  ExpectDirty(false, "abhello\n");

  Key('c');
  ExpectDirty(true, "abchello\n");

  // Undo back to the saved text: clean again; below it: dirty.
  const struct {
    int key;
    int modifiers;
    const char* text;
    bool dirty;
  } steps[] = {
      {'z', wxMOD_CONTROL, "abhello\n", false},
      {'z', wxMOD_CONTROL, "ahello\n", true},
      {'y', wxMOD_CONTROL, "abhello\n", false},
      {'y', wxMOD_CONTROL, "abchello\n", true},
      {'z', wxMOD_CONTROL, "abhello\n", false},
      {'z', wxMOD_CONTROL | wxMOD_SHIFT, "abchello\n", true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.text);
    Key(step.key, step.modifiers);
    ExpectDirty(step.dirty, step.text);
  }
  // The file holds what was saved all along.
  EXPECT_EQ(qel_TestReadAll(m_Project / "notes.txt"), "abhello\n");
}

TEST_F(EditorDirty, AnotherDocumentKeepsItsOwnState) {
  ASSERT_TRUE(m_Frame->SelectPath("notes.txt"));
  ClickIntoText();
  Key('x');
  ExpectDirty(true, "xhello\n");
  // Another document shown: the title names it, clean; the first stays
  // bold.
  ASSERT_TRUE(m_Frame->SelectPath("other.txt"));
  ASSERT_TRUE(WaitFor([this] { return Title() == "other.txt - diary - qelcore sample editor"; }))
      << Title();
  EXPECT_TRUE(Bold("notes.txt"));
  EXPECT_FALSE(Bold("other.txt"));
  EXPECT_EQ(Panel(), "no");
  // Undo from there takes back the change in the first document.
  ASSERT_TRUE(Env().EnvUndo());
  EXPECT_EQ(Chunk("notes.txt"), "hello\n");
  EXPECT_FALSE(Bold("notes.txt"));
  ASSERT_TRUE(m_Frame->SelectPath("notes.txt"));
  ExpectDirty(false, "hello\n");
}

// Without the keyboard: the history through the environment, as modules
// and the menus reach it.
class EditorHistory : public testing::Test {
 protected:
  void SetUp() override {
    m_Dir = qel_TestMakeScratch("qel_editor_history_");
    ASSERT_FALSE(m_Dir.empty());
    fs::create_directories(m_Dir / "notes");
    qel_TestWriteAll(m_Dir / "notes" / "a.txt", "alpha\n");
    m_Frame = new qel_CEditorFrame(true);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    ASSERT_TRUE(m_Frame->LoadProject(m_Dir.string()));
  }
  void TearDown() override { qel_TestEndEditor(m_Frame, m_Dir); }

  qel_CEditorEnv& Env() { return m_Frame->Env(); }
  // Types `typed` at the end of the open document of `path`.
  bool Type(const char* path, const std::string& typed) {
    auto* text = qel_TestFindWindow<wxStyledTextCtrl>(
        dynamic_cast<wxWindow*>(Env().EnvOpenEdit(path)));
    if (text == nullptr) return false;
    text->AppendText(wxString::FromUTF8(typed.c_str()));
    return true;
  }
  std::string Status() { return m_Frame->GetStatusBar()->GetStatusText(0).utf8_string(); }

  fs::path m_Dir;
  qel_CEditorFrame* m_Frame = nullptr;
};

TEST_F(EditorHistory, TheLimitIsSaidAndASavedPointItDroppedStaysOutOfReach) {
  Env().History().SetLimit(8 << 10);
  ASSERT_TRUE(Type("notes/a.txt", "1"));
  ASSERT_TRUE(Env().EnvSaveChunk(Env().EnvFindChunk("notes/a.txt")));
  EXPECT_FALSE(Env().IsDirtyPath("notes/a.txt"));
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(Type("notes/a.txt", std::string(400, static_cast<char>('a' + i % 26))));
  EXPECT_EQ(Status(), "undo keeps at most 8 KiB of steps: the oldest step was dropped");
  EXPECT_LE(Env().History().StepBytes(), size_t(8) << 10);
  // Every kept step undone: the text is not the saved one, and the
  // document stays unsaved.
  int undone = 0;
  while (Env().EnvUndo()) ++undone;
  EXPECT_GT(undone, 0);
  EXPECT_LT(undone, 40);
  EXPECT_NE(BytesOf(Env().EnvFindChunk("notes/a.txt")), "alpha\n1");
  EXPECT_TRUE(Env().IsDirtyPath("notes/a.txt"));
  EXPECT_EQ(m_Frame->GetTitle().utf8_string().rfind("*a.txt - ", 0), 0u) << m_Frame->GetTitle();
}

TEST_F(EditorHistory, UndoFollowsARenamedDocument) {
  ASSERT_TRUE(Type("notes/a.txt", "!"));
  ASSERT_TRUE(Env().EnvSaveChunk(Env().EnvFindChunk("notes/a.txt")));
  ASSERT_TRUE(Type("notes/a.txt", "?"));
  ASSERT_TRUE(Env().EnvRenamePath("notes", "done")) << Env().LastError();
  EXPECT_TRUE(Env().IsDirtyPath("done/a.txt"));
  // Back to the saved text under its new name: clean; and once more, the
  // text before it.
  ASSERT_TRUE(Env().EnvUndo());
  EXPECT_EQ(BytesOf(Env().EnvFindChunk("done/a.txt")), "alpha\n!");
  EXPECT_FALSE(Env().IsDirtyPath("done/a.txt"));
  ASSERT_TRUE(Env().EnvUndo());
  EXPECT_EQ(BytesOf(Env().EnvFindChunk("done/a.txt")), "alpha\n");
  EXPECT_TRUE(Env().IsDirtyPath("done/a.txt"));
  ASSERT_TRUE(Env().EnvRedo());
  EXPECT_FALSE(Env().IsDirtyPath("done/a.txt"));
  EXPECT_EQ(qel_TestReadAll(m_Dir / "done" / "a.txt"), "alpha\n!");
}

}  // namespace
