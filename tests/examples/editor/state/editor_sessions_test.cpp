// Sessions: the editor's window, panes, expanded folders, selected
// document and open tabs come back on the next start of a project, File > Recent
// projects lists the last ten, and all of it lives in the user's state
// folder (a HOME and XDG_STATE_HOME of the test's own), never in the
// project. Session files are outside input: damaged, hostile and foreign
// ones are ignored. Real windows under their own X server; the recent menu
// is driven by keys.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "examples/editor_test_files.h"
#include "examples/editor_test_frame.h"
#include "frame/editor_close_dialog.h"
#include "frame/editor_frame.h"
#include "state/editor_session.h"
#include "state/editor_state_store.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder holding a project, a folder outside it, and the HOME
// and XDG_STATE_HOME of the test, set for the process while it runs.
//   project/README.md  alpha.txt  deep/er/target_file.txt  deep/side.txt
//   project/wide/f00.txt ... f29.txt   project/out -> ../outside
class EditorSessions : public testing::Test {
 protected:
  void SetUp() override {
    m_Loop.reset(new wxGUIEventLoop);
    m_Active.reset(new wxEventLoopActivator(m_Loop.get()));
    m_Base = qel_TestMakeScratch("qel_editor_sessions_");
    ASSERT_FALSE(m_Base.empty());
    m_Project = m_Base / "project";
    m_State = m_Base / "state";
    fs::create_directories(m_Project / "deep" / "er");
    fs::create_directories(m_Project / "wide");
    fs::create_directories(m_Base / "outside" / "inner");
    fs::create_directories(m_Base / "home");
    for (const char* file :
         {"README.md", "alpha.txt", "deep/er/target_file.txt", "deep/side.txt"})
      qel_TestWriteAll(m_Project / file, std::string(file) + "\n");
    for (int i = 0; i < 30; ++i)
      qel_TestWriteAll(m_Project / "wide" / ("f" + std::to_string(100 + i).substr(1) + ".txt"),
                       "");
    qel_TestWriteAll(m_Base / "outside" / "secret.txt", "secret\n");
    fs::create_directory_symlink("../outside", m_Project / "out");
    for (const char* name : {"HOME", "XDG_STATE_HOME"}) {
      const char* old = std::getenv(name);
      m_Saved.push_back({name, old != nullptr, old != nullptr ? old : ""});
    }
    ::setenv("HOME", (m_Base / "home").c_str(), 1);
    ::setenv("XDG_STATE_HOME", m_State.c_str(), 1);
  }

  void TearDown() override {
    for (wxWeakRef<qel_CEditorFrame>& frame : m_Frames)
      if (frame) {
        qel_CEditorFrame* gone = frame.get();
        qel_TestEndEditor(gone, fs::path());
      }
    std::error_code error;
    fs::remove_all(m_Base, error);
    for (const Saved& saved : m_Saved)
      if (saved.had)
        ::setenv(saved.name, saved.value.c_str(), 1);
      else
        ::unsetenv(saved.name);
    m_Active.reset();
    m_Loop.reset();
  }

  // A shown editor on `project` whose session is restored.
  qel_CEditorFrame* Open(const fs::path& project, bool headless = false) {
    auto* frame = new qel_CEditorFrame(headless);
    m_Frames.emplace_back(frame);
    frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    EXPECT_TRUE(frame->LoadProject(project.string()));
    frame->BeginSession();
    if (headless) return frame;
    frame->Show();
    EXPECT_TRUE(qel_TestWaitUntil([&] { return Tree(frame)->IsShownOnScreen(); }));
    EXPECT_TRUE(qel_TestWaitUntil([&] { return !frame->RestoringSession(); }));
    qel_TestSettle(200);
    return frame;
  }

  // Closes `frame` as its close box does, and waits until it is gone.
  void Close(qel_CEditorFrame* frame) {
    wxWeakRef<qel_CEditorFrame> ref(frame);
    frame->Close();
    EXPECT_TRUE(qel_TestWaitUntil([&] {
      wxTheApp->ProcessIdle();
      return !ref;
    }));
  }

