// The sample editor never loses, misplaces or silently changes a user's
// files. Each test runs the editor's own frame, environment and kinds on a
// scratch project holding the hostile files and names of one case: bytes a
// text view cannot hold, names that are not UTF-8, unreadable files, what
// a save replaces, changes made by another program, scratch files of
// killed saves, sizes and shapes, failures and their reasons.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "env/editor_env.h"
#include "frame/editor_frame.h"
#include "store/editor_save.h"
#include "project/editor_scratch.h"
#include "examples/editor_test_files.h"

using namespace qel_test;

namespace {

// A scratch project, opened in a headless editor frame once filled.
class EditorEnvFiles : public testing::Test {
 protected:
  void SetUp() override {
    m_Base = qel_TestMakeScratch("qel_editor_files_");
    ASSERT_FALSE(m_Base.empty());
    // The record of the editor's scratch files: a state folder of its own.
    const char* state = std::getenv("XDG_STATE_HOME");
    m_HadState = state != nullptr;
    m_OldState = m_HadState ? state : "";
    ::setenv("XDG_STATE_HOME", (m_Base / "state").c_str(), 1);
    // Others may enter (the cases that drop privileges).
    fs::permissions(m_Base, fs::perms(0755));
    m_Project = m_Base / "project";
    fs::create_directories(m_Project);
    m_Frame = new qel_CEditorFrame(true);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
  }
  void TearDown() override {
    AsUser(false);
    if (m_HadState)
      ::setenv("XDG_STATE_HOME", m_OldState.c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
    m_Frame->Shutdown();
    delete m_Frame;
    // Closed folders and paths over the limit included.
    const std::string base = m_Base.string();
    ASSERT_EQ(std::system(("chmod -R u+rwx '" + base + "' && rm -rf '" + base + "'").c_str()), 0);
  }

  void Load() {
    m_Frame->UnloadProject();
    ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
    m_Frame->ListAll();  // every folder, as if expanded
  }
  void Put(const std::string& name, const std::string& bytes, int mode = 0644) {
    qel_TestWriteAll(m_Project / name, bytes);
    ::chmod((m_Project / name).c_str(), static_cast<mode_t>(mode));
  }
  // Root passes every permission check: the cases about permissions run
  // as an ordinary user (effective id only, so the test can go back).
  bool AsUser(bool user) {
    if (m_WasRoot || ::geteuid() == 0) {
      m_WasRoot = true;
      return ::seteuid(user ? 65534 : 0) == 0;
    }
    return true;
  }
  qel_CEditorEnv& Env() { return m_Frame->Env(); }
  // The text control of the open editing view; null when it has none.
  wxStyledTextCtrl* TextCtrlOf(qel_CGuiInterfDep* dep) {
    auto* panel = dynamic_cast<wxWindow*>(dep);
    if (panel == nullptr) return nullptr;
    for (wxWindow* child : panel->GetChildren())
      if (auto* text = dynamic_cast<wxStyledTextCtrl*>(child)) return text;
    return nullptr;
  }
  std::string KindOf(qel_CGuiInterfDep* dep) {
    qel_CGuiInterfIlk* ilk = Env().EnvGetIlkOfDep(dep);
    return ilk != nullptr ? ilk->GetDesc().GetChars() : "";
  }
  // Edits the open document of `path` by typing `typed` at its end.
  bool Type(const std::string& path, const std::string& typed) {
    wxStyledTextCtrl* text = TextCtrlOf(Env().EnvOpenEdit(path.c_str()));
    if (text == nullptr || text->GetReadOnly()) return false;
    text->AppendText(wxString::FromUTF8(typed.c_str()));
    return true;
  }
  qel_CGuiInterfOwn* Own(const std::string& path) {
    return Env().EnvGetOwnOfPath(path.c_str());
  }

  fs::path m_Base;
  fs::path m_Project;
  qel_CEditorFrame* m_Frame = nullptr;
  bool m_WasRoot = false;
  bool m_HadState = false;
  std::string m_OldState;
};

// --- Bytes a text view cannot hold ------------------------------------------

TEST_F(EditorEnvFiles, FilesOpenAndSaveAsTheyAre) {
  const std::string head(8190, 'a');
  const struct {
    const char* name;
    std::string bytes;
    const char* kind;
    bool editable;
  } cases[] = {
      {"plain.txt", "hello\n", "Text document", true},
      {"crlf.txt", "one\r\ntwo\r\n", "Text document", true},
      {"bom.md", "\xEF\xBB\xBFtitle", "Text document", true},
      {"empty.txt", "", "Text document", true},
      {"line.json", "{\"k\": \"" + std::string(100000, 'v') + "\"}", "Text document", true},
      {"split.txt", head + "\xE2\x9C\x93 ok", "Text document", true},  // cut by the head
      {"zero.txt", std::string("abc\0def\n", 8) + std::string(276, 'x'), "Binary chunk", false},
      {"latin1.txt", "caf\xE9 cr\xE8me\n", "Binary chunk", false},
      {"overlong.txt", "\xC0\xAF", "Binary chunk", false},
      {"surrogate.txt", "\xED\xA0\x80", "Binary chunk", false},
      {"late.txt", std::string(9000, 'a') + "\xFF tail", "Text document", false},
      {"late_zero.cfg", std::string(9000, 'a') + std::string("\0z", 2), "Text document", false},
  };
  for (const auto& c : cases) Put(c.name, c.bytes);
  // Without a name a kind knows: the bytes decide.
  Put("cut_head", head + "\xE2\x9C\x93 ok");
  Put("zero_head", std::string("a\0", 2));
  Load();
  // Text cut inside a sequence by the head is text, not binary.
  ASSERT_NE(Env().DetectIlk("cut_head", false), nullptr);
  EXPECT_EQ(std::string(Env().DetectIlk("cut_head", false)->GetDesc().GetChars()),
            "Text document");
  ASSERT_NE(Env().DetectIlk("zero_head", false), nullptr);
  EXPECT_EQ(std::string(Env().DetectIlk("zero_head", false)->GetDesc().GetChars()),
            "Binary chunk");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qel_CGuiInterfDep* edit = Env().EnvOpenEdit(c.name);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(KindOf(edit), c.kind);
    EXPECT_EQ(!edit->DepPreventModify(), c.editable);
    EXPECT_EQ(BytesOf(Env().EnvFindChunk(c.name)), c.bytes);
    // Saved with nothing edited: the same bytes.
    EXPECT_TRUE(Env().EnvSaveChunk(Env().EnvFindChunk(c.name)));
    EXPECT_EQ(qel_TestReadAll(m_Project / c.name), c.bytes);
    // An edit changes only what was edited; what cannot be held is kept.
    EXPECT_EQ(Type(c.name, "+\xC3\xA9"), c.editable);
    if (c.editable) {
      ASSERT_NE(Own(c.name), nullptr);
      Own(c.name)->OwnSave();
      EXPECT_FALSE(Own(c.name)->OwnIsDirty());
      EXPECT_EQ(qel_TestReadAll(m_Project / c.name), c.bytes + "+\xC3\xA9");
    } else {
      EXPECT_EQ(qel_TestReadAll(m_Project / c.name), c.bytes);
    }
  }
}

// --- File names that are not UTF-8 ----------------------------------------

TEST_F(EditorEnvFiles, ItemsKeepTheNameBytesOfTheirFiles) {
  const std::string raw = "a\xFF.txt";
  const std::string twin = "a\xEF\xBF\xBD.txt";  // how the bridge shows `raw`
  const std::string alone = "b\xFE\xFF.txt";
  Put(raw, "raw\n");
  Put(twin, "twin\n");
  Put(alone, "alone\n");
  Load();
  for (const std::string& name : {raw, twin, alone}) {
    SCOPED_TRACE(name);
    wxTreeItemId item;
    Env().EnvFindItemOfPath(item, name.c_str());
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(std::string(Env().EnvGetPathOfItem(item).GetChars()), name);
  }
  // Selecting the item shows its own file; saving writes that file only.
  ASSERT_TRUE(m_Frame->SelectPath(raw));
  EXPECT_EQ(BytesOf(Env().EnvFindChunk(raw.c_str())), "raw\n");
  // The panel names it as the tree shows it, never with an empty Path row.
  std::vector<std::string> labels;
  const std::function<void(wxWindow*)> collect = [&](wxWindow* at) {
    for (wxWindow* child : at->GetChildren()) {
      if (auto* label = dynamic_cast<wxStaticText*>(child))
        labels.push_back(label->GetLabel().utf8_string());
      collect(child);
    }
  };
  collect(Env().EnvGetPropParentWnd());
  EXPECT_NE(std::find(labels.begin(), labels.end(), twin), labels.end());
  ASSERT_TRUE(Type(raw, "!"));
  Own(raw)->OwnSave();
  EXPECT_EQ(qel_TestReadAll(m_Project / raw), "raw\n!");
  EXPECT_EQ(qel_TestReadAll(m_Project / twin), "twin\n");
  ASSERT_TRUE(Type(alone, "?"));
  Own(alone)->OwnSave();
  EXPECT_EQ(qel_TestReadAll(m_Project / alone), "alone\n?");
  // Renames use the bytes on disk too.
  const std::string renamed = "c\xFF.txt";
  EXPECT_TRUE(Env().EnvRenamePath(raw.c_str(), renamed.c_str()));
  EXPECT_EQ(qel_TestReadAll(m_Project / renamed), "raw\n!");
  EXPECT_EQ(qel_TestReadAll(m_Project / twin), "twin\n");
}

// --- Unreadable files ---------------------------------------------------

TEST_F(EditorEnvFiles, UnreadableFileOpensNoViewAndIsNeverReplaced) {
  const std::string secret = "24 bytes nobody may read";
  Put("secret.txt", secret, 0200);
  ASSERT_TRUE(AsUser(true));
  Load();
  EXPECT_EQ(Env().EnvOpenEdit("secret.txt"), nullptr);
  EXPECT_EQ(Env().EnvFindChunk("secret.txt"), nullptr);
  EXPECT_EQ(Env().EnvReadFile("secret.txt"), nullptr);
  EXPECT_NE(Env().LastError().find("Permission denied"), std::string::npos);
  // Its item carries the mark and the reason.
  wxTreeItemId item;
  Env().EnvFindItemOfPath(item, "secret.txt");
  ASSERT_TRUE(item.IsOk());
  EXPECT_NE(std::string(m_Frame->Env().EnvGetTree()->TreeGetItemText(item).GetChars())
                .find("Permission denied"),
            std::string::npos);
  ASSERT_TRUE(AsUser(false));
  EXPECT_EQ(qel_TestReadAll(m_Project / "secret.txt"), secret);
}

// --- What a save replaces -----------------------------------------------

TEST_F(EditorEnvFiles, SaveKeepsModeOwnerGroupAndOtherNames) {
  const struct {
    const char* name;
    int mode;
  } modes[] = {{"private.txt", 0600}, {"script.sh", 0755}, {"shared.txt", 0664},
               {"setgid.txt", 02755}};
  for (const auto& c : modes) Put(c.name, "old", c.mode);
  Put("linked.txt", "old");
  fs::create_hard_link(m_Project / "linked.txt", m_Project / "other_name.txt");
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown((m_Project / "private.txt").c_str(), 1234, 5678), 0);
  }
  Load();
  for (const auto& c : modes) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Env().EnvWriteFile(c.name, ChunkOf("new")));
    struct stat st;
    ASSERT_EQ(::stat((m_Project / c.name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(c.mode));
    EXPECT_EQ(qel_TestReadAll(m_Project / c.name), "new");
  }
  if (root) {
    struct stat st;
    ASSERT_EQ(::stat((m_Project / "private.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
  }
  struct stat before;
  ASSERT_EQ(::stat((m_Project / "linked.txt").c_str(), &before), 0);
  ASSERT_TRUE(Env().EnvWriteFile("linked.txt", ChunkOf("new, longer")));
  EXPECT_EQ(qel_TestReadAll(m_Project / "other_name.txt"), "new, longer");
  ASSERT_TRUE(Env().EnvWriteFile("other_name.txt", ChunkOf("short")));
  EXPECT_EQ(qel_TestReadAll(m_Project / "linked.txt"), "short");
  struct stat after;
  ASSERT_EQ(::stat((m_Project / "linked.txt").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  // Nothing but the files themselves: no scratch file is left.
  EXPECT_EQ(Take(m_Project).size(), 6u);
}

// --- Changes made by another program --------------------------------------

TEST_F(EditorEnvFiles, ChangeOnDiskIsNoticedBeforeSave) {
  Put("doc.txt", "loaded\n");
  Put("gone.txt", "loaded\n");
  Load();
  for (const char* name : {"doc.txt", "gone.txt"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Type(name, "mine"));
    ASSERT_TRUE(Own(name)->OwnIsDirty());
  }
  EXPECT_EQ(Env().CheckDisk(), 0);
  qel_TestWriteAll(m_Project / "doc.txt", "another program\n");
  fs::remove(m_Project / "gone.txt");
  // The items show it (the watcher or the window's activation asks).
  EXPECT_EQ(Env().CheckDisk(), 2);
  const auto text = [this](const char* path) {
    wxTreeItemId item;
    Env().EnvFindItemOfPath(item, path);
    return item.IsOk() ? std::string(Env().EnvGetTree()->TreeGetItemText(item).GetChars())
                       : std::string("(none)");
  };
  EXPECT_EQ(text("doc.txt"), "doc.txt  [changed on disk]");
  EXPECT_EQ(text("gone.txt"), "gone.txt  [gone]");
  for (const char* name : {"doc.txt", "gone.txt"}) {
    SCOPED_TRACE(name);
    // Headless, the prompt answers no: the text stays, unsaved and dirty.
    Own(name)->OwnSave();
    EXPECT_TRUE(Own(name)->OwnIsDirty());
    EXPECT_NE(Env().LastError().find("changed on disk"), std::string::npos);
    EXPECT_EQ(BytesOf(Env().EnvFindChunk(name)), "loaded\nmine");
  }
  EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), "another program\n");
  EXPECT_FALSE(fs::exists(m_Project / "gone.txt"));
  // Taking the file's bytes again clears the mark.
  Env().EnvFileChanged("doc.txt");
  EXPECT_EQ(text("doc.txt"), "doc.txt");
  EXPECT_EQ(Env().CheckDisk(), 1);
}

// Another program writes while the editor saves (the hook pauses the save
// at `step`): before the swap the save refuses, after it the editor knows
// the file is not the one it wrote. Either way the other program's bytes
// stay and the user's text stays unsaved.
TEST_F(EditorEnvFiles, AWriteDuringOrJustAfterASaveIsNeverTakenAsTheEditors) {
  struct Hook {
    qel_EEditorSaveStep step;
    fs::path file;
    bool acted;
  };
  const qel_EEditorSaveStep steps[] = {qel_EEditorSaveStep::kWritten,
                                       qel_EEditorSaveStep::kChecked,
                                       qel_EEditorSaveStep::kSwapped};
  int n = 0;
  for (const qel_EEditorSaveStep step : steps) {
    const std::string name = "doc" + std::to_string(n++) + ".txt";
    SCOPED_TRACE(name);
    Put(name, "loaded\n");
    Load();
    ASSERT_TRUE(Type(name, "mine"));
    Hook hook{step, m_Project / name, false};
    qel_EditorSetSaveHookForTests(
        [](qel_EEditorSaveStep at, void* data) {
          auto* h = static_cast<Hook*>(data);
          if (at != h->step || h->acted) return;
          h->acted = true;
          const pid_t writer = ::fork();
          if (writer == 0) {
            const int fd = ::open(h->file.c_str(), O_WRONLY | O_TRUNC);
            ::_exit(fd >= 0 && ::write(fd, "theirs\n", 7) == 7 ? 0 : 1);
          }
          ::waitpid(writer, nullptr, 0);
        },
        &hook);
    Own(name)->OwnSave();
    qel_EditorSetSaveHookForTests(nullptr, nullptr);
    ASSERT_TRUE(hook.acted);
    EXPECT_EQ(qel_TestReadAll(m_Project / name), "theirs\n");
    if (step != qel_EEditorSaveStep::kSwapped) {
      EXPECT_TRUE(Own(name)->OwnIsDirty());
      EXPECT_NE(Env().LastError().find("changed on disk"), std::string::npos);
      EXPECT_EQ(Env().MarkOf(name), "changed on disk");
    }
    EXPECT_EQ(BytesOf(Env().EnvFindChunk(name.c_str())), "loaded\nmine");
    // The next save asks first (headless: no), so the bytes stay.
    EXPECT_GE(Env().CheckDisk(), 1);
    ASSERT_TRUE(Type(name, "!"));
    Own(name)->OwnSave();
    EXPECT_TRUE(Own(name)->OwnIsDirty());
    EXPECT_EQ(qel_TestReadAll(m_Project / name), "theirs\n");
  }
}

// --- Renames and moves -----------------------------------------------------

// The document follows its file: its unsaved text, its dirty state, its
// open view and its undo go with it, and saving writes the new name.
TEST_F(EditorEnvFiles, RenameAndMoveKeepUnsavedWork) {
  const struct {
    const char* doc;   // the edited document
    const char* from;  // what is renamed: the document or a folder above it
    const char* to;
    const char* moved;  // the document's path afterwards
    bool open;          // its view is open during the rename
  } cases[] = {
      {"a.txt", "a.txt", "b.txt", "b.txt", true},
      {"a.txt", "a.txt", "sub/a.txt", "sub/a.txt", false},
      {"dir/in.txt", "dir", "dir2", "dir2/in.txt", true},
      {"dir/deep/in.txt", "dir", "sub/dir", "sub/dir/deep/in.txt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    fs::remove_all(m_Project);
    fs::create_directories(m_Project / "sub");
    fs::create_directories((m_Project / c.doc).parent_path());
    Put(c.doc, "saved\n");
    Load();
    ASSERT_TRUE(Type(c.doc, "typed"));
    ASSERT_TRUE(Own(c.doc)->OwnIsDirty());
    if (!c.open) Env().CloseViews();
    ASSERT_TRUE(Env().EnvRenamePath(c.from, c.to)) << Env().LastError();
    EXPECT_FALSE(fs::exists(m_Project / c.doc));
    EXPECT_EQ(qel_TestReadAll(m_Project / c.moved), "saved\n");
    ASSERT_NE(Own(c.moved), nullptr);
    EXPECT_TRUE(Own(c.moved)->OwnIsDirty());
    EXPECT_EQ(BytesOf(Env().EnvFindChunk(c.moved)), "saved\ntyped");
    if (c.open) {
      wxStyledTextCtrl* text = TextCtrlOf(Env().EnvOpenEdit(c.moved));
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->GetText().utf8_string(), "saved\ntyped");
    }
    // Undo takes the typing back in the moved document.
    ASSERT_TRUE(Env().EnvCanUndo());
    ASSERT_TRUE(Env().EnvUndo());
    EXPECT_EQ(BytesOf(Env().EnvFindChunk(c.moved)), "saved\n");
    ASSERT_TRUE(Env().EnvRedo());
    Own(c.moved)->OwnSave();
    EXPECT_FALSE(Own(c.moved)->OwnIsDirty()) << Env().LastError();
    EXPECT_EQ(qel_TestReadAll(m_Project / c.moved), "saved\ntyped");
    EXPECT_FALSE(fs::exists(m_Project / c.doc));
  }
}

TEST_F(EditorEnvFiles, RenameNeverReplacesAnEntry) {
  Put("a.txt", "a\n");
  Put("taken.txt", "taken\n");
  fs::create_directories(m_Project / "dir");
  fs::create_symlink("nowhere", m_Project / "dangling");
  Load();
  const Snapshot before = Take(m_Project);
  for (const char* to : {"taken.txt", "dir", "dangling", "a.txt"}) {
    SCOPED_TRACE(to);
    EXPECT_FALSE(Env().EnvRenamePath("a.txt", to));
    EXPECT_EQ(Take(m_Project), before);
  }
}

// --- Scratch files of saves -----------------------------------------------

TEST_F(EditorEnvFiles, OnlyTheEditorsOwnScratchFilesAreHiddenOrRemoved) {
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string gone = std::to_string(static_cast<long>(dead));
  const std::string live = std::to_string(static_cast<long>(::getpid()));
  Put("doc.txt", "doc");
  // Names that merely look like scratch files are the user's: all shown,
  // none removed.
  const std::vector<std::string> users = {
      ".qeltmp" + gone + ".0", "doc.txt.qeltmp-" + gone, ".qeltmp" + live + ".7",
      ".qelbak" + gone + ".0", "report.qeltmp-999993", ".qeltmp-0123456789abcdef"};
  for (const std::string& name : users) Put(name, "the user's " + name);
  // Scratch files the editor recorded: a live one hidden, a dead
  // process's temporary file removed, its backup shown.
  const int dir = ::open(m_Project.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(dir, 0);
  std::string mine;
  const int fd = qel_EditorScratchCreate(dir, false, 0600, mine);
  ASSERT_GE(fd, 0);
  ::close(fd);
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t maker = ::fork();
  if (maker == 0) {
    std::string temp, backup;
    const int a = qel_EditorScratchCreate(dir, false, 0600, temp);
    const int b = qel_EditorScratchCreate(dir, true, 0600, backup);
    const bool wrote = b >= 0 && ::write(b, "the old contents\n", 17) == 17;
    const std::string names = temp + "\n" + backup + "\n";
    const bool ok = a >= 0 && wrote &&
                    ::write(pipeFds[1], names.data(), names.size()) ==
                        static_cast<ssize_t>(names.size());
    ::_exit(ok ? 0 : 1);
  }
  ::close(pipeFds[1]);
  char buffer[128] = {};
  const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer - 1);
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(maker, &status, 0), maker);
  ASSERT_TRUE(got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string made(buffer);
  const std::string deadTemp = made.substr(0, made.find('\n'));
  const std::string deadBackup = made.substr(deadTemp.size() + 1, made.size() - deadTemp.size() - 2);
  ::close(dir);
  Load();
  qel_CUtilArray<qel_CUtilStr> names;
  Env().EnvListFolder(names, "");
  std::vector<std::string> listed;
  for (int i = 0; i < names.GetCnt(); ++i) listed.push_back(names[i].GetChars());
  std::vector<std::string> expected = users;
  expected.push_back("doc.txt");
  expected.push_back(deadBackup);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  for (const std::string& name : users) EXPECT_TRUE(fs::exists(m_Project / name)) << name;
  EXPECT_FALSE(fs::exists(m_Project / deadTemp));
  EXPECT_TRUE(fs::exists(m_Project / deadBackup));
  EXPECT_TRUE(fs::exists(m_Project / mine));
  // A backup left by a save cut short opens like any file.
  EXPECT_NE(Env().EnvFindChunk(deadBackup.c_str()), nullptr) << Env().LastError();
  EXPECT_NE(Env().EnvOpenEdit(deadBackup.c_str()), nullptr);
  // A name of the longest length a folder allows saves.
  const std::string longest(255, 'n');
  EXPECT_TRUE(Env().EnvWriteFile(longest.c_str(), ChunkOf("long")));
  EXPECT_EQ(qel_TestReadAll(m_Project / longest), "long");
  EXPECT_TRUE(Env().EnvWriteFile(longest.c_str(), ChunkOf("longer")));
  EXPECT_EQ(qel_TestReadAll(m_Project / longest), "longer");
}

// --- Sizes and shapes -------------------------------------------------------

TEST_F(EditorEnvFiles, LargeFilesOpenAsPreviewsAndNothingIsReadWholeAtLoad) {
  Put("big.txt", std::string(10000, 'b'));
  // Sparse: 3 GiB on paper, nothing on disk.
  const int fd = ::open((m_Project / "huge.bin").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, 3LL << 30), 0);
  ::close(fd);
  Env().SetSizeLimit(4096);
  Load();
  for (const char* name : {"big.txt", "huge.bin"}) {
    SCOPED_TRACE(name);
    qel_CUtilPtr<qel_CUtilSnkChunk> chunk = Env().EnvFindChunk(name);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->GetSize(), 4096);
    EXPECT_TRUE(Env().IsPreview(name));
    EXPECT_FALSE(Env().CanModify(name));
    EXPECT_FALSE(Env().EnvSaveChunk(chunk));
    EXPECT_NE(Env().LastError().find("preview"), std::string::npos);
    EXPECT_EQ(Env().EnvReadFile(name), nullptr);
    qel_CGuiInterfDep* edit = Env().EnvOpenEdit(name);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->DepPreventModify());
  }
  // Just written, unchanged since: not "changed on disk", and the check
  // reads no preview's file whole.
  EXPECT_EQ(Env().CheckDisk(), 0);
  EXPECT_EQ(Env().MarkOf("huge.bin"), "");
  EXPECT_EQ(fs::file_size(m_Project / "big.txt"), 10000u);
  EXPECT_EQ(fs::file_size(m_Project / "huge.bin"), 3ULL << 30);
}

