// Find, replace and go to line in a text document, driven by keys and
// clicks through the display server: Ctrl+F opens the find bar with the
// selection as its text, typing finds at once, Enter/F3 and
// Shift+Enter/Shift+F3 move through the matches and wrap around with a
// "Wrapped" note, a text that is nowhere says "Not found" (in the bar and
// the status bar) and moves nothing; Ctrl+H replaces one match or all of
// them, as one undo step; Ctrl+G goes to a line. Documents that cannot
// change refuse a replace with the reason; one with no text says so.
// Results are checked in the control and, after a save, on disk.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/modalhook.h>
#include <wx/stc/stc.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>

#include "examples/editor_test_frame.h"
#include "editor_text_rows.h"
#include "frame/editor_find_bar.h"
#include "frame/editor_frame.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

const char kNotes[] = "alpha beta Alpha\ngamma alphabet\nbeta alpha\n";
// Text in its first 8 KiB (so it opens as text), then a byte that is not
// UTF-8: shown read-only.
const std::string kLatin = "alpha\n" + std::string(9000, 'x') + "\ncaf\xE9\n";

// A shown editor on a scratch project with a text document, one that is
// not UTF-8 and a binary file.
class EditorFind : public testing::Test {
 protected:
  void SetUp() override {
    m_Dir = qel_TestMakeScratch("qel_editor_find_");
    ASSERT_FALSE(m_Dir.empty());
    qel_TestWriteAll(m_Dir / "notes.txt", kNotes);
    qel_TestWriteAll(m_Dir / "latin.txt", kLatin);
    qel_TestWriteAll(m_Dir / "blob.bin", std::string("\0\1\2alpha", 8));
    m_Frame = new qel_CEditorFrame(false);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    ASSERT_TRUE(m_Frame->LoadProject(m_Dir.string()));
    m_Frame->Show();
    ASSERT_TRUE(qel_TestWaitUntil([this] { return m_Frame->IsShownOnScreen(); }));
    qel_TestSettle(200);
    m_Bar = m_Frame->FindBar();
    ASSERT_NE(m_Bar, nullptr);
  }

  void TearDown() override { qel_TestEndEditor(m_Frame, m_Dir); }

  // Opens `path` and gives its text control the keyboard.
  wxStyledTextCtrl* Open(const std::string& path) {
    EXPECT_TRUE(m_Frame->SelectPath(path));
    qel_CGuiInterfDep* view = m_Frame->Env().EnvGetActiveDep();
    EXPECT_NE(view, nullptr);
    if (view == nullptr) return nullptr;
    m_Frame->Env().EnvActivateDep(view);
    auto* text = qel_TestFindWindow<wxStyledTextCtrl>(m_Frame->GetEditArea());
    EXPECT_TRUE(text != nullptr &&
                qel_TestWaitUntil([text] { return wxWindow::FindFocus() == text; }));
    return text;
  }

  // Presses `key` with `modifiers` and waits until `done()` holds.
  template <class Done>
  bool Press(int key, int modifiers, Done done) {
    wxUIActionSimulator().Char(key, modifiers);
    return qel_TestWaitUntil(done);
  }