  static wxTreeCtrl* Tree(qel_CEditorFrame* frame) {
    return frame->Env().EnvGetTree()->TreeGetTreeCtrl();
  }
  // The splitter nearest above `pane`.
  static wxSplitterWindow* SplitterOf(wxWindow* pane) {
    for (wxWindow* up = pane->GetParent(); up != nullptr; up = up->GetParent())
      if (auto* splitter = dynamic_cast<wxSplitterWindow*>(up)) return splitter;
    return nullptr;
  }
  static wxSplitterWindow* Outer(qel_CEditorFrame* frame) { return SplitterOf(Tree(frame)); }
  static wxSplitterWindow* Inner(qel_CEditorFrame* frame) {
    return SplitterOf(frame->GetEditArea());
  }
  static int PanelWidth(qel_CEditorFrame* frame) {
    wxSplitterWindow* inner = Inner(frame);
    return inner->GetSize().x - inner->GetSashPosition() - inner->GetSashSize();
  }
  static bool Expanded(qel_CEditorFrame* frame, const std::string& path) {
    wxTreeItemId item;
    frame->Env().EnvFindItemOfPath(item, path.c_str());
    return item.IsOk() && Tree(frame)->IsExpanded(item);
  }
  static void Expand(qel_CEditorFrame* frame, const std::string& path) {
    wxTreeItemId item;
    frame->Env().EnvFindItemOfPath(item, path.c_str());
    ASSERT_TRUE(item.IsOk()) << path;
    Tree(frame)->Expand(item);
  }
  // The labels of every item of the tree.
  static std::vector<std::string> Labels(qel_CEditorFrame* frame) {
    std::vector<std::string> labels;
    std::vector<wxTreeItemId> stack{Tree(frame)->GetRootItem()};
    while (!stack.empty()) {
      const wxTreeItemId item = stack.back();
      stack.pop_back();
      if (!item.IsOk()) continue;
      labels.push_back(Tree(frame)->GetItemText(item).utf8_string());
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = Tree(frame)->GetFirstChild(item, cookie); child.IsOk();
           child = Tree(frame)->GetNextChild(item, cookie))
        stack.push_back(child);
    }
    return labels;
  }
  static std::string Status(qel_CEditorFrame* frame) {
    return frame->GetStatusBar()->GetStatusText(0).utf8_string();
  }
  std::string SessionFile() const {
    return qel_CEditorStateStore::SessionFile(m_Project.string());
  }
  // Writes `bytes` as the project's session file.
  void WriteSession(const std::string& bytes) const {
    fs::create_directories(fs::path(SessionFile()).parent_path());
    qel_TestWriteAll(SessionFile(), bytes);
  }

  struct Saved {
    const char* name;
    bool had;
    std::string value;
  };
  std::vector<Saved> m_Saved;
  std::unique_ptr<wxGUIEventLoop> m_Loop;
  std::unique_ptr<wxEventLoopActivator> m_Active;
  std::vector<wxWeakRef<qel_CEditorFrame>> m_Frames;
  fs::path m_Base, m_Project, m_State;
};

