// The editor keeps the unsaved text of every document outside the project,
// so that a crash or a kill loses none of it: the store's records (atomic,
// private, per session), and the editor's own frame keeping, removing,
// restoring and discarding them on scratch projects with a state folder of
// each test's own.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/stc/stc.h>
#include <wx/testing.h>
#include <wx/treectrl.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frame/editor_frame.h"
#include "gui/interf/gui_interf_tree.h"
#include "store/editor_recovery_store.h"
#include "examples/editor_test_files.h"
#include "examples/editor_test_frame.h"

using namespace qel_test;

namespace {

int ModeOf(const fs::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Every file below `dir` whose name ends with `suffix`.
std::vector<fs::path> FilesBelow(const fs::path& dir, const std::string& suffix) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      found.push_back(it->path());
  }
  return found;
}

// The state of `file` as the editor records it when it reads the file.
qel_SEditorFileState StateOf(const fs::path& file) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) return qel_SEditorFileState();
  const std::string bytes = qel_TestReadAll(file);
  return qel_SEditorFileState::Of(st, reinterpret_cast<const unsigned char*>(bytes.data()),
                                  bytes.size());
}

bool SameState(const qel_SEditorFileState& a, const qel_SEditorFileState& b) {
  return a.known == b.known && a.dev == b.dev && a.ino == b.ino && a.size == b.size &&
         a.mtimeNs == b.mtimeNs && a.ctimeNs == b.ctimeNs && a.hash == b.hash &&
         a.recent == b.recent;
}

// Runs `run` under a file-size limit of 1 KiB, so that no record of more
// can be written; false when the limit could not be set.
template <class Run>
bool UnderFileSizeLimit(Run run) {
  struct rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  const rlim_t was = limit.rlim_cur;
  void (*const oldSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = 1024;
  const bool limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  if (limited) run();
  limit.rlim_cur = was;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldSignal);
  return limited;
}

// A scratch folder with a project and a state folder of its own, made the
// process's XDG_STATE_HOME while the test runs.
class EditorRecovery : public testing::Test {
 protected:
  void SetUp() override {
    m_Base = qel_TestMakeScratch("qel_editor_recovery_");
    ASSERT_FALSE(m_Base.empty());
    m_Project = m_Base / "project";
    m_State = m_Base / "state";
    fs::create_directories(m_Project / "docs");
    qel_TestWriteAll(m_Project / "todo.txt", "buy milk\n");
    qel_TestWriteAll(m_Project / "docs" / "notes.md", "# notes\n");
    qel_TestWriteAll(m_Project / "docs" / "plan.txt", "plan\n");
    const char* old = std::getenv("XDG_STATE_HOME");
    m_HadState = old != nullptr;
    if (m_HadState) m_OldState = old;
    ::setenv("XDG_STATE_HOME", m_State.c_str(), 1);
    // The frame watches folders from a running event loop.
    m_Loop.reset(new wxGUIEventLoop);
    m_Active.reset(new wxEventLoopActivator(m_Loop.get()));
  }
  void TearDown() override {
    qel_TestEndEditor(m_Frame, m_Base);
    m_Active.reset();
    m_Loop.reset();
    if (m_HadState)
      ::setenv("XDG_STATE_HOME", m_OldState.c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
  }

  // Runs the event loop (timers, posted calls, idle work) until `done`;
  // false when a generous limit passed first.
  template <class Done>
  bool RunUntil(Done done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      while (m_Loop->Pending()) m_Loop->Dispatch();
      wxTheApp->ProcessPendingEvents();
      wxTheApp->ProcessIdle();
      m_Loop->DispatchTimeout(20);
    }
    return true;
  }
  fs::path Folder() const {
    return m_State / "qelcore" / "recovery" /
           qel_CEditorRecoveryStore::KeyOf(fs::canonical(m_Project).string());
  }
  // A frame on the project, with a window unless `headless`.
  qel_CEditorFrame* Open(bool headless) {
    m_Frame = new qel_CEditorFrame(headless);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    if (!m_Frame->LoadProject(m_Project.string())) return nullptr;
    m_Frame->ListAll();
    return m_Frame;
  }
  void Close() { qel_TestEndEditor(m_Frame, fs::path()); }
  qel_CEditorEnv& Env() { return m_Frame->Env(); }
  // Types `typed` at the end of the document at `path`, as a user would.
  bool Type(const std::string& path, const std::string& typed) {
    auto* panel = dynamic_cast<wxWindow*>(Env().EnvOpenEdit(path.c_str()));
    if (panel == nullptr) return false;
    for (wxWindow* child : panel->GetChildren()) {
      if (auto* text = dynamic_cast<wxStyledTextCtrl*>(child)) {
        text->AppendText(wxString::FromUTF8(typed.c_str()));
        return true;
      }
    }
    return false;
  }
  std::string ChunkText(const std::string& path) {
    return BytesOf(Env().EnvFindChunk(path.c_str()));
  }
  bool Dirty(const std::string& path) {
    qel_CGuiInterfOwn* own = Env().EnvGetOwnOfPath(path.c_str());
    return own != nullptr && own->OwnIsDirty();
  }
  // What a newly started editor finds of the ended sessions.
  std::vector<qel_SEditorRecovered> Ended() {
    qel_CEditorRecoveryStore reader;
    reader.Open(fs::canonical(m_Project).string());
    return reader.ReadEnded();
  }
  // What an ended session left: records written by a store that then goes
  // away without a clean end, as a killed editor's does.
  void LeaveEnded(const std::vector<std::pair<std::string, std::string>>& docs) {
    qel_CEditorRecoveryStore store;
    store.Open(fs::canonical(m_Project).string());
    std::string error;
    for (const auto& doc : docs)
      ASSERT_TRUE(store.Write(doc.first, doc.second, StateOf(m_Project / doc.first), error))
          << error;
  }

