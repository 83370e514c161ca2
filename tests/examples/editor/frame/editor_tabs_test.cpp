// The editing views in tabs, driven with real clicks and keys through the
// display server: a click previews an item in one reused tab, a double
// click, Enter or an edit keeps it; a tab and the tree's selection follow
// each other; Ctrl+Tab and Ctrl+Shift+Tab step through the tabs; Ctrl+W
// asks about an unsaved document (Cancel keeps the tab and its text,
// Discard closes with the file as it was, Save writes it), and so do the
// tab's close button and a middle click; Ctrl+Shift+T
// reopens closed tabs; Save as writes inside the project only and the tab
// follows the new file; Save all writes every document, a failing save
// says why and changes nothing; the tab's name
// shows the unsaved mark through edits, saves, undo and redo; a tab
// follows its file renamed in the tree; Close others asks once, Close
// saved asks nothing. Files are checked on disk.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <wx/aui/auibook.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/stc/stc.h>
#include <wx/testing.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "examples/editor_test_dialogs.h"
#include "examples/editor_test_files.h"
#include "examples/editor_test_frame.h"
#include "frame/editor_close_dialog.h"
#include "frame/editor_frame.h"
#include "frame/editor_tabs.h"
#include "gui/interf/gui_interf_tree.h"

namespace fs = std::filesystem;

namespace {

// Answers the close dialog with `id` and notes that it was asked.
class AnswerClose : public wxExpectModalBase<qel_CEditorCloseDialog, AnswerClose> {
 public:
  AnswerClose(int id, bool* asked) : m_Id(id), m_Asked(asked) {}

 protected:
  int OnInvoked(qel_CEditorCloseDialog*) const override {
    *m_Asked = true;
    return m_Id;
  }

 private:
  int m_Id;
  bool* m_Asked;
};

// Answers a yes/no question with `id` and keeps its text.
class AnswerQuestion : public wxExpectModalBase<wxMessageDialog, AnswerQuestion> {
 public:
  AnswerQuestion(int id, std::string* text) : m_Id(id), m_Text(text) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    *m_Text = dialog->GetMessage().utf8_string();
    return m_Id;
  }

 private:
  int m_Id;
  std::string* m_Text;
};

// Answers File > Save as's question with the path `path`.
class ChoosePath : public wxExpectModalBase<wxTextEntryDialog, ChoosePath> {
 public:
  explicit ChoosePath(const std::string& path) : m_Path(path) {}

 protected:
  int OnInvoked(wxTextEntryDialog* dialog) const override {
    dialog->SetValue(wxString::FromUTF8(m_Path.c_str()));
    return wxID_OK;
  }

 private:
  std::string m_Path;
};

// A shown editor window on a scratch project:
//   a.txt b.txt c.txt out -> ../outside (a link leading out) sub/d.txt
// with a folder beside the project that no save may reach.
class EditorTabs : public testing::Test {
 protected:
  void SetUp() override {
    m_Base = qel_TestMakeScratch("qel_editor_tabs_");
    ASSERT_FALSE(m_Base.empty());
    m_Project = m_Base / "project";
    m_Outside = m_Base / "outside";
    fs::create_directories(m_Project / "sub");
    fs::create_directories(m_Outside);
    for (const char* name : {"a", "b", "c"})
      qel_TestWriteAll(m_Project / (std::string(name) + ".txt"), std::string(name) + "\n");
    qel_TestWriteAll(m_Project / "sub" / "d.txt", "d\n");
    fs::create_directory_symlink("../outside", m_Project / "out");
    m_Frame = new qel_CEditorFrame(false);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
    m_Frame->Show();
    m_Frame->Raise();
    m_Tree = m_Frame->Env().EnvGetTree()->TreeGetTreeCtrl();
    ASSERT_TRUE(qel_TestWaitUntil([this] { return m_Tree->IsShownOnScreen(); }));
    qel_TestSettle(200);
    m_Tree->SetFocus();
  }

  void TearDown() override { qel_TestEndEditor(m_Frame, m_Base); }

 public:  // for the cases' lambdas
  qel_CEditorTabs* Tabs() { return m_Frame->FrameTabs().Notebook(); }
  qel_CEditorEnv& Env() { return m_Frame->Env(); }

