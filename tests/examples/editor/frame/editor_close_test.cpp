// Whatever would drop unsaved changes asks one question first: quitting
// (File > Quit, the window's close box), opening another project, closing a
// document, reloading the modules. Save writes every listed document,
// Discard drops the changes, and every other answer keeps them and what
// was about to happen does not happen. A save that fails cancels, with its
// reason shown. Headless, nothing is asked and nothing is dropped. The
// dialog itself is driven with real keys and clicks through the display
// server: only Save and Discard are choices, everything else is Cancel.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/editor_close_dialog.h"
#include "frame/editor_frame.h"
#include "examples/editor_test_dialogs.h"
#include "examples/editor_test_frame.h"
#include "gui/interf/gui_interf_dep.h"
#include "gui/interf/gui_interf_tree.h"
#include "gui/modhost/gui_modhost_module.h"
#include "support/test_files.h"
#include "util/base/util_eye.h"
#include "util/base/util_snk.h"

namespace fs = std::filesystem;

namespace {

// Answers the close dialog with `id` and keeps the documents it listed.
class AnswerClose : public wxExpectModalBase<qel_CEditorCloseDialog, AnswerClose> {
 public:
  AnswerClose(int id, std::vector<std::string>* listed) : m_Id(id), m_Listed(listed) {}

 protected:
  int OnInvoked(qel_CEditorCloseDialog* dialog) const override {
    for (wxWindow* child : dialog->GetChildren())
      if (auto* list = dynamic_cast<wxListBox*>(child))
        for (const wxString& item : list->GetStrings()) m_Listed->push_back(item.utf8_string());
    return m_Id;
  }

 private:
  int m_Id;
  std::vector<std::string>* m_Listed;
};

// A scratch project, doc.txt and sub/note.md, opened in a frame with the
// sample modules.
class EditorClose : public testing::Test {
 protected:
  void SetUp() override {
    m_Base = qel_TestMakeScratch("qel_editor_close_");
    ASSERT_FALSE(m_Base.empty());
    m_Project = m_Base / "project";
    m_Other = m_Base / "other";
    fs::create_directories(m_Project / "sub");
    fs::create_directories(m_Other);
    qel_TestWriteAll(m_Other / "other.txt", "other");
  }

  void TearDown() override { qel_TestEndEditor(m_Frame, m_Base); }

 public:  // for the cases' lambdas
  void Open(bool headless) {
    qel_TestWriteAll(m_Project / "doc.txt", "hello");
    qel_TestWriteAll(m_Project / "sub" / "note.md", "# note");
    m_Frame = new qel_CEditorFrame(headless);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
  }

  // Opens the document at `path` (selected, it has an owner) and changes
  // its text.
  void Change(const char* path, const std::string& text) {
    ASSERT_TRUE(m_Frame->SelectPath(path));
    qel_CUtilPtr<qel_CUtilSnkChunk> chunk = m_Frame->Env().EnvFindChunk(path);
    ASSERT_NE(chunk, nullptr);
    chunk->SetData(text.data(), static_cast<int>(text.size()));
    m_Frame->Env().EnvChunkChanged(chunk, nullptr);
    ASSERT_TRUE(m_Frame->Env().IsDirtyPath(path));
  }

  std::string Shown(const char* path) {
    qel_CUtilPtr<qel_CUtilSnkChunk> chunk = m_Frame->Env().EnvFindChunk(path);
    if (chunk == nullptr) return "(none)";
    return std::string(reinterpret_cast<const char*>(chunk->GetData()),
                       static_cast<size_t>(chunk->GetSize()));
  }

  // Runs the menu command `label` of the menu `menu`.
  void Menu(const char* menu, const char* label) {
    const int id = m_Frame->GetMenuBar()->FindMenuItem(menu, label);
    ASSERT_NE(id, wxNOT_FOUND) << label;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(m_Frame);
    m_Frame->ProcessWindowEvent(event);
  }

  // The line of the text module, which says why it was held back.
  std::string TextLine() {
    qel_CGuiModHost& host = m_Frame->Modules().Host();
    for (int i = 0; i < host.ModHostGetCnt(); ++i)
      if (host.ModHostGetAt(i)->ModGetName() == "text") return host.ModHostGetAt(i)->ModGetLine();
    return std::string();
  }