  // Clicks the bar's button labelled `label`.
  void Click(const wxString& label) {
    wxWindow* button = nullptr;
    for (wxWindow* child : m_Bar->GetChildren())
      if (dynamic_cast<wxButton*>(child) != nullptr && child->GetLabel() == label) button = child;
    ASSERT_NE(button, nullptr) << label;
    wxUIActionSimulator sim;
    sim.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(6, 6));
    qel_TestSettle(50);
    sim.MouseClick();
  }

  // Types `what` into the find field, which has the keyboard.
  void TypeFind(const char* what) {
    ASSERT_TRUE(qel_TestWaitUntil([this] { return wxWindow::FindFocus() == m_Bar->FindField(); }));
    wxUIActionSimulator().Text(what);
    ASSERT_TRUE(qel_TestWaitUntil([&] { return m_Bar->FindText() == what; }))
        << m_Bar->FindText();
  }

  static std::string Text(wxStyledTextCtrl* text) {
    const wxCharBuffer bytes = text->GetTextRaw();
    return std::string(bytes.data(), static_cast<size_t>(text->GetLength()));
  }
  static std::pair<int, int> Selection(wxStyledTextCtrl* text) {
    return {text->GetSelectionStart(), text->GetSelectionEnd()};
  }
  std::string Status() {
    return m_Frame->GetStatusBar()->GetStatusText().utf8_string();
  }

  fs::path m_Dir;
  qel_CEditorFrame* m_Frame = nullptr;
  qel_CEditorFindBar* m_Bar = nullptr;
};

using Sel = std::pair<int, int>;

// Answers the text entry dialog with `answer`, as if typed and confirmed.
class AnswerText : public wxExpectModalBase<wxTextEntryDialog> {
 public:
  explicit AnswerText(const wxString& answer) : m_Answer(answer) {}

 protected:
  int OnInvoked(wxTextEntryDialog* dialog) const override {
    dialog->SetValue(m_Answer);
    return wxID_OK;
  }

 private:
  wxString m_Answer;
};

}  // namespace