  // The tabs' documents in the order shown, and their names as shown.
  std::vector<std::string> Paths() { return m_Frame->FrameTabs().Set().Paths(); }
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (size_t i = 0; i < Tabs()->GetPageCount(); ++i)
      labels.push_back(Tabs()->GetPageText(i).utf8_string());
    return labels;
  }
  std::string Active() {
    const int at = Tabs()->GetSelection();
    return at < 0 ? "(none)" : Tabs()->PathAt(static_cast<size_t>(at));
  }
  std::string Selected() { return qel_TestSelectedPath(m_Frame); }

  // Waits until the tabs show `paths`, with `active` the active one (its
  // item selected in the tree, its document the environment's).
  // With `preview`, also which of them are preview tabs.
  std::vector<bool> Previews() {
    std::vector<bool> previews;
    for (size_t i = 0; i < Tabs()->GetPageCount(); ++i) previews.push_back(Tabs()->IsPreviewAt(i));
    return previews;
  }
  void ExpectTabs(const std::vector<std::string>& paths, const std::string& active,
                  const std::vector<bool>* preview = nullptr) {
    EXPECT_TRUE(qel_TestWaitUntil([&] {
      return Paths() == paths && Active() == active && Selected() == active &&
             Env().EditPath() == active && (preview == nullptr || Previews() == *preview);
    })) << "tabs: " << testing::PrintToString(Paths()) << ", active " << Active()
        << ", selected " << Selected() << ", document " << Env().EditPath()
        << ", previews " << testing::PrintToString(Previews());
  }

  // Clicks on the text of the item of `path` (twice when `twice`).
  void ClickItem(const std::string& path, bool twice = false) {
    qel_TestClickTreeItem(m_Frame, m_Tree, path, twice);
  }

  // Clicks on the tab at `index`: on its name with `button`, or on its
  // close button (drawn at its right end).
  void ClickTab(size_t index, int button = wxMOUSE_BTN_LEFT, bool closeButton = false) {
    wxAuiTabCtrl* strip = qel_TestFindWindow<wxAuiTabCtrl>(Tabs());
    ASSERT_NE(strip, nullptr);
    ASSERT_LT(index, strip->GetPageCount());
    const wxRect rect = strip->GetPage(index).rect;
    const int x = closeButton ? rect.GetRight() - 9 : rect.x + 8;
    wxUIActionSimulator sim;
    // The button takes a press once the pointer was seen over it.
    for (int dx : {-2, 0}) {
      sim.MouseMove(strip->ClientToScreen(wxPoint(x + dx, rect.y + rect.height / 2)));
      qel_TestSettle(50);
    }
    sim.MouseClick(button);
  }

  void Key(int key, int modifiers = wxMOD_NONE) { wxUIActionSimulator().Char(key, modifiers); }

  // Gives the active tab's text view the keyboard with a click, at the
  // start of its text, and types `text` there.
  void TypeIntoActive(const std::string& text, const std::string& path) {
    auto* view = qel_TestFindWindow<wxStyledTextCtrl>(m_Frame->GetEditArea());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(qel_TestWaitUntil([view] { return view->IsShownOnScreen(); }));
    wxUIActionSimulator sim;
    sim.MouseMove(view->ClientToScreen(wxPoint(view->GetClientSize().x / 2, 4)));
    sim.MouseClick();
    if (!qel_TestWaitUntil([view] { return wxWindow::FindFocus() == view; }, 5000))
      view->SetFocus();
    ASSERT_TRUE(qel_TestWaitUntil([view] { return wxWindow::FindFocus() == view; }));
    Key(WXK_HOME, wxMOD_CONTROL);
    ASSERT_TRUE(qel_TestWaitUntil([view] { return view->GetCurrentPos() == 0; }));
    const std::string before = qel_test::BytesOf(Env().EnvFindChunk(path.c_str()));
    sim.Text(text.c_str());
    ASSERT_TRUE(qel_TestWaitUntil([&] {
      return qel_test::BytesOf(Env().EnvFindChunk(path.c_str())) == text + before;
    })) << qel_test::BytesOf(Env().EnvFindChunk(path.c_str()));
  }

  std::string OnDisk(const std::string& path) { return qel_TestReadAll(m_Project / path); }

  fs::path m_Base;
  fs::path m_Project;
  fs::path m_Outside;
  qel_CEditorFrame* m_Frame = nullptr;
  wxTreeCtrl* m_Tree = nullptr;
};

}  // namespace