  // A frame that closed is destroyed at idle time: let it go.
  void Forget() {
    wxTheApp->ProcessIdle();
    m_Frame = nullptr;
  }

  fs::path m_Base;
  fs::path m_Project;
  fs::path m_Other;
  qel_CEditorFrame* m_Frame = nullptr;
};

}  // namespace

// Each way of dropping the documents, with each answer: Save writes what
// was listed and goes on, Discard goes on with the files as they were, and
// Cancel (what Esc and the close box give) or an answer that is no choice
// keeps everything as it was, the changes still unsaved.
TEST_F(EditorClose, EveryWayOfDroppingAsksAndOnlyExplicitAnswersGoOn) {
  const std::vector<std::string> both = {"doc.txt", "sub/note.md"};
  const struct {
    const char* name;
    std::function<bool(EditorClose&)> run;  // true: it went on
    std::vector<std::string> listed;
  } triggers[] = {
      {"File > Quit",
       [](EditorClose& t) {
         t.Menu("File", "Quit");
         return wxTheApp->IsScheduledForDestruction(t.m_Frame);
       },
       both},
      {"the close box", [](EditorClose& t) { return t.m_Frame->Close(); }, both},
      {"opening another project",
       [](EditorClose& t) { return t.m_Frame->OpenProject(t.m_Other.string()); }, both},
      {"File > Close tab",
       [](EditorClose& t) {
         t.Menu("File", "Close tab");
         // Its tab is gone; the neighbouring tab is active, its item
         // selected.
         qel_CEditorEnv& env = t.m_Frame->Env();
         return env.EditOf("doc.txt") == nullptr && env.EditPath() == "sub/note.md" &&
                qel_TestSelectedPath(t.m_Frame) == "sub/note.md";
       },
       {"doc.txt"}},
      {"Modules > Reload",
       [](EditorClose& t) {
         t.Menu("Modules", "Reload");
         return t.TextLine().find("unsaved changes") == std::string::npos;
       },
       both},
  };
  const struct {
    int answer;
    bool goesOn;
    bool saved;
  } answers[] = {
      {qel_CEditorCloseDialog::kSave, true, true},
      {qel_CEditorCloseDialog::kDiscard, true, false},
      {wxID_CANCEL, false, false},
      {wxID_OK, false, false},  // no choice of the dialog's
  };
  for (const auto& trigger : triggers) {
    for (const auto& a : answers) {
      SCOPED_TRACE(std::string(trigger.name) + ", answer " + std::to_string(a.answer));
      Open(false);
      Change("sub/note.md", "# changed");
      Change("doc.txt", "changed");
      std::vector<std::string> listed;
      bool wentOn = false;
      wxTEST_DIALOG(wentOn = trigger.run(*this), AnswerClose(a.answer, &listed));
      EXPECT_EQ(listed, trigger.listed);
      EXPECT_EQ(wentOn, a.goesOn);
      const bool docSaved = a.saved;
      const bool noteSaved = a.saved && trigger.listed.size() == 2;
      EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), docSaved ? "changed" : "hello");
      EXPECT_EQ(qel_TestReadAll(m_Project / "sub" / "note.md"),
                noteSaved ? "# changed" : "# note");
      const bool gone = wentOn && wxTheApp->IsScheduledForDestruction(m_Frame);
      if (gone) {
        Forget();
        continue;
      }
      qel_CEditorEnv& env = m_Frame->Env();
      if (!a.goesOn) {
        // Nothing happened: the changes are there, unsaved, in view.
        EXPECT_EQ(std::string(env.EnvGetProjectPath().GetChars()), m_Project.string());
        EXPECT_TRUE(env.IsDirtyPath("doc.txt"));
        EXPECT_TRUE(env.IsDirtyPath("sub/note.md"));
        EXPECT_EQ(Shown("doc.txt"), "changed");
        EXPECT_NE(env.EnvGetActiveDep(), nullptr);
        // Why, in the status bar or (a reload) in the module's line.
        const std::string why = m_Frame->GetStatusBar()->GetStatusText(0).utf8_string() +
                                " | " + TextLine();
        EXPECT_NE(why.find("unsaved changes in doc.txt"), std::string::npos) << why;
      } else if (env.EnvGetProjectPath() == m_Project.string().c_str()) {
        // Still this project: a discarded document shows its file again.
        EXPECT_FALSE(env.IsDirtyPath("doc.txt"));
        EXPECT_EQ(Shown("doc.txt"), a.saved ? "changed" : "hello");
        EXPECT_EQ(env.IsDirtyPath("sub/note.md"), trigger.listed.size() == 1);
      } else {
        EXPECT_EQ(std::string(env.EnvGetProjectPath().GetChars()), m_Other.string());
        EXPECT_FALSE(env.AnyDirty());
      }
      qel_TestEndEditor(m_Frame, fs::path());
    }
  }
}