  fs::path m_Base;
  fs::path m_Project;
  fs::path m_State;
  bool m_HadState = false;
  std::string m_OldState;
  qel_CEditorFrame* m_Frame = nullptr;
  std::unique_ptr<wxGUIEventLoop> m_Loop;
  std::unique_ptr<wxEventLoopActivator> m_Active;
};

// --- The store --------------------------------------------------------------

TEST_F(EditorRecovery, RecordsArePrivateAtomicAndOutsideTheProject) {
  const Snapshot project = Take(m_Project);
  qel_CEditorRecoveryStore store;
  store.Open(fs::canonical(m_Project).string());
  EXPECT_EQ(store.Folder(), Folder().string());
  EXPECT_FALSE(fs::exists(m_State)) << "nothing is made before the first record";
  std::string error;
  const std::string odd("a\0b\xFF\r\nline two", 14);
  const qel_SEditorFileState todo = StateOf(m_Project / "todo.txt");
  ASSERT_TRUE(store.Write("todo.txt", "first", todo, error)) << error;
  ASSERT_TRUE(store.Write("todo.txt", odd, todo, error)) << error;
  ASSERT_TRUE(store.Write("docs/notes.md", "", {}, error)) << error;
  for (const fs::path& dir : {m_State / "qelcore", m_State / "qelcore" / "recovery", Folder(),
                              fs::path(store.SessionFolder())})
    EXPECT_EQ(ModeOf(dir), 0700) << dir;
  const std::vector<fs::path> records = FilesBelow(m_State, ".rec");
  ASSERT_EQ(records.size(), 2u);
  for (const fs::path& record : records) EXPECT_EQ(ModeOf(record), 0600) << record;
  EXPECT_TRUE(FilesBelow(m_State, ".tmp").empty()) << "no temporary file is left";
  EXPECT_EQ(qel_TestReadAll(Folder() / "project"), fs::canonical(m_Project).string() + "\n");
  EXPECT_EQ(Take(m_Project), project);

  // Another editor sees nothing of a live session; once it ends (the
  // process is gone, its lock with it), every record comes back whole.
  qel_CEditorRecoveryStore other;
  other.Open(fs::canonical(m_Project).string());
  EXPECT_TRUE(other.ReadEnded().empty());
  store.Close();
  const std::vector<qel_SEditorRecovered> ended = other.ReadEnded();
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0].path, "docs/notes.md");
  EXPECT_EQ(ended[0].text, "");
  EXPECT_FALSE(ended[0].state.known);
  EXPECT_EQ(ended[1].path, "todo.txt");
  EXPECT_EQ(ended[1].text, odd);
  EXPECT_TRUE(SameState(ended[1].state, todo));
  other.DropEnded();
  EXPECT_FALSE(fs::exists(Folder())) << "no session left: the project's folder goes";
}