TEST_F(EditorFind, FindsNextAndPreviousWrapsAndSaysNotFound) {
  wxStyledTextCtrl* text = Open("notes.txt");
  ASSERT_NE(text, nullptr);
  // The selection is the text to find; typing replaces it and finds at
  // once, from the selection's start.
  text->SetSelection(6, 10);
  ASSERT_TRUE(Press('f', wxMOD_CONTROL, [this] { return m_Bar->IsShown(); }));
  EXPECT_EQ(m_Bar->FindText(), "beta");
  EXPECT_FALSE(m_Bar->HasReplace());
  TypeFind("alph");
  EXPECT_EQ(Selection(text), Sel(11, 15));
  wxUIActionSimulator().Text("a");
  EXPECT_TRUE(qel_TestWaitUntil([&] { return Selection(text) == Sel(11, 16); }));
  text->SetSelection(0, 5);
  // Each key moves to the next match (or the previous one); past the end
  // the search wraps around and says so. Without Match case "Alpha"
  // matches, without Whole word "alphabet" does.
  const struct {
    const char* name;
    int key;
    int modifiers;
    Sel selected;
    const char* note;
  } steps[] = {
      {"Enter", WXK_RETURN, wxMOD_NONE, {11, 16}, ""},
      {"F3", WXK_F3, wxMOD_NONE, {23, 28}, ""},
      {"F3", WXK_F3, wxMOD_NONE, {37, 42}, ""},
      {"F3 wraps", WXK_F3, wxMOD_NONE, {0, 5}, "Wrapped"},
      {"Shift+F3 wraps", WXK_F3, wxMOD_SHIFT, {37, 42}, "Wrapped"},
      {"Shift+Enter", WXK_RETURN, wxMOD_SHIFT, {23, 28}, ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_TRUE(Press(step.key, step.modifiers, [&] {
      return Selection(text) == step.selected && m_Bar->Note() == step.note;
    })) << Selection(text).first << " " << m_Bar->Note();
    if (*step.note != '\0') {
      EXPECT_EQ(Status(), step.note);
    }
  }

  // Match case, then Whole word too: "Alpha" and "alphabet" are no match.
  m_Bar->MatchCase()->SetValue(true);
  m_Bar->FindField()->SetFocus();
  text->SetSelection(0, 5);
  EXPECT_TRUE(Press(WXK_F3, 0, [&] { return Selection(text) == Sel(23, 28); }));
  m_Bar->WholeWord()->SetValue(true);
  text->SetSelection(0, 5);
  EXPECT_TRUE(Press(WXK_F3, 0, [&] { return Selection(text) == Sel(37, 42); }));
  EXPECT_TRUE(Press(WXK_F3, 0, [&] {
    return Selection(text) == Sel(0, 5) && m_Bar->Note() == "Wrapped";
  }));

  // A text that is nowhere: said in the bar and the status bar; the
  // selection stays.
  wxUIActionSimulator().Char('a', wxMOD_CONTROL);
  TypeFind("Gamma");
  EXPECT_TRUE(qel_TestWaitUntil([this] { return m_Bar->Note() == "Not found"; }));
  EXPECT_EQ(Status(), "Not found");
  EXPECT_EQ(Selection(text), Sel(0, 5));
  m_Bar->MatchCase()->SetValue(false);
  EXPECT_TRUE(Press(WXK_F3, 0, [&] { return Selection(text) == Sel(17, 22); }));
  EXPECT_EQ(m_Bar->Note(), "");

  // Esc closes the bar and gives the keyboard back to the document, which
  // no search changed.
  EXPECT_TRUE(Press(WXK_ESCAPE, 0, [&] { return !m_Bar->IsShown(); }));
  EXPECT_TRUE(qel_TestWaitUntil([&] { return wxWindow::FindFocus() == text; }));
  EXPECT_EQ(Text(text), kNotes);
  EXPECT_FALSE(m_Frame->Env().IsDirtyPath("notes.txt"));
  // F3 goes on with the bar closed.
  text->SetSelection(0, 0);
  EXPECT_TRUE(Press(WXK_F3, 0, [&] { return Selection(text) == Sel(17, 22); }));
}

TEST_F(EditorFind, ReplaceAllIsOneUndoStep) {
  wxStyledTextCtrl* text = Open("notes.txt");
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(Press('h', wxMOD_CONTROL, [this] { return m_Bar->HasReplace(); }));
  TypeFind("alpha");
  m_Bar->ReplaceField()->SetFocus();
  ASSERT_TRUE(qel_TestWaitUntil([this] { return wxWindow::FindFocus() == m_Bar->ReplaceField(); }));
  wxUIActionSimulator().Text("om");
  ASSERT_TRUE(qel_TestWaitUntil([this] { return m_Bar->ReplaceField()->GetValue() == "om"; }));
  const std::string replaced = "om beta om\ngamma ombet\nbeta om\n";
  EXPECT_EQ(text->GetCurrentPos(), 5);  // after the first match
  Click("Replace all");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return Text(text) == replaced; })) << Text(text);
  EXPECT_EQ(m_Bar->Note(), "4 replaced");
  EXPECT_EQ(text->GetCurrentPos(), 2);  // still after it
  EXPECT_TRUE(m_Frame->Env().IsDirtyPath("notes.txt"));

  // One undo takes the whole replace back, clean again; a redo does it again.
  EXPECT_TRUE(Press(WXK_ESCAPE, 0, [&] { return wxWindow::FindFocus() == text; }));
  EXPECT_TRUE(Press('z', wxMOD_CONTROL, [&] { return Text(text) == kNotes; })) << Text(text);
  EXPECT_FALSE(m_Frame->Env().IsDirtyPath("notes.txt"));
  EXPECT_TRUE(Press('y', wxMOD_CONTROL, [&] { return Text(text) == replaced; }));
  EXPECT_TRUE(m_Frame->Env().IsDirtyPath("notes.txt"));
  EXPECT_TRUE(Press('s', wxMOD_CONTROL,
                    [&] { return !m_Frame->Env().IsDirtyPath("notes.txt"); }));
  EXPECT_EQ(qel_TestReadAll(m_Dir / "notes.txt"), replaced);
}