// A save that fails (here: beyond the process's file-size limit) cancels
// the quit; the user is told which file and why, the file stays as it
// was and its changes stay unsaved. The documents that could be written
// were.
TEST_F(EditorClose, AFailedSaveCancelsTheQuitAndSaysWhy) {
  Open(false);
  const std::string big(64 * 1024, 'x');
  Change("sub/note.md", "# small");
  Change("doc.txt", big);
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  void (*const oldSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::vector<std::string> listed;
  std::string message;
  bool closed = true;
  wxTEST_DIALOG(closed = m_Frame->Close(),
                AnswerClose(qel_CEditorCloseDialog::kSave, &listed), qel_CTestReadMessage(&message));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(closed);
  ASSERT_FALSE(wxTheApp->IsScheduledForDestruction(m_Frame));
  EXPECT_NE(message.find("doc.txt"), std::string::npos) << message;
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
  const std::string status = m_Frame->GetStatusBar()->GetStatusText(0).utf8_string();
  EXPECT_NE(status.find("could not save doc.txt"), std::string::npos) << status;
  EXPECT_NE(status.find("File too large"), std::string::npos) << status;
  EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), "hello");
  EXPECT_EQ(qel_TestReadAll(m_Project / "sub" / "note.md"), "# small");
  EXPECT_TRUE(m_Frame->Env().IsDirtyPath("doc.txt"));
  EXPECT_EQ(Shown("doc.txt"), big);
}

// A close that cannot be refused (the session ends) asks nothing; what
// was unsaved is kept for the next start on the project, and the file
// stays as it was.
TEST_F(EditorClose, AForcedCloseKeepsTheUnsavedTextForTheNextStart) {
  Open(false);
  Change("doc.txt", "changed");
  std::vector<std::string> listed;
  wxTEST_DIALOG(m_Frame->Close(true),
                AnswerClose(qel_CEditorCloseDialog::kDiscard, &listed).Optional());
  EXPECT_TRUE(listed.empty());
  ASSERT_TRUE(wxTheApp->IsScheduledForDestruction(m_Frame));
  Forget();
  EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), "hello");
  m_Frame = new qel_CEditorFrame(false);
  m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
  ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
  const auto& recovered = m_Frame->Env().Recovery().Recovered();
  ASSERT_EQ(recovered.size(), 1u);
  EXPECT_EQ(recovered[0].path, "doc.txt");
  EXPECT_EQ(recovered[0].text, "changed");
  m_Frame->Env().DiscardRecovered();
}

// Headless there is no one to ask: a close with unsaved changes is
// refused at once and drops nothing; without changes the close goes on
// without a question.
TEST_F(EditorClose, HeadlessNeverAsksAndDropsNothing) {
  Open(true);
  Change("doc.txt", "changed");
  std::vector<std::string> listed;
  bool closed = true;
  wxTEST_DIALOG(closed = m_Frame->Close(),
                AnswerClose(qel_CEditorCloseDialog::kDiscard, &listed).Optional());
  EXPECT_FALSE(closed);
  EXPECT_TRUE(listed.empty());
  EXPECT_FALSE(m_Frame->OpenProject(m_Other.string()));
  EXPECT_FALSE(m_Frame->CloseDocument());
  EXPECT_EQ(std::string(m_Frame->Env().EnvGetProjectPath().GetChars()), m_Project.string());
  EXPECT_EQ(Shown("doc.txt"), "changed");
  EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), "hello");

  ASSERT_TRUE(m_Frame->Env().SaveAll());
  EXPECT_TRUE(m_Frame->CloseDocument());
  EXPECT_TRUE(m_Frame->Close());
  Forget();
  EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), "changed");
}