TEST_F(EditorEnvFiles, EachRealFolderAppearsOnceHoweverManyLinksLeadToIt) {
  // 15 levels, each with two links to the level above: the tree stays
  // linear in the number of entries.
  fs::path at = m_Project;
  for (int level = 0; level < 15; ++level) {
    fs::create_directory(at / "d");
    qel_TestWriteAll(at / "d" / "f.txt", "f");
    fs::create_directory_symlink("..", at / "d" / "up1");
    fs::create_directory_symlink("..", at / "d" / "up2");
    at /= "d";
  }
  Load();
  int total = 0;
  int bound = 0;
  m_Frame->CountItems(total, bound);
  EXPECT_EQ(total, 1 + 15 * 4);
  wxTreeItemId item;
  Env().EnvFindItemOfPath(item, "d/up1/d/f.txt");
  EXPECT_FALSE(item.IsOk());
  Env().EnvFindItemOfPath(item, "d/d/d/f.txt");
  EXPECT_TRUE(item.IsOk());
}

TEST_F(EditorEnvFiles, IconsAreReadBeneathTheProjectFolder) {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  ASSERT_TRUE(wxImage(2, 2).SaveFile((m_Project / "icon.png").string(), wxBITMAP_TYPE_PNG));
  ASSERT_TRUE(wxImage(2, 2).SaveFile((m_Base / "outside.png").string(), wxBITMAP_TYPE_PNG));
  fs::create_symlink(m_Base / "outside.png", m_Project / "out.png");
  Put("doc.txt", "no image");
  Load();
  EXPECT_TRUE(Env().EnvRegisterIcon("mine", "icon.png"));
  EXPECT_GE(Env().EnvGetIconIdx("mine"), 0);
  EXPECT_FALSE(Env().EnvRegisterIcon("text", "doc.txt"));
  EXPECT_FALSE(Env().EnvRegisterIcon("out", "out.png"));
  EXPECT_FALSE(Env().EnvRegisterIcon("up", "../outside.png"));
  EXPECT_LT(Env().EnvGetIconIdx("out"), 0);
}