TEST_F(EditorRecovery, AFailedWriteKeepsThePreviousRecord) {
  qel_CEditorRecoveryStore store;
  store.Open(fs::canonical(m_Project).string());
  std::string error;
  ASSERT_TRUE(store.Write("todo.txt", "kept", {}, error));
  bool wrote = true;
  ASSERT_TRUE(UnderFileSizeLimit(
      [&] { wrote = store.Write("todo.txt", std::string(4096, 'x'), {}, error); }));
  EXPECT_FALSE(wrote);
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_TRUE(FilesBelow(m_State, ".tmp").empty()) << "no temporary file is left";
  store.Close();
  const std::vector<qel_SEditorRecovered> ended = Ended();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].text, "kept");
}

TEST_F(EditorRecovery, EndedSessionsAreReadSafely) {
  const std::string project = fs::canonical(m_Project).string();
  std::string error;
  {
    qel_CEditorRecoveryStore older;
    older.Open(project);
    ASSERT_TRUE(older.Write("todo.txt", "older", {}, error));
    ASSERT_TRUE(older.Write("docs/plan.txt", "plan text", {}, error));
    ASSERT_TRUE(older.Write("docs/notes.md", "cut short", {}, error));
    // A record damaged by hand is left out, and left alone.
    const fs::path damaged = fs::path(older.SessionFolder()) /
                             qel_CEditorRecoveryStore::RecordName("docs/notes.md");
    const std::string whole = qel_TestReadAll(damaged);
    qel_TestWriteAll(damaged, whole.substr(0, whole.size() - 3));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  {
    qel_CEditorRecoveryStore newer;
    newer.Open(project);
    ASSERT_TRUE(newer.Write("todo.txt", "newer", {}, error));
  }
  qel_CEditorRecoveryStore reader;
  reader.Open(project);
  const std::vector<qel_SEditorRecovered> ended = reader.ReadEnded();
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0].path, "docs/plan.txt");
  EXPECT_EQ(ended[1].path, "todo.txt");
  EXPECT_EQ(ended[1].text, "newer") << "the latest record of a path wins";

  // A folder of the same key that names another project offers nothing and
  // takes no record.
  qel_TestWriteAll(Folder() / "project", "/somewhere/else\n");
  qel_CEditorRecoveryStore foreign;
  foreign.Open(project);
  EXPECT_TRUE(foreign.ReadEnded().empty());
  EXPECT_FALSE(foreign.Write("todo.txt", "x", {}, error));
  EXPECT_NE(error.find("another project"), std::string::npos) << error;
}