// One preview tab, reused by each item chosen until it is kept; an item
// with a tab brings it forward; a click on a tab selects its item.
TEST_F(EditorTabs, APreviewTabIsReusedUntilKept) {
  const struct {
    const char* step;
    std::function<void(EditorTabs&)> act;
    std::vector<std::string> tabs;
    const char* active;
    std::vector<bool> preview;
  } steps[] = {
      {"click a.txt", [](EditorTabs& t) { t.ClickItem("a.txt"); }, {"a.txt"}, "a.txt", {true}},
      {"click b.txt", [](EditorTabs& t) { t.ClickItem("b.txt"); }, {"b.txt"}, "b.txt", {true}},
      {"Down", [](EditorTabs& t) { t.Key(WXK_DOWN); }, {"c.txt"}, "c.txt", {true}},
      {"Enter", [](EditorTabs& t) { t.Key(WXK_RETURN); }, {"c.txt"}, "c.txt", {false}},
      {"click a.txt", [](EditorTabs& t) { t.ClickItem("a.txt"); }, {"c.txt", "a.txt"}, "a.txt",
       {false, true}},
      {"double click b.txt", [](EditorTabs& t) { t.ClickItem("b.txt", true); },
       {"c.txt", "b.txt"}, "b.txt", {false, false}},
      {"click the folder sub", [](EditorTabs& t) { t.ClickItem("sub"); },
       {"c.txt", "b.txt", "sub"}, "sub", {false, false, true}},
      {"click c.txt, which has a tab", [](EditorTabs& t) { t.ClickItem("c.txt"); },
       {"c.txt", "b.txt", "sub"}, "c.txt", {false, false, true}},
      {"click the second tab", [](EditorTabs& t) { t.ClickTab(1); }, {"c.txt", "b.txt", "sub"},
       "b.txt", {false, false, true}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.act(*this);
    ExpectTabs(s.tabs, s.active, &s.preview);
  }
  // Moving through the tree keeps the keyboard there: no key reached a
  // document.
  EXPECT_FALSE(Env().AnyDirty());
  for (const char* name : {"a", "b", "c"})
    EXPECT_EQ(OnDisk(std::string(name) + ".txt"), std::string(name) + "\n");
}

// Ctrl+Tab steps right, Ctrl+Shift+Tab left, both around the ends, each
// selecting the tab's item, whatever has the keyboard.
TEST_F(EditorTabs, CtrlTabStepsThroughTheTabsInOrder) {
  for (const char* path : {"a.txt", "b.txt", "c.txt"}) ClickItem(path, true);
  ExpectTabs({"a.txt", "b.txt", "c.txt"}, "c.txt");
  const struct {
    int modifiers;
    const char* active;
  } steps[] = {
      {wxMOD_CONTROL, "a.txt"},
      {wxMOD_CONTROL, "b.txt"},
      {wxMOD_CONTROL | wxMOD_SHIFT, "a.txt"},
      {wxMOD_CONTROL | wxMOD_SHIFT, "c.txt"},
      {wxMOD_CONTROL | wxMOD_SHIFT, "b.txt"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.active);
    Key(WXK_TAB, s.modifiers);
    ExpectTabs({"a.txt", "b.txt", "c.txt"}, s.active);
  }
  // From inside a document too, which keeps its text.
  TypeIntoActive("x", "b.txt");
  Key(WXK_TAB, wxMOD_CONTROL);
  ExpectTabs({"a.txt", "b.txt", "c.txt"}, "c.txt");
  EXPECT_EQ(qel_test::BytesOf(Env().EnvFindChunk("b.txt")), "xb\n");
}

// Ctrl+W on an unsaved document asks: Cancel keeps the tab and its text,
// Discard closes it and the file keeps its bytes, Save writes the file and
// closes. A clean tab closes without a question.
TEST_F(EditorTabs, CtrlWAsksAboutAnUnsavedDocument) {
  const struct {
    int answer;
    bool closed;
    const char* disk;
  } answers[] = {
      {wxID_CANCEL, false, "a\n"},
      {qel_CEditorCloseDialog::kDiscard, true, "a\n"},
      {qel_CEditorCloseDialog::kSave, true, "typed a\n"},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.answer);
    if (Env().EditOf("a.txt") == nullptr) ClickItem("a.txt");
    ExpectTabs({"a.txt"}, "a.txt");
    if (!Env().IsDirtyPath("a.txt")) TypeIntoActive("typed ", "a.txt");
    ASSERT_TRUE(qel_TestWaitUntil([this] { return Labels() == std::vector<std::string>{"*a.txt"}; }))
        << testing::PrintToString(Labels());
    bool asked = false;
    wxTEST_DIALOG(
        {
          Key('w', wxMOD_CONTROL);
          EXPECT_TRUE(qel_TestWaitUntil([&] { return asked; }));
          qel_TestSettle(200);
        },
        AnswerClose(a.answer, &asked));
    EXPECT_EQ(OnDisk("a.txt"), a.disk);
    if (a.closed) {
      EXPECT_TRUE(Paths().empty());
      EXPECT_FALSE(Env().IsDirtyPath("a.txt"));
      EXPECT_EQ(qel_test::BytesOf(Env().EnvFindChunk("a.txt")), a.disk);
    } else {
      EXPECT_EQ(Paths(), std::vector<std::string>{"a.txt"});
      EXPECT_TRUE(Env().IsDirtyPath("a.txt"));
      EXPECT_EQ(qel_test::BytesOf(Env().EnvFindChunk("a.txt")), "typed a\n");
      EXPECT_NE(m_Frame->GetStatusBar()->GetStatusText(0).utf8_string().find(
                    "unsaved changes in a.txt"),
                std::string::npos);
    }
  }
  // Clean: no question.
  ClickItem("b.txt");
  ExpectTabs({"b.txt"}, "b.txt");
  bool asked = false;
  wxTEST_DIALOG(
      {
        Key('w', wxMOD_CONTROL);
        EXPECT_TRUE(qel_TestWaitUntil([this] { return Paths().empty(); }));
      },
      AnswerClose(wxID_CANCEL, &asked).Optional());
  EXPECT_FALSE(asked);
}