TEST_F(EditorSessions, TheWindowPanesFoldersAndDocumentComeBack) {
  const qel_test::Snapshot before = qel_test::Take(m_Project);
  qel_CEditorFrame* frame = Open(m_Project);
  frame->SetSize(wxSize(900, 700));
  ASSERT_TRUE(qel_TestWaitUntil([&] { return frame->GetSize() == wxSize(900, 700); }));
  qel_TestSettle(100);
  Expand(frame, "deep");
  Expand(frame, "deep/er");
  ASSERT_TRUE(frame->SelectPath("deep/er/target_file.txt"));
  Outer(frame)->SetSashPosition(300);
  qel_TestSettle(100);
  Inner(frame)->SetSashPosition(Inner(frame)->GetSize().x - Inner(frame)->GetSashSize() - 250);
  qel_TestSettle(100);
  ASSERT_EQ(PanelWidth(frame), 250);
  Close(frame);

  // Kept in the state folder, private.
  struct stat st;
  ASSERT_EQ(::stat(SessionFile().c_str(), &st), 0) << SessionFile();
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((m_State / "qelcore" / "sessions").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  frame = Open(m_Project);
  EXPECT_EQ(frame->GetSize(), wxSize(900, 700));
  EXPECT_EQ(Outer(frame)->GetSashPosition(), 300);
  EXPECT_EQ(PanelWidth(frame), 250);
  EXPECT_TRUE(Expanded(frame, "deep"));
  EXPECT_TRUE(Expanded(frame, "deep/er"));
  EXPECT_FALSE(Expanded(frame, "wide"));
  EXPECT_EQ(qel_TestSelectedPath(frame), "deep/er/target_file.txt");
  EXPECT_EQ(frame->Env().EditPath(), "deep/er/target_file.txt");
  Close(frame);
  // Nothing of it in the project.
  EXPECT_EQ(qel_test::Take(m_Project), before);
}

TEST_F(EditorSessions, AFilteredTreeKeepsTheTreeBeforeTheFilter) {
  qel_CEditorFrame* frame = Open(m_Project);
  ASSERT_TRUE(frame->Index().WaitBuilt(60000));
  Expand(frame, "wide");
  ASSERT_TRUE(frame->SelectPath("alpha.txt"));
  frame->TreeFilter().Field()->SetValue("target");
  ASSERT_TRUE(qel_TestWaitUntil([&] { return frame->TreeFilter().IsFiltered() && Expanded(frame, "deep"); }));
  Close(frame);
  frame = Open(m_Project);
  EXPECT_TRUE(Expanded(frame, "wide"));
  EXPECT_FALSE(Expanded(frame, "deep"));
  EXPECT_EQ(qel_TestSelectedPath(frame), "alpha.txt");
}

TEST_F(EditorSessions, WhatNoLongerExistsIsLeftOut) {
  qel_CEditorFrame* frame = Open(m_Project);
  Expand(frame, "deep");
  Expand(frame, "deep/er");
  Expand(frame, "wide");
  ASSERT_TRUE(frame->SelectPath("deep/er/target_file.txt"));
  Close(frame);
  fs::remove_all(m_Project / "deep" / "er");
  frame = Open(m_Project);
  EXPECT_TRUE(Expanded(frame, "deep"));
  EXPECT_TRUE(Expanded(frame, "wide"));
  wxTreeItemId gone;
  frame->Env().EnvFindItemOfPath(gone, "deep/er");
  EXPECT_FALSE(gone.IsOk());
  EXPECT_NE(qel_TestSelectedPath(frame), "deep/er/target_file.txt");
}

// The open tabs come back in their order, kept or preview as they were,
// the active one active with its item selected; a tab whose file is gone
// is left out without a word.
TEST_F(EditorSessions, TheTabsComeBackInOrderWithTheActiveOne) {
  qel_CEditorFrame* frame = Open(m_Project);
  // The tab the start may have opened goes.
  ASSERT_TRUE(frame->FrameTabs().CloseTabs(frame->FrameTabs().Set().Paths(), "closing"));
  for (const char* path : {"deep/side.txt", "alpha.txt", "deep/er/target_file.txt"})
    ASSERT_NE(frame->FrameTabs().OpenTab(path, false), nullptr) << path;
  ASSERT_NE(frame->FrameTabs().OpenTab("README.md", true), nullptr);
  frame->FrameTabs().ActivateTab(1);
  const auto tabs = [&] {
    std::vector<std::string> shown;
    const qel_SEditorTabSet set = frame->FrameTabs().Set();
    for (const qel_SEditorTabSet::Tab& tab : set.tabs)
      shown.push_back((tab.preview ? "~" : "") + tab.path);
    return shown;
  };
  ASSERT_EQ(tabs(), (std::vector<std::string>{"deep/side.txt", "alpha.txt",
                                               "deep/er/target_file.txt", "~README.md"}));
  Close(frame);
  fs::remove(m_Project / "deep" / "er" / "target_file.txt");
  frame = Open(m_Project);
  EXPECT_EQ(tabs(), (std::vector<std::string>{"deep/side.txt", "alpha.txt", "~README.md"}));
  EXPECT_EQ(frame->FrameTabs().Set().active, 1);
  EXPECT_EQ(frame->Env().EditPath(), "alpha.txt");
  EXPECT_EQ(qel_TestSelectedPath(frame), "alpha.txt");
  EXPECT_EQ(Status(frame).find("cannot"), std::string::npos) << Status(frame);
  // Kept again as restored.
  Close(frame);
  qel_SEditorSession kept;
  bool found = false;
  std::string error;
  ASSERT_TRUE(qel_CEditorStateStore::ReadSession(m_Project.string(), kept, found, error))
      << error;
  EXPECT_EQ(kept.tabs, (std::vector<std::string>{"deep/side.txt", "alpha.txt", "README.md"}));
  EXPECT_EQ(kept.active, "alpha.txt");
  EXPECT_EQ(kept.preview, "README.md");
}

TEST_F(EditorSessions, ALargeFolderIsExpandedWithoutHoldingTheWindow) {
  // 30,000 files and a sub-folder listed last: the restore returns at once
  // and expands the sub-folder once its parent's listing is over.
  const fs::path big = m_Project / "big";
  fs::create_directories(big / "zsub");
  qel_TestWriteAll(big / "zsub" / "deepest.txt", "x\n");
  for (int i = 0; i < 30000; ++i) qel_TestWriteAll(big / ("f" + std::to_string(i)), "");
  WriteSession("qelcore session 1\nproject " + std::to_string(m_Project.string().size()) +
               "\n" + m_Project.string() + "\nexpanded 3\nbig\nexpanded 8\nbig/zsub\n" +
               "selected 20\nbig/zsub/deepest.txt\n");
  auto* frame = new qel_CEditorFrame(false);
  m_Frames.emplace_back(frame);
  frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
  ASSERT_TRUE(frame->LoadProject(m_Project.string()));
  ASSERT_TRUE(frame->BeginSession());
  EXPECT_TRUE(frame->RestoringSession());
  // Kept meanwhile, the session still holds what is not restored yet.
  ASSERT_TRUE(frame->SaveSession());
  qel_SEditorSession kept;
  bool found = false;
  std::string error;
  ASSERT_TRUE(qel_CEditorStateStore::ReadSession(m_Project.string(), kept, found, error))
      << error;
  EXPECT_EQ(kept.expanded, (std::vector<std::string>{"big", "big/zsub"}));
  EXPECT_EQ(kept.selected, "big/zsub/deepest.txt");
  frame->Show();
  ASSERT_TRUE(qel_TestWaitUntil([&] { return !frame->RestoringSession(); }, 120000));
  EXPECT_TRUE(Expanded(frame, "big"));
  EXPECT_TRUE(Expanded(frame, "big/zsub"));
  EXPECT_EQ(qel_TestSelectedPath(frame), "big/zsub/deepest.txt");
}

TEST_F(EditorSessions, RecentListsTheLastTenOnceEachByRealPath) {
  std::vector<fs::path> projects;
  for (int i = 0; i < 12; ++i) {
    projects.push_back(m_Base / ("p" + std::to_string(100 + i).substr(1)));
    fs::create_directories(projects.back());
    qel_TestWriteAll(projects.back() / "a.txt", "a\n");
  }
  qel_CEditorFrame* frame = Open(m_Project);
  for (const fs::path& project : projects) ASSERT_TRUE(frame->OpenProject(project.string()));
  std::vector<std::string> expected;
  for (size_t i = 12; i-- > 2;) expected.push_back(projects[i].string());
  EXPECT_EQ(frame->RecentProjects(), expected);

  // Again through a link: the same real folder moves first, once.
  fs::create_directory_symlink(projects[5], m_Base / "link5");
  ASSERT_TRUE(frame->OpenProject((m_Base / "link5").string()));
  expected.erase(expected.begin() + 6);
  expected.insert(expected.begin(), projects[5].string());
  EXPECT_EQ(frame->RecentProjects(), expected);
  // The store also folds an entry named through a link into its real one.
  std::string error;
  ASSERT_TRUE(qel_CEditorStateStore::AddRecent((m_Base / "link5").string(), error)) << error;
  std::vector<std::string> read;
  ASSERT_TRUE(qel_CEditorStateStore::ReadRecent(read, error)) << error;
  EXPECT_EQ(read.size(), 10u);
  EXPECT_EQ(read[0], (m_Base / "link5").string());
  EXPECT_EQ(std::count(read.begin(), read.end(), projects[5].string()), 0);
  ASSERT_TRUE(qel_CEditorStateStore::AddRecent(projects[5].string(), error)) << error;

  // A project that is gone is greyed; chosen anyway, it is dropped.
  fs::remove_all(projects[11]);
  frame->RefreshRecent();
  ASSERT_EQ(frame->RecentProjects()[1], projects[11].string());
  wxMenuBar* bar = frame->GetMenuBar();
  const int recentId = bar->FindMenuItem("File", "Recent projects");
  ASSERT_NE(recentId, wxNOT_FOUND);
  wxMenu* recent = bar->FindItem(recentId)->GetSubMenu();
  ASSERT_NE(recent, nullptr);
  ASSERT_EQ(recent->GetMenuItemCount(), 10u);
  EXPECT_TRUE(recent->FindItemByPosition(0)->IsEnabled());
  EXPECT_FALSE(recent->FindItemByPosition(1)->IsEnabled());
  EXPECT_NE(recent->FindItemByPosition(1)->GetItemLabelText().utf8_string().find(
                projects[11].filename().string()),
            std::string::npos);
  const std::string open = frame->Env().EnvGetProjectPath().GetChars();
  EXPECT_FALSE(frame->OpenRecent(1));
  EXPECT_EQ(std::string(frame->Env().EnvGetProjectPath().GetChars()), open);
  EXPECT_NE(Status(frame).find("dropped from the recent projects"), std::string::npos)
      << Status(frame);
  EXPECT_EQ(frame->RecentProjects().size(), 9u);
  EXPECT_EQ(std::count(frame->RecentProjects().begin(), frame->RecentProjects().end(),
                       projects[11].string()),
            0);
}

TEST_F(EditorSessions, RecentProjectsOpensThroughTheMenuByKeys) {
  const fs::path other = m_Base / "other";
  fs::create_directories(other / "docs");
  qel_TestWriteAll(other / "docs" / "b.txt", "b\n");
  qel_CEditorFrame* frame = Open(other);
  Expand(frame, "docs");
  Close(frame);
  frame = Open(m_Project);
  // Alt+F, R (Recent projects), 2: the second entry, the other project.
  ASSERT_EQ(frame->RecentProjects().size(), 2u);
  ASSERT_EQ(frame->RecentProjects()[1], other.string());
  frame->Raise();
  Tree(frame)->SetFocus();
  qel_TestSettle(200);
  wxUIActionSimulator sim;
  sim.Char('f', wxMOD_ALT);
  qel_TestSettle(300);
  sim.Char('r');
  qel_TestSettle(300);
  sim.Char('2');
  ASSERT_TRUE(qel_TestWaitUntil([&] {
    return std::string(frame->Env().EnvGetProjectPath().GetChars()) == other.string();
  }));
  // Its session came with it, and it went first in the list.
  EXPECT_TRUE(qel_TestWaitUntil([&] { return Expanded(frame, "docs"); }));
  EXPECT_EQ(frame->RecentProjects()[0], other.string());
}

// Answers the close dialog with `id`.
class AnswerClose : public wxExpectModalBase<qel_CEditorCloseDialog, AnswerClose> {
 public:
  explicit AnswerClose(int id) : m_Id(id) {}

 protected:
  int OnInvoked(qel_CEditorCloseDialog*) const override { return m_Id; }

 private:
  int m_Id;
};

TEST_F(EditorSessions, ARecentProjectAsksAboutUnsavedDocumentsFirst) {
  const fs::path other = m_Base / "other";
  fs::create_directories(other);
  Close(Open(other));
  qel_CEditorFrame* frame = Open(m_Project);
  ASSERT_EQ(frame->RecentProjects().size(), 2u);
  ASSERT_TRUE(frame->SelectPath("alpha.txt"));
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = frame->Env().EnvFindChunk("alpha.txt");
  ASSERT_NE(chunk, nullptr);
  chunk->SetData("edited", 6);
  frame->Env().EnvChunkChanged(chunk, nullptr);
  ASSERT_TRUE(frame->Env().IsDirtyPath("alpha.txt"));
  bool opened = true;
  wxTEST_DIALOG(opened = frame->OpenRecent(1), AnswerClose(wxID_CANCEL));
  EXPECT_FALSE(opened);
  EXPECT_EQ(std::string(frame->Env().EnvGetProjectPath().GetChars()), m_Project.string());
  EXPECT_TRUE(frame->Env().IsDirtyPath("alpha.txt"));
  wxTEST_DIALOG(opened = frame->OpenRecent(1), AnswerClose(qel_CEditorCloseDialog::kDiscard));
  EXPECT_TRUE(opened);
  EXPECT_EQ(std::string(frame->Env().EnvGetProjectPath().GetChars()), other.string());
  EXPECT_EQ(qel_TestReadAll(m_Project / "alpha.txt"), "alpha.txt\n");
}

TEST_F(EditorSessions, DamagedForeignAndHostileSessionsAreIgnored) {
  const std::string project = m_Project.string();
  auto session = [&](const std::string& body) {
    return "qelcore session 1\nproject " + std::to_string(project.size()) + "\n" + project +
           "\n" + body;
  };
  auto path = [](const char* word, const std::string& p) {
    return std::string(word) + " " + std::to_string(p.size()) + "\n" + p + "\n";
  };
  const std::string valid = session("window 900 700 0\n" + path("expanded", "deep"));
  struct Case {
    const char* what;
    std::string bytes;
    const char* status;  // in the status line; null: nothing to say
  } cases[] = {
      {"garbage", "not a session at all\n", "damaged"},
      {"cut short", valid.substr(0, valid.size() - 3), "damaged"},
      {"a length past the end", session("expanded 99\ndeep\n"), "damaged"},
      {"an unknown line", session("shell rm -rf /\n"), "damaged"},
      {"another project's", "qelcore session 1\nproject 4\n/etc\nwindow 900 700 0\n",
       "another project"},
      {"paths leaving the project",
       session(path("expanded", "..") + path("expanded", "../outside") +
               path("expanded", "/etc") + path("expanded", "out") +
               path("expanded", "out/inner") + path("selected", "../outside/secret.txt") +
               path("tab", "/etc/passwd")),
       nullptr},
      {"absurd sizes", session("window -5 -700 0\npanes -100 999999999\n"), nullptr},
      {"huge sizes", session("window 99999999 99999999 0\npanes 99999 99999\n"), nullptr},
      {"overflowing sizes", session("window 99999999999999999999 1 0\n"), "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSession(c.bytes);
    qel_CEditorFrame* frame = Open(m_Project);
    EXPECT_EQ(frame->GetSize(), wxSize(1100, 640));
    EXPECT_EQ(Outer(frame)->GetSashPosition(), 240);
    for (const std::string& label : Labels(frame)) EXPECT_NE(label, "secret.txt");
    EXPECT_FALSE(Expanded(frame, "out"));
    EXPECT_NE(qel_TestSelectedPath(frame), "../outside/secret.txt");
    if (c.status != nullptr) {
      EXPECT_NE(Status(frame).find(c.status), std::string::npos) << Status(frame);
    }
    qel_TestEndEditor(frame, fs::path());
  }
}

TEST_F(EditorSessions, SessionFilesAndFoldersThatAreLinksOrOthersAreRefused) {
  const std::string project = m_Project.string();
  const std::string valid = "qelcore session 1\nproject " + std::to_string(project.size()) +
                            "\n" + project + "\nwindow 900 700 0\n";
  const fs::path sessions = m_State / "qelcore" / "sessions";
  const fs::path elsewhere = m_Base / "elsewhere";
  fs::create_directories(elsewhere);
  qel_TestWriteAll(elsewhere / "session", valid);
  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"the file a link", [&] {
         fs::create_directories(sessions);
         fs::create_symlink(elsewhere / "session", SessionFile());
       }},
      {"the folder a link", [&] {
         fs::create_directories(m_State / "qelcore");
         fs::create_directory_symlink(elsewhere, sessions);
         fs::copy_file(elsewhere / "session", elsewhere / fs::path(SessionFile()).filename());
       }},
      {"the folder another user's", [&] {
         WriteSession(valid);
         ASSERT_EQ(::chown(sessions.c_str(), 65534, 65534), 0);
       }},
      {"a file over 4 MiB", [&] {
         WriteSession(valid + "panes 300 250\n" + std::string(5 << 20, '\n'));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code error;
    fs::remove_all(m_State, error);
    c.make();
    qel_CEditorFrame* frame = Open(m_Project);
    EXPECT_EQ(frame->GetSize(), wxSize(1100, 640));
    EXPECT_NE(Status(frame).find("session not restored"), std::string::npos) << Status(frame);
    qel_TestEndEditor(frame, fs::path());
  }
}

TEST_F(EditorSessions, ADamagedRecentListIsSaidAndReplaced) {
  fs::create_directories(m_State / "qelcore");
  qel_TestWriteAll(m_State / "qelcore" / "recent", "qelcore recent 1\nproject 99\n/x\n");
  qel_CEditorFrame* frame = Open(m_Project);
  EXPECT_NE(Status(frame).find("recent projects not read"), std::string::npos) << Status(frame);
  EXPECT_EQ(frame->RecentProjects(), std::vector<std::string>{m_Project.string()});
}

TEST_F(EditorSessions, TheLastEditorToCloseWins) {
  qel_CEditorFrame* first = Open(m_Project);
  qel_CEditorFrame* second = Open(m_Project);
  first->SetSize(wxSize(800, 600));
  second->SetSize(wxSize(1000, 700));
  ASSERT_TRUE(qel_TestWaitUntil([&] {
    return first->GetSize() == wxSize(800, 600) && second->GetSize() == wxSize(1000, 700);
  }));
  Close(first);
  Close(second);
  qel_CEditorFrame* frame = Open(m_Project);
  EXPECT_EQ(frame->GetSize(), wxSize(1000, 700));
}

TEST_F(EditorSessions, HeadlessReadsAndWritesNothing) {
  WriteSession("qelcore session 1\nproject " + std::to_string(m_Project.string().size()) +
               "\n" + m_Project.string() + "\nwindow 900 700 0\n" +
               "expanded 4\ndeep\n");
  const qel_test::Snapshot state = qel_test::Take(m_State);
  qel_CEditorFrame* frame = Open(m_Project, true);
  EXPECT_FALSE(frame->RestoringSession());
  EXPECT_FALSE(Expanded(frame, "deep"));
  EXPECT_TRUE(frame->RecentProjects().empty());
  EXPECT_FALSE(frame->SaveSession());
  qel_TestEndEditor(frame, fs::path());
  EXPECT_EQ(qel_test::Take(m_State), state);
}

TEST(EditorSessionFormat, KeepsAnyBytesAndDropsWhatLeavesTheProject) {
  qel_SEditorSession session;
  session.project = "/work/a project\nwith a line end";
  session.width = 1024;
  session.height = 768;
  session.maximized = true;
  session.treeWidth = 300;
  session.panelWidth = 250;
  session.hasSelected = true;
  session.selected = "docs/\xff name.txt";
  session.active = session.selected;
  session.tabs = {session.selected, "a/b\nc.txt"};
  session.preview = "a/b\nc.txt";
  session.expanded = {"docs", "docs/sub"};
  qel_SEditorSession back;
  ASSERT_TRUE(qel_EditorSessionDecode(qel_EditorSessionEncode(session), back));
  EXPECT_EQ(back.project, session.project);
  EXPECT_EQ(back.width, 1024);
  EXPECT_EQ(back.height, 768);
  EXPECT_TRUE(back.maximized);
  EXPECT_EQ(back.treeWidth, 300);
  EXPECT_EQ(back.panelWidth, 250);
  EXPECT_EQ(back.selected, session.selected);
  EXPECT_EQ(back.tabs, session.tabs);
  EXPECT_EQ(back.preview, session.preview);
  EXPECT_EQ(back.expanded, session.expanded);

  // Normal forms kept once; refused spellings dropped; the root is never
  // a folder to expand.
  session.expanded = {"docs/./sub/", "../up", "/abs", "docs//sub", "", "a/../b"};
  session.preview = "not/a/tab.txt";
  ASSERT_TRUE(qel_EditorSessionDecode(qel_EditorSessionEncode(session), back));
  EXPECT_EQ(back.expanded, (std::vector<std::string>{"docs/sub", "b"}));
  EXPECT_EQ(back.preview, "");

  std::vector<std::string> recent;
  ASSERT_TRUE(qel_EditorRecentDecode(
      qel_EditorRecentEncode({"/a", "relative", "/b", "/a", "/c"}), 2, recent));
  EXPECT_EQ(recent, (std::vector<std::string>{"/a", "/b"}));
  EXPECT_FALSE(qel_EditorRecentDecode("qelcore recent 1\nproject 9\n/a\n", 10, recent));
}

}  // namespace