TEST_F(EditorRecovery, TheLayoutIsRefusedWhenItIsNotTheUsersOwn) {
  const std::string project = fs::canonical(m_Project).string();
  std::string error;
  // A folder of the layout that is a link is never followed.
  fs::create_directories(m_State);
  fs::create_directories(m_Base / "elsewhere");
  fs::create_directory_symlink(m_Base / "elsewhere", m_State / "qelcore");
  {
    qel_CEditorRecoveryStore store;
    store.Open(project);
    EXPECT_FALSE(store.Write("todo.txt", "x", {}, error));
    EXPECT_TRUE(fs::is_empty(m_Base / "elsewhere"));
  }
  // One left open to others is made private.
  fs::remove(m_State / "qelcore");
  fs::create_directories(m_State / "qelcore" / "recovery");
  fs::permissions(m_State / "qelcore", fs::perms(0755));
  {
    qel_CEditorRecoveryStore store;
    store.Open(project);
    EXPECT_TRUE(store.Write("todo.txt", "x", {}, error)) << error;
    EXPECT_EQ(ModeOf(m_State / "qelcore"), 0700);
  }
  // A relative XDG_STATE_HOME is no state folder: the home folder's is used.
  const char* home = std::getenv("HOME");
  const std::string oldHome = home != nullptr ? home : "";
  ::setenv("XDG_STATE_HOME", "relative/state", 1);
  ::setenv("HOME", m_Base.c_str(), 1);
  EXPECT_EQ(qel_CEditorRecoveryStore::BaseFolder(),
            (m_Base / ".local" / "state" / "qelcore" / "recovery").string());
  ::setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(EditorRecovery, RecordsFollowARename) {
  qel_CEditorRecoveryStore store;
  store.Open(fs::canonical(m_Project).string());
  std::string error;
  for (const char* path : {"docs/notes.md", "docs/plan.txt", "docsplan.txt", "todo.txt"})
    ASSERT_TRUE(store.Write(path, std::string("text of ") + path, {}, error));
  const struct {
    const char* from;
    const char* to;
    std::vector<std::string> after;
  } cases[] = {
      {"todo.txt", "done.txt", {"docs/notes.md", "docs/plan.txt", "docsplan.txt", "done.txt"}},
      // A folder takes the paths below it, and only those.
      {"docs", "papers", {"docsplan.txt", "done.txt", "papers/notes.md", "papers/plan.txt"}},
      {"nothing.txt", "other.txt", {"docsplan.txt", "done.txt", "papers/notes.md",
                                    "papers/plan.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_TRUE(store.Rekey(c.from, c.to, error)) << error;
    EXPECT_EQ(store.Paths(), c.after);
  }
  store.Close();
  const std::vector<qel_SEditorRecovered> ended = Ended();
  ASSERT_EQ(ended.size(), 4u);
  EXPECT_EQ(ended[2].path, "papers/notes.md");
  EXPECT_EQ(ended[2].text, "text of docs/notes.md");
}

// --- The editor keeping and removing records --------------------------------

TEST_F(EditorRecovery, TypingIsKeptUntilSavedRevertedOrQuitCleanly) {
  ASSERT_NE(Open(false), nullptr);
  const Snapshot before = Take(m_Project);
  ASSERT_TRUE(Type("todo.txt", "eggs"));
  ASSERT_TRUE(Type("docs/notes.md", "more"));
  // On its own, shortly after typing pauses.
  ASSERT_TRUE(RunUntil([this] { return FilesBelow(m_State, ".rec").size() == 2; }));
  EXPECT_EQ(Take(m_Project), before) << "nothing is written into the project";
  const fs::path session = Env().Recovery().SessionFolder();
  const fs::path todo = session / qel_CEditorRecoveryStore::RecordName("todo.txt");
  EXPECT_NE(qel_TestReadAll(todo).find("buy milk\neggs"), std::string::npos);

  // A save removes its record; a revert too; the others stay.
  ASSERT_TRUE(Env().EnvSaveChunk(Env().EnvFindChunk("todo.txt")));
  Env().Recovery().WriteNow();
  EXPECT_FALSE(fs::exists(todo));
  ASSERT_TRUE(Type("todo.txt", " and bread"));
  Env().Recovery().WriteNow();
  EXPECT_TRUE(fs::exists(todo));
  Env().EnvFileChanged("todo.txt");
  Env().Recovery().WriteNow();
  EXPECT_FALSE(fs::exists(todo));
  // An undo back to the saved text is clean: nothing is left to recover.
  ASSERT_TRUE(Type("todo.txt", "!"));
  Env().Recovery().WriteNow();
  EXPECT_TRUE(fs::exists(todo));
  ASSERT_TRUE(Env().EnvUndo());
  ASSERT_FALSE(Dirty("todo.txt"));
  Env().Recovery().WriteNow();
  EXPECT_FALSE(fs::exists(todo));
  EXPECT_EQ(FilesBelow(m_State, ".rec").size(), 1u);

  // A rename takes the record along.
  ASSERT_TRUE(Type("docs/plan.txt", " B"));
  Env().Recovery().WriteNow();
  ASSERT_TRUE(Env().EnvRenamePath("docs/plan.txt", "docs/plan2.txt"));
  Env().Recovery().WriteNow();
  EXPECT_FALSE(fs::exists(session / qel_CEditorRecoveryStore::RecordName("docs/plan.txt")));
  EXPECT_TRUE(fs::exists(session / qel_CEditorRecoveryStore::RecordName("docs/plan2.txt")));

  // A clean quit leaves nothing behind.
  Close();
  EXPECT_TRUE(FilesBelow(m_State, ".rec").empty());
  EXPECT_FALSE(fs::exists(Folder()));
}

TEST_F(EditorRecovery, EditsAViewHoldsBackAreKeptToo) {
  // The text view hands the typing of a large document to its chunk only
  // once idle; a snapshot before that takes the view's text.
  // In lines: a line over 1 MiB would be shown read-only, in rows.
  std::string big;
  while (big.size() < (5u << 20)) big += std::string(99, 'x') + "\n";
  big += "xxxxx";
  qel_TestWriteAll(m_Project / "big.txt", big);
  ASSERT_NE(Open(false), nullptr);
  ASSERT_TRUE(Type("big.txt", "tail"));
  Env().Recovery().WriteNow();
  const fs::path record = fs::path(Env().Recovery().SessionFolder()) /
                          qel_CEditorRecoveryStore::RecordName("big.txt");
  const std::string kept = qel_TestReadAll(record);
  EXPECT_EQ(kept.size() > 4 ? kept.substr(kept.size() - 5) : kept, "xtail");
}

TEST_F(EditorRecovery, ARecordThatCannotBeWrittenIsToldWithItsReason) {
  ASSERT_NE(Open(false), nullptr);
  ASSERT_TRUE(Type("todo.txt", std::string(4096, 'y')));
  ASSERT_TRUE(UnderFileSizeLimit([this] { Env().Recovery().WriteNow(); }));
  const std::string told = Env().EnvGetStatusText().GetChars();
  EXPECT_NE(told.find("cannot keep the unsaved text of todo.txt"), std::string::npos) << told;
  EXPECT_NE(told.find("File too large"), std::string::npos) << told;
  // The text stays in the editor, and the next write keeps it.
  EXPECT_TRUE(Dirty("todo.txt"));
  ASSERT_TRUE(Type("todo.txt", "z"));
  Env().Recovery().WriteNow();
  EXPECT_EQ(FilesBelow(m_State, ".rec").size(), 1u);
}

TEST_F(EditorRecovery, RestoredDocumentsOpenUnsavedAndConflictsAreNeverWritten) {
  LeaveEnded({{"todo.txt", "buy milk\nand eggs\n"},
              {"docs/notes.md", "# notes\nrecovered\n"},
              {"docs/plan.txt", "plan\n"}});  // the same as on disk: nothing unsaved
  // Another program changed notes.md since its text was read.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  qel_TestWriteAll(m_Project / "docs" / "notes.md", "# notes, changed elsewhere\n");
  const Snapshot before = Take(m_Project);
  ASSERT_NE(Open(false), nullptr);
  ASSERT_EQ(Env().Recovery().Recovered().size(), 3u);
  const std::string listed = Env().RecoveredText();
  EXPECT_NE(listed.find("docs/notes.md (conflict: changed on disk since it was read)"),
            std::string::npos)
      << listed;
  EXPECT_NE(listed.find("  todo.txt\n"), std::string::npos) << listed;
  {
    wxTEST_DIALOG(EXPECT_EQ(m_Frame->OfferRecovery(), 2),
                  wxExpectModal<wxMessageDialog>(wxID_YES));
  }
  EXPECT_TRUE(Dirty("todo.txt"));
  EXPECT_EQ(ChunkText("todo.txt"), "buy milk\nand eggs\n");
  EXPECT_TRUE(Dirty("docs/notes.md"));
  EXPECT_EQ(ChunkText("docs/notes.md"), "# notes\nrecovered\n");
  EXPECT_EQ(Env().MarkOf("docs/notes.md"), "conflict");
  // Shown on its item, also when its folder is listed again.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    wxTreeItemId item;
    Env().EnvFindItemOfPath(item, "docs/notes.md");
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(Env().EnvGetTree()->TreeGetTreeCtrl()->GetItemText(item).utf8_string(),
              "notes.md  [conflict]");
    m_Frame->RebuildTree();
    m_Frame->ListAll();
  }
  EXPECT_FALSE(Dirty("docs/plan.txt"));
  EXPECT_EQ(Take(m_Project), before) << "restoring writes nothing into the project";
  // Saving the conflict asks first; no keeps the file as the other program
  // left it, and the text unsaved.
  {
    wxTEST_DIALOG(EXPECT_FALSE(Env().EnvSaveChunk(Env().EnvFindChunk("docs/notes.md"))),
                  wxExpectModal<wxMessageDialog>(wxID_NO));
  }
  EXPECT_EQ(Take(m_Project), before);
  EXPECT_TRUE(Dirty("docs/notes.md"));
  // The text now lives in this session only: the ended one is gone, and a
  // kill now would give the same documents back.
  Env().Recovery().WriteNow();
  const std::vector<fs::path> records = FilesBelow(m_State, ".rec");
  EXPECT_EQ(records.size(), 2u);
  for (const fs::path& record : records)
    EXPECT_EQ(record.parent_path(), fs::path(Env().Recovery().SessionFolder()));
}

TEST_F(EditorRecovery, TheTextOfAFileGoneSinceIsKeptUntilSavedAgain) {
  LeaveEnded({{"docs/plan.txt", "plan B\n"}});
  fs::remove(m_Project / "docs" / "plan.txt");
  const Snapshot before = Take(m_Project);
  ASSERT_NE(Open(false), nullptr);
  EXPECT_EQ(Env().RecoveredText(), "  docs/plan.txt (conflict: gone from disk)\n");
  {
    wxTEST_DIALOG(EXPECT_EQ(m_Frame->OfferRecovery(), 1),
                  wxExpectModal<wxMessageDialog>(wxID_YES));
  }
  EXPECT_TRUE(Dirty("docs/plan.txt"));
  EXPECT_EQ(ChunkText("docs/plan.txt"), "plan B\n");
  EXPECT_EQ(Take(m_Project), before) << "nothing is written back unasked";
  // Saving asks before it writes the file anew.
  {
    wxTEST_DIALOG(EXPECT_TRUE(Env().EnvSaveChunk(Env().EnvFindChunk("docs/plan.txt"))),
                  wxExpectModal<wxMessageDialog>(wxID_YES));
  }
  EXPECT_EQ(qel_TestReadAll(m_Project / "docs" / "plan.txt"), "plan B\n");
  EXPECT_FALSE(Dirty("docs/plan.txt"));
}

TEST_F(EditorRecovery, OnlyAnExplicitDiscardDropsRecoveredText) {
  const struct {
    int answer;
    bool restored;
  } cases[] = {{wxID_NO, false}, {wxID_CANCEL, true}, {wxID_YES, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    LeaveEnded({{"todo.txt", "recovered\n"}});
    ASSERT_NE(Open(false), nullptr);
    {
      wxTEST_DIALOG(m_Frame->OfferRecovery(), wxExpectModal<wxMessageDialog>(c.answer));
    }
    EXPECT_EQ(Dirty("todo.txt"), c.restored);
    EXPECT_EQ(ChunkText("todo.txt"), c.restored ? "recovered\n" : "buy milk\n");
    // Nothing is offered twice.
    EXPECT_TRUE(Env().Recovery().Recovered().empty());
    Close();
    EXPECT_TRUE(Ended().empty());
    EXPECT_EQ(qel_TestReadAll(m_Project / "todo.txt"), "buy milk\n");
  }
}

TEST_F(EditorRecovery, HeadlessReadsAndNeverWritesOrRemoves) {
  LeaveEnded({{"todo.txt", "recovered\n"}});
  const Snapshot state = Take(m_State);
  ASSERT_NE(Open(true), nullptr);
  ASSERT_EQ(Env().Recovery().Recovered().size(), 1u);
  // A headless run holds nothing back from an editor started meanwhile.
  EXPECT_EQ(Ended().size(), 1u);
  EXPECT_EQ(m_Frame->OfferRecovery(), 0);
  EXPECT_FALSE(Dirty("todo.txt"));
  ASSERT_TRUE(Type("docs/plan.txt", "typed headless"));
  Env().Recovery().WriteNow();
  Close();
  EXPECT_EQ(Take(m_State), state);
}

}  // namespace