// The tab's close button and a middle click on a tab ask as Ctrl+W does:
// Cancel keeps the tab and its text, Discard closes it with the file as
// it was.
TEST_F(EditorTabs, TheCloseButtonAndAMiddleClickAskFirst) {
  const struct {
    const char* name;
    int button;
    bool closeButton;
  } ways[] = {{"middle click", wxMOUSE_BTN_MIDDLE, false}, {"close button", wxMOUSE_BTN_LEFT, true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ClickItem("b.txt", true);
    ClickItem("a.txt", true);
    TypeIntoActive("x", "a.txt");
    ExpectTabs({"b.txt", "a.txt"}, "a.txt");
    for (int answer : {static_cast<int>(wxID_CANCEL), static_cast<int>(qel_CEditorCloseDialog::kDiscard)}) {
      bool asked = false;
      wxTEST_DIALOG(
          {
            ClickTab(1, way.button, way.closeButton);
            EXPECT_TRUE(qel_TestWaitUntil([&] { return asked; }));
            qel_TestSettle(200);
          },
          AnswerClose(answer, &asked));
      if (answer == wxID_CANCEL) {
        ExpectTabs({"b.txt", "a.txt"}, "a.txt");
        EXPECT_EQ(qel_test::BytesOf(Env().EnvFindChunk("a.txt")), "xa\n");
      } else {
        ExpectTabs({"b.txt"}, "b.txt");
        EXPECT_FALSE(Env().IsDirtyPath("a.txt"));
      }
    }
    EXPECT_EQ(OnDisk("a.txt"), "a\n");
  }
}

// Ctrl+Shift+T opens the closed tabs again, the last closed first, kept
// open; with none left it says so.
TEST_F(EditorTabs, CtrlShiftTReopensTheClosedTabs) {
  for (const char* path : {"a.txt", "b.txt", "c.txt"}) ClickItem(path, true);
  ExpectTabs({"a.txt", "b.txt", "c.txt"}, "c.txt");
  Key('w', wxMOD_CONTROL);
  ExpectTabs({"a.txt", "b.txt"}, "b.txt");
  ClickTab(0);
  ExpectTabs({"a.txt", "b.txt"}, "a.txt");
  Key('w', wxMOD_CONTROL);
  ExpectTabs({"b.txt"}, "b.txt");
  Key('t', wxMOD_CONTROL | wxMOD_SHIFT);
  ExpectTabs({"b.txt", "a.txt"}, "a.txt");
  EXPECT_FALSE(Tabs()->IsPreviewAt(1));
  Key('t', wxMOD_CONTROL | wxMOD_SHIFT);
  ExpectTabs({"b.txt", "a.txt", "c.txt"}, "c.txt");
  Key('t', wxMOD_CONTROL | wxMOD_SHIFT);
  EXPECT_TRUE(qel_TestWaitUntil([this] {
    return m_Frame->GetStatusBar()->GetStatusText(0) == "no closed tab to reopen";
  }));
  ExpectTabs({"b.txt", "a.txt", "c.txt"}, "c.txt");
  // A closed document that is gone is said, and the one below it reopens.
  Key('w', wxMOD_CONTROL);
  ExpectTabs({"b.txt", "a.txt"}, "a.txt");
  Key('w', wxMOD_CONTROL);
  ExpectTabs({"b.txt"}, "b.txt");
  fs::remove(m_Project / "a.txt");
  Key('t', wxMOD_CONTROL | wxMOD_SHIFT);
  ExpectTabs({"b.txt", "c.txt"}, "c.txt");
}

// Ctrl+Shift+S writes the active document as a file inside the project,
// which its tab then shows; a file outside, or through a link leading
// out, is refused with its reason and nothing is written; an existing file
// is replaced only once the user says yes.
TEST_F(EditorTabs, SaveAsWritesInsideTheProjectOnly) {
  ClickItem("a.txt");
  TypeIntoActive("new ", "a.txt");
  const qel_test::Snapshot outside = qel_test::Take(m_Outside);
  // Refused: outside the project, climbing out of it, through the link
  // leading out (by file-system path or project path), no name at all.
  const std::string refused[] = {(m_Outside / "x.txt").string(), "../outside/x.txt",
                                 (m_Project / "out" / "x.txt").string(), "out/x.txt", ""};
  for (const std::string& target : refused) {
    SCOPED_TRACE(target);
    std::string message;
    wxTEST_DIALOG(
        {
          Key('s', wxMOD_CONTROL | wxMOD_SHIFT);
          EXPECT_TRUE(qel_TestWaitUntil([&] { return !message.empty(); }));
        },
        ChoosePath(target),
        qel_CTestReadMessage(&message));
    EXPECT_NE(message.find("cannot save a.txt as"), std::string::npos) << message;
    EXPECT_EQ(qel_test::Take(m_Outside), outside);
    ExpectTabs({"a.txt"}, "a.txt");
    EXPECT_TRUE(Env().IsDirtyPath("a.txt"));
  }
  // An existing file, and No: nothing changes.
  std::string question;
  wxTEST_DIALOG(
      {
        Key('s', wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_TRUE(qel_TestWaitUntil([&] { return !question.empty(); }));
      },
      ChoosePath((m_Project / "b.txt").string()),
      AnswerQuestion(wxID_NO, &question));
  EXPECT_NE(question.find("b.txt exists"), std::string::npos) << question;
  EXPECT_EQ(OnDisk("b.txt"), "b\n");
  ExpectTabs({"a.txt"}, "a.txt");
  // A new file: written, the tab follows it, the old file keeps its bytes.
  wxTEST_DIALOG(
      {
        Key('s', wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_TRUE(qel_TestWaitUntil([this] { return fs::exists(m_Project / "sub" / "e.txt"); }));
      },
      ChoosePath("sub/e.txt"));
  EXPECT_EQ(OnDisk("sub/e.txt"), "new a\n");
  EXPECT_EQ(OnDisk("a.txt"), "a\n");
  ExpectTabs({"sub/e.txt"}, "sub/e.txt");
  EXPECT_EQ(Labels(), std::vector<std::string>{"e.txt"});
  EXPECT_FALSE(Env().IsDirtyPath("a.txt"));
  EXPECT_FALSE(Env().IsDirtyPath("sub/e.txt"));
  EXPECT_EQ(qel_test::BytesOf(Env().EnvFindChunk("a.txt")), "a\n");
  // An existing file, and Yes: replaced.
  question.clear();
  wxTEST_DIALOG(
      {
        Key('s', wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_TRUE(qel_TestWaitUntil([this] { return OnDisk("b.txt") == "new a\n"; }));
      },
      ChoosePath((m_Project / "b.txt").string()),
      AnswerQuestion(wxID_YES, &question));
  ExpectTabs({"b.txt"}, "b.txt");
  EXPECT_EQ(OnDisk("sub/e.txt"), "new a\n");
  EXPECT_EQ(qel_test::Take(m_Outside), outside);
}

// Save all (Ctrl+Alt+S) writes every unsaved document; the tabs' names
// show the unsaved mark through edits, saves, undo and redo.
TEST_F(EditorTabs, TheUnsavedMarkAndSaveAll) {
  ClickItem("a.txt");
  TypeIntoActive("1", "a.txt");
  ClickItem("b.txt");
  TypeIntoActive("2", "b.txt");
  // The edited documents kept their tabs.
  ExpectTabs({"a.txt", "b.txt"}, "b.txt");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"*a.txt", "*b.txt"}));
  EXPECT_EQ(m_Frame->GetTitle().utf8_string().rfind("*b.txt - ", 0), 0u);
  Key('s', wxMOD_CONTROL);
  ASSERT_TRUE(qel_TestWaitUntil([this] { return OnDisk("b.txt") == "2b\n"; }));
  EXPECT_TRUE(qel_TestWaitUntil(
      [this] { return Labels() == std::vector<std::string>{"*a.txt", "b.txt"}; }))
      << testing::PrintToString(Labels());
  // Undo below the saved text: unsaved again; redo back to it: saved.
  Key('z', wxMOD_CONTROL);
  EXPECT_TRUE(qel_TestWaitUntil(
      [this] { return Labels() == std::vector<std::string>{"*a.txt", "*b.txt"}; }))
      << testing::PrintToString(Labels());
  Key('y', wxMOD_CONTROL);
  EXPECT_TRUE(qel_TestWaitUntil(
      [this] { return Labels() == std::vector<std::string>{"*a.txt", "b.txt"}; }))
      << testing::PrintToString(Labels());
  TypeIntoActive("3", "b.txt");
  EXPECT_TRUE(qel_TestWaitUntil(
      [this] { return Labels() == std::vector<std::string>{"*a.txt", "*b.txt"}; }));
  Key('s', wxMOD_CONTROL | wxMOD_ALT);
  EXPECT_TRUE(qel_TestWaitUntil(
      [this] { return OnDisk("a.txt") == "1a\n" && OnDisk("b.txt") == "32b\n"; }))
      << OnDisk("a.txt") << OnDisk("b.txt");
  EXPECT_TRUE(qel_TestWaitUntil(
      [this] { return Labels() == std::vector<std::string>{"a.txt", "b.txt"}; }))
      << testing::PrintToString(Labels());
  EXPECT_FALSE(Env().AnyDirty());
}

// A save that fails (here: beyond the process's file-size limit), by
// Save all or Save as, says which document and the system's reason, and
// changes nothing: the file keeps its bytes, no file is made, the text
// stays unsaved in its tab.
TEST_F(EditorTabs, AFailedSaveSaysWhyAndKeepsTheText) {
  ClickItem("a.txt", true);
  const std::string big(64 * 1024, 'x');
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = Env().EnvFindChunk("a.txt");
  ASSERT_NE(chunk, nullptr);
  chunk->SetData(big.data(), static_cast<int>(big.size()));
  Env().EnvChunkChanged(chunk, nullptr);
  ASSERT_TRUE(Env().IsDirtyPath("a.txt"));
  const qel_test::Snapshot before = qel_test::Take(m_Base);
  const struct {
    const char* name;
    int modifiers;
  } saves[] = {{"Save all", wxMOD_CONTROL | wxMOD_ALT}, {"Save as", wxMOD_CONTROL | wxMOD_SHIFT}};
  for (const auto& save : saves) {
    SCOPED_TRACE(save.name);
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    void (*const oldSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    if (save.modifiers == (wxMOD_CONTROL | wxMOD_ALT)) {
      wxTEST_DIALOG(
          {
            Key('s', save.modifiers);
            EXPECT_TRUE(qel_TestWaitUntil([&] { return !message.empty(); }));
          },
          qel_CTestReadMessage(&message));
    } else {
      wxTEST_DIALOG(
          {
            Key('s', save.modifiers);
            EXPECT_TRUE(qel_TestWaitUntil([&] { return !message.empty(); }));
          },
          ChoosePath("sub/e.txt"), qel_CTestReadMessage(&message));
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_NE(message.find("cannot save a.txt"), std::string::npos) << message;
    EXPECT_NE(message.find("File too large"), std::string::npos) << message;
    EXPECT_EQ(qel_test::Take(m_Base), before);
    ExpectTabs({"a.txt"}, "a.txt");
    EXPECT_TRUE(Env().IsDirtyPath("a.txt"));
    EXPECT_EQ(qel_test::BytesOf(Env().EnvFindChunk("a.txt")), big);
  }
}

// A file renamed in the tree (F2) keeps its tab, at its place, kept open,
// with its unsaved text and mark, the preview tab staying a preview; a
// folder renamed takes the tabs of the documents below it along (the
// folder itself, selected, shows in the preview tab).
TEST_F(EditorTabs, ATabFollowsItsFileRenamedInTheTree) {
  ClickItem("a.txt", true);
  TypeIntoActive("x", "a.txt");
  ASSERT_TRUE(m_Frame->FrameTabs().OpenTab("sub/d.txt", false) != nullptr);
  ClickItem("b.txt");
  ClickItem("a.txt");
  ExpectTabs({"a.txt", "sub/d.txt", "b.txt"}, "a.txt");
  Key(WXK_F2);
  ASSERT_TRUE(qel_TestWaitUntil([this] { return m_Tree->GetEditControl() != nullptr; }));
  m_Tree->GetEditControl()->SelectAll();
  wxUIActionSimulator().Text("z.txt");
  ASSERT_TRUE(qel_TestWaitUntil([this] {
    return m_Tree->GetEditControl() != nullptr &&
           m_Tree->GetEditControl()->GetValue() == "z.txt";
  }));
  Key(WXK_RETURN);
  ASSERT_TRUE(qel_TestWaitUntil([this] { return fs::exists(m_Project / "z.txt"); }));
  std::vector<bool> preview{false, false, true};
  ExpectTabs({"z.txt", "sub/d.txt", "b.txt"}, "z.txt", &preview);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"*z.txt", "d.txt", "b.txt"}));
  EXPECT_EQ(OnDisk("z.txt"), "a\n");
  EXPECT_EQ(qel_test::BytesOf(Env().EnvFindChunk("z.txt")), "xa\n");
  // The folder, through the tree's own operation.
  ASSERT_TRUE(m_Frame->Files().RenamePath("sub", "s2"));
  ExpectTabs({"z.txt", "s2/d.txt", "s2"}, "s2", &preview);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"*z.txt", "d.txt", "s2"}));
}