TEST_F(EditorFind, ReplaceTakesOneMatchAtATime) {
  wxStyledTextCtrl* text = Open("notes.txt");
  ASSERT_NE(text, nullptr);
  text->SetSelection(0, 0);
  ASSERT_TRUE(Press('h', wxMOD_CONTROL, [this] { return m_Bar->HasReplace(); }));
  m_Bar->MatchCase()->SetValue(true);
  m_Bar->WholeWord()->SetValue(true);
  TypeFind("beta");
  EXPECT_EQ(Selection(text), Sel(6, 10));
  m_Bar->ReplaceField()->SetFocus();
  wxUIActionSimulator().Text("B");
  ASSERT_TRUE(qel_TestWaitUntil([this] { return m_Bar->ReplaceField()->GetValue() == "B"; }));
  // Enter in the replacement replaces the selected match and selects the
  // next one; the last one replaced, there are no more.
  EXPECT_TRUE(Press(WXK_RETURN, 0, [&] {
    return Text(text) == "alpha B Alpha\ngamma alphabet\nbeta alpha\n" &&
           Selection(text) == Sel(29, 33);
  })) << Text(text);
  Click("Replace");
  EXPECT_TRUE(qel_TestWaitUntil([&] {
    return Text(text) == "alpha B Alpha\ngamma alphabet\nB alpha\n" &&
           m_Bar->Note() == "No more matches";
  })) << Text(text);
  // Each replace is its own step.
  m_Frame->Env().EnvUndo();
  EXPECT_EQ(Text(text), "alpha B Alpha\ngamma alphabet\nbeta alpha\n");
  m_Frame->Env().EnvRedo();
  EXPECT_TRUE(Press('s', wxMOD_CONTROL,
                    [&] { return !m_Frame->Env().IsDirtyPath("notes.txt"); }));
  EXPECT_EQ(qel_TestReadAll(m_Dir / "notes.txt"), "alpha B Alpha\ngamma alphabet\nB alpha\n");
}

TEST_F(EditorFind, DocumentsThatCannotChangeRefuseAReplace) {
  // Not UTF-8: read-only, found in but never replaced.
  wxStyledTextCtrl* text = Open("latin.txt");
  ASSERT_NE(text, nullptr);
  const std::string reason = "This document is read-only: it is not UTF-8 text";
  ASSERT_TRUE(Press('h', wxMOD_CONTROL, [this] { return m_Bar->HasReplace(); }));
  EXPECT_EQ(m_Bar->Note(), reason);
  TypeFind("alpha");
  EXPECT_EQ(m_Bar->Note(), "");
  Click("Replace all");
  EXPECT_TRUE(qel_TestWaitUntil([&] { return m_Bar->Note() == reason; })) << m_Bar->Note();
  EXPECT_EQ(Status(), reason);
  EXPECT_FALSE(m_Frame->Env().IsDirtyPath("latin.txt"));
  EXPECT_EQ(qel_TestReadAll(m_Dir / "latin.txt"), kLatin);

  // A line over 1 MiB: shown in rows, read-only; a find selects the row of
  // the match.
  const std::string line(3 << 20, 'x');
  qel_TestWriteAll(m_Dir / "long.txt", "first\n" + line + "needle" + line + "\nlast\n");
  m_Frame->RebuildTree();
  ASSERT_TRUE(m_Frame->SelectPath("long.txt"));
  auto* rows = qel_TestFindWindow<qel_CEditorTextRows>(m_Frame->GetEditArea());
  ASSERT_TRUE(rows != nullptr && rows->IsShown());
  rows->SetSelection(0);
  ASSERT_TRUE(Press('f', wxMOD_CONTROL, [&] { return wxWindow::FindFocus() == m_Bar->FindField(); }));
  TypeFind("NEEDLE");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return rows->GetSelection() > 0; }));
  const size_t at = 6 + line.size();
  EXPECT_EQ(static_cast<long>(rows->GetSelection()), rows->RowOfOffset(at));
  EXPECT_TRUE(Press(WXK_F3, 0, [&] { return m_Bar->Note() == "Wrapped"; }));
  EXPECT_EQ(static_cast<long>(rows->GetSelection()), rows->RowOfOffset(at));
  m_Bar->MatchCase()->SetValue(true);
  EXPECT_TRUE(Press(WXK_F3, 0, [&] { return m_Bar->Note() == "Not found"; }));
  const char* const inRows = "This document is read-only: it has a line over 1 MiB, shown in rows";
  EXPECT_TRUE(Press('h', wxMOD_CONTROL, [&] { return m_Bar->HasReplace(); }));
  EXPECT_EQ(m_Bar->Note(), inRows);
  m_Bar->FindField()->ChangeValue("needle");
  Click("Replace all");
  EXPECT_TRUE(qel_TestWaitUntil([&] { return m_Bar->Note() == inRows && Status() == inRows; }))
      << m_Bar->Note();

  // A binary document has no text: the bar stays closed and says why.
  EXPECT_TRUE(Press(WXK_ESCAPE, 0, [&] { return !m_Bar->IsShown(); }));
  ASSERT_TRUE(m_Frame->SelectPath("blob.bin"));
  m_Frame->Env().EnvActivateDep(m_Frame->Env().EnvGetActiveDep());
  m_Frame->FindCommand(wxID_FIND);
  EXPECT_FALSE(m_Bar->IsShown());
  EXPECT_EQ(Status(), "This document has no text to search");
}