namespace {

// Shows a close dialog modally, lets `act` drive it once it is on screen,
// and gives its answer; -1 when it was still open half a minute later.
int AnswerOf(wxWindow* parent, const std::function<void(qel_CEditorCloseDialog&)>& act) {
  qel_CEditorCloseDialog dialog(parent, {"a.txt", "b/c.md"}, "testing");
  wxTimer timer(&dialog);
  int ticks = 0;
  bool acted = false;
  dialog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    ++ticks;
    if (!acted && dialog.IsShownOnScreen() && ticks > 4) {
      acted = true;
      timer.Stop();
      act(dialog);
      timer.Start(50);
    } else if (ticks > 600) {
      timer.Stop();
      dialog.EndModal(-1);
    }
  });
  timer.Start(50);
  return dialog.ShowModal();
}

wxPoint Middle(wxWindow* window) {
  return window->GetScreenRect().GetPosition() +
         wxPoint(window->GetSize().x / 2, window->GetSize().y / 2);
}

// Moves the pointer onto the dialog, so that its keys go there, then
// presses `key` with `modifiers`.
void Press(qel_CEditorCloseDialog& dialog, int key, int modifiers = wxMOD_NONE) {
  wxUIActionSimulator sim;
  sim.MouseMove(Middle(&dialog));
  qel_TestSettle(100);
  sim.Char(key, modifiers);
}

void Click(qel_CEditorCloseDialog& dialog, int id) {
  wxWindow* button = dialog.FindWindow(id);
  ASSERT_NE(button, nullptr);
  wxUIActionSimulator sim;
  sim.MouseMove(Middle(button));
  qel_TestSettle(100);
  sim.MouseClick();
}

}  // namespace

TEST_F(EditorClose, TheDialogIsCancelUnlessSaveOrDiscardIsChosen) {
  Open(false);
  m_Frame->Show();
  ASSERT_TRUE(qel_TestWaitUntil([this] { return m_Frame->IsShownOnScreen(); }));
  const int kSave = qel_CEditorCloseDialog::kSave;
  const int kDiscard = qel_CEditorCloseDialog::kDiscard;
  const struct {
    const char* name;
    std::function<void(qel_CEditorCloseDialog&)> act;
    int answer;
  } cases[] = {
      {"Esc", [](qel_CEditorCloseDialog& d) { Press(d, WXK_ESCAPE); }, wxID_CANCEL},
      {"Enter", [](qel_CEditorCloseDialog& d) { Press(d, WXK_RETURN); }, wxID_CANCEL},
      {"Space", [](qel_CEditorCloseDialog& d) { Press(d, WXK_SPACE); }, wxID_CANCEL},
      {"s", [](qel_CEditorCloseDialog& d) { Press(d, 's'); }, wxID_CANCEL},
      {"d", [](qel_CEditorCloseDialog& d) { Press(d, 'd'); }, wxID_CANCEL},
      {"q", [](qel_CEditorCloseDialog& d) { Press(d, 'q'); }, wxID_CANCEL},
      {"Delete", [](qel_CEditorCloseDialog& d) { Press(d, WXK_DELETE); }, wxID_CANCEL},
      {"the close box", [](qel_CEditorCloseDialog& d) { d.Close(); }, wxID_CANCEL},
      {"Alt+S", [](qel_CEditorCloseDialog& d) { Press(d, 's', wxMOD_ALT); }, kSave},
      {"Alt+D", [](qel_CEditorCloseDialog& d) { Press(d, 'd', wxMOD_ALT); }, kDiscard},
      {"a click on Save", [=](qel_CEditorCloseDialog& d) { Click(d, kSave); }, kSave},
      {"a click on Discard", [=](qel_CEditorCloseDialog& d) { Click(d, kDiscard); },
       kDiscard},
      {"a click on Cancel", [](qel_CEditorCloseDialog& d) { Click(d, wxID_CANCEL); },
       wxID_CANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AnswerOf(m_Frame, c.act), c.answer);
  }
}