// A tab's context menu (a right click, then its mnemonic): Close others
// asks once about the unsaved documents among them (Cancel keeps every
// tab, the clicked one active), Close saved closes the clean ones without a
// question; File's items do the same for the active tab.
TEST_F(EditorTabs, CloseOthersAndCloseSaved) {
  for (const char* path : {"a.txt", "b.txt", "c.txt"}) ClickItem(path, true);
  TypeIntoActive("x", "c.txt");
  ClickTab(0);
  ExpectTabs({"a.txt", "b.txt", "c.txt"}, "a.txt");
  EXPECT_EQ(m_Frame->FrameTabs().TabMenuLabels(0),
            (std::vector<std::string>{"Close", "Close others", "Close saved"}));
  // Right click on the second tab, "o": Close others.
  bool asked = false;
  wxTEST_DIALOG(
      {
        // The menu runs a loop of its own: the key comes from a timer there.
        wxTimer key;
        key.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Key('o'); });
        key.StartOnce(500);
        ClickTab(1, wxMOUSE_BTN_RIGHT);
        EXPECT_TRUE(qel_TestWaitUntil([&] { return asked; }));
        qel_TestSettle(200);
      },
      AnswerClose(wxID_CANCEL, &asked));
  ExpectTabs({"a.txt", "b.txt", "c.txt"}, "b.txt");
  EXPECT_TRUE(Env().IsDirtyPath("c.txt"));
  // File > Close saved tabs: the unsaved one stays, active.
  wxMenuBar* bar = m_Frame->GetMenuBar();
  const int closeSaved = bar->FindMenuItem("File", "Close saved tabs");
  ASSERT_NE(closeSaved, wxNOT_FOUND);
  wxCommandEvent command(wxEVT_MENU, closeSaved);
  m_Frame->ProcessWindowEvent(command);
  ExpectTabs({"c.txt"}, "c.txt");
  EXPECT_EQ(m_Frame->FrameTabs().TabMenuLabels(0),
            (std::vector<std::string>{"Close", "Close others (disabled)",
                                      "Close saved (disabled)"}));
  EXPECT_EQ(qel_test::BytesOf(Env().EnvFindChunk("c.txt")), "xc\n");
  EXPECT_EQ(OnDisk("c.txt"), "c\n");
}