TEST_F(EditorFind, GoToLineMovesTheCaret) {
  wxStyledTextCtrl* text = Open("notes.txt");
  ASSERT_NE(text, nullptr);
  const struct {
    const char* answer;
    int line;  // 0-based, -1: refused
    int column;
  } cases[] = {
      {"3", 2, 0}, {"2:7", 1, 6}, {"1", 0, 0}, {"99", -1, 0}, {"0", -1, 0}, {"x", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const int before = text->GetCurrentPos();
    m_Frame->SetStatusText(wxString());
    bool asked = false;
    wxTEST_DIALOG(
        {
          wxUIActionSimulator().Char('g', wxMOD_CONTROL);
          asked = qel_TestWaitUntil([&] {
            return text->GetCurrentPos() != before ||
                   !m_Frame->GetStatusBar()->GetStatusText().empty();
          }, 10000);
        },
        AnswerText(c.answer));
    if (c.line < 0) {
      EXPECT_EQ(text->GetCurrentPos(), before);
      EXPECT_NE(Status().find("no such line (the document has 4 lines)"), std::string::npos)
          << Status();
    } else {
      EXPECT_TRUE(asked);
      EXPECT_EQ(text->GetCurrentLine(), c.line);
      EXPECT_EQ(text->GetColumn(text->GetCurrentPos()), c.column);
      EXPECT_TRUE(qel_TestWaitUntil([&] { return wxWindow::FindFocus() == text; }));
    }
  }
  EXPECT_EQ(Text(text), kNotes);
}

TEST_F(EditorFind, LineNumbersFitAndTheCaretLineShows) {
  std::string many;
  for (int i = 1; i <= 123456; ++i) many += "line " + std::to_string(i) + "\n";
  qel_TestWriteAll(m_Dir / "many.txt", many);
  m_Frame->RebuildTree();
  wxStyledTextCtrl* text = Open("many.txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetMarginType(0), wxSTC_MARGIN_NUMBER);
  EXPECT_GE(text->GetMarginWidth(0), text->TextWidth(wxSTC_STYLE_LINENUMBER, "_123457"));
  // The caret's line is shown, also while the keyboard is elsewhere.
  EXPECT_TRUE(text->GetCaretLineVisible());
  EXPECT_TRUE(text->GetCaretLineVisibleAlways());
  EXPECT_TRUE(m_Frame->Env().EnvGetActiveDep()->DepJumpToInfo("123456"));
  EXPECT_EQ(text->GetCurrentLine(), 123455);
}