// --- Failures and their reasons, entries that vanished ----------------------

// A project folder that cannot be listed or entered is refused with its
// reason (the command line then exits 2), like one that does not exist.
TEST_F(EditorEnvFiles, AFolderThatCannotBeListedOrEnteredIsNoProject) {
  Put("doc.txt", "doc");
  for (const int mode : {0000, 0300, 0600}) {
    SCOPED_TRACE(mode);
    ::chmod(m_Project.c_str(), static_cast<mode_t>(mode));
    ASSERT_TRUE(AsUser(true));
    if (::geteuid() == 0) GTEST_SKIP() << "every folder is readable to root";
    m_Frame->UnloadProject();
    EXPECT_FALSE(m_Frame->LoadProject(m_Project.string()));
    EXPECT_NE(Env().LastError().find("Permission denied"), std::string::npos)
        << Env().LastError();
    ASSERT_TRUE(AsUser(false));
    ::chmod(m_Project.c_str(), 0755);
  }
  EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), "doc");
}

// Another user's file the user may write: a new file of the user's own
// would take it over (and a sticky folder forbids replacing it), so the
// save writes it in place; its owner, group and name stay.
TEST_F(EditorEnvFiles, AnotherUsersWritableFileIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a second user (runs as root)";
  const struct {
    const char* folder;
    int folderMode;
  } cases[] = {{"sticky", 01777}, {"open", 0777}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    fs::create_directories(m_Project / c.folder);
    ::chmod((m_Project / c.folder).c_str(), static_cast<mode_t>(c.folderMode));
    const std::string path = std::string(c.folder) + "/pub.txt";
    Put(path, "old", 0666);
    ASSERT_EQ(::chown((m_Project / path).c_str(), 0, 1234), 0);
    struct stat before;
    ASSERT_EQ(::stat((m_Project / path).c_str(), &before), 0);
    Load();
    ASSERT_TRUE(AsUser(true));
    EXPECT_TRUE(Env().CanModify(path)) << Env().LastError();
    EXPECT_TRUE(Env().EnvWriteFile(path.c_str(), ChunkOf("new"))) << Env().LastError();
    ASSERT_TRUE(AsUser(false));
    EXPECT_EQ(qel_TestReadAll(m_Project / path), "new");
    struct stat after;
    ASSERT_EQ(::stat((m_Project / path).c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(Take(m_Project / c.folder).size(), 1u);
  }
}

TEST_F(EditorEnvFiles, FailuresReachTheUserWithTheirReasonAndChangeNothing) {
  Put("doc.txt", "hello");
  Put("locked.txt", "locked", 0444);
  fs::create_directories(m_Project / "ro");
  Put("ro/inside.txt", "inside");
  ::chmod((m_Project / "ro").c_str(), 0555);
  qel_TestWriteAll(m_Base / "outside.txt", "outside");
  fs::create_symlink("../outside.txt", m_Project / "out.txt");
  fs::create_symlink("sub/../../outside.txt", m_Project / "out_new.txt");
  Load();
  // The editor itself ignores the file-size signal: a write beyond the
  // limit is an ordinary failure.
  struct sigaction now = {};
  ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &now), 0);
  EXPECT_TRUE(now.sa_handler == SIG_IGN);
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  void (*const oldSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
  const struct {
    const char* path;
    std::string bytes;
    bool asUser;
    bool limit;  // under a file-size limit of 1 KiB
    const char* reason;
  } cases[] = {
      {"doc.txt", std::string(64 * 1024, 'x'), false, true, "File too large"},
      {"new.txt", std::string(64 * 1024, 'x'), false, true, "File too large"},
      {"locked.txt", "x", true, false, "Permission denied"},
      {"ro/inside.txt", "x", true, false, "Permission denied"},
      {"ro/new.txt", "x", true, false, "Permission denied"},
      {"", "x", false, false, "Is a directory"},
      {"out.txt", "x", false, false, "leads out of the project"},
      {"out_new.txt", "x", false, false, "leads out of the project"},
  };
  const std::string tooLong(256, 'n');
  const Snapshot before = Take(m_Project);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(AsUser(c.asUser));
    struct rlimit small = old;
    small.rlim_cur = 1024;
    if (c.limit) {
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    EXPECT_FALSE(Env().EnvWriteFile(c.path, ChunkOf(c.bytes)));
    setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_TRUE(AsUser(false));
    EXPECT_NE(Env().LastError().find(c.reason), std::string::npos) << Env().LastError();
    EXPECT_EQ(Take(m_Project), before);
  }
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(Env().EnvWriteFile(tooLong.c_str(), ChunkOf("x")));
  EXPECT_NE(Env().LastError().find("File name too long"), std::string::npos);
  // Through the owner: the user hears the reason, the document stays dirty.
  ASSERT_TRUE(Type("doc.txt", "!"));
  ::chmod((m_Project / "doc.txt").c_str(), 0444);
  ASSERT_TRUE(AsUser(true));
  Own("doc.txt")->OwnSave();
  ASSERT_TRUE(AsUser(false));
  EXPECT_TRUE(Own("doc.txt")->OwnIsDirty());
  EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), "hello");
}

TEST_F(EditorEnvFiles, EveryEntryIsListedAndWhatCannotBeEnteredIsMarked) {
  Put("back\\slash.txt", "b");
  fs::create_directories(m_Project / "closed");
  Put("closed/hidden.txt", "h");
  ::chmod((m_Project / "closed").c_str(), 0);
  // A folder deeper than the path limit: 24 levels of 200-byte names.
  const std::string part(200, 'p');
  const int base = ::open(m_Project.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(base, 0);
  int at = base;
  for (int i = 0; i < 24; ++i) {
    ASSERT_EQ(::mkdirat(at, part.c_str(), 0755), 0);
    const int next = ::openat(at, part.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(next, 0);
    ::close(at);
    at = next;
  }
  ::close(at);
  ASSERT_TRUE(AsUser(true));
  Load();
  ASSERT_TRUE(AsUser(false));
  const auto text = [this](const std::string& path) {
    wxTreeItemId item;
    Env().EnvFindItemOfPath(item, path.c_str());
    return item.IsOk() ? std::string(Env().EnvGetTree()->TreeGetItemText(item).GetChars())
                       : std::string("(none)");
  };
  EXPECT_EQ(text("back\\slash.txt"), "back\\slash.txt");
  EXPECT_NE(text("closed").find("Permission denied"), std::string::npos) << text("closed");
  // The first level whose path is over the limit cannot be listed.
  qel_CGuiInterfTree* tree = Env().EnvGetTree();
  wxTreeItemId item;
  Env().EnvFindItemOfPath(item, part.c_str());
  for (int level = 1; item.IsOk() && level < 21; ++level) {
    wxTreeItemId child;
    tree->TreeGetFirstChild(child, item);
    item = child;
  }
  ASSERT_TRUE(item.IsOk());
  EXPECT_NE(std::string(tree->TreeGetItemText(item).GetChars()).find("File name too long"),
            std::string::npos);
  // Shown from Quick open (the name index walks below the limit), such a
  // path says why it cannot be shown, not that it is gone.
  std::string deep = part;
  for (int level = 1; level < 24; ++level) deep += "/" + part;
  EXPECT_FALSE(m_Frame->RevealPath(deep));
  EXPECT_NE(std::string(Env().EnvGetStatusText().GetChars()).find("File name too long"),
            std::string::npos)
      << Env().EnvGetStatusText().GetChars();
}

}  // namespace
