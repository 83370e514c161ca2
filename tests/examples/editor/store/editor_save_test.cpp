// A save never replaces what another program wrote meanwhile: a writer
// process acts at each step of a save (a hook pauses the save there), in
// place, by replacing the file, or by appending, and afterwards the disk
// holds the writer's version while the editor either reports the conflict
// or knows that the file on disk is not the one it wrote. Files on a real
// file system, in a scratch folder; the scratch-file record lives in a
// state folder of the test's own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "store/editor_save.h"
#include "project/editor_scratch.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

enum class Writer { kNone, kSameSizeOldTimes, kReplace, kAppend };

struct HookCase {
  qel_EEditorSaveStep step;
  Writer writer;
  fs::path file;
  bool acted = false;
};

// What another program does to `file`, in a process of its own.
void Act(Writer writer, const fs::path& file) {
  const pid_t child = ::fork();
  if (child == 0) {
    int ok = 1;
    if (writer == Writer::kSameSizeOldTimes) {
      // The same size, and the old times put back: as a change within one
      // timestamp tick looks.
      struct stat st;
      const int fd = ::open(file.c_str(), O_WRONLY);
      ok = fd >= 0 && ::fstat(fd, &st) == 0 && ::pwrite(fd, "WRITER\n", 7, 0) == 7;
      const struct timespec times[2] = {st.st_atim, st.st_mtim};
      ok = ok && ::futimens(fd, times) == 0;
    } else if (writer == Writer::kReplace) {
      const std::string temp = file.string() + ".writer";
      const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ok = fd >= 0 && ::write(fd, "replaced by the writer\n", 23) == 23 && ::close(fd) == 0 &&
           ::rename(temp.c_str(), file.c_str()) == 0;
    } else if (writer == Writer::kAppend) {
      const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND);
      ok = fd >= 0 && ::write(fd, "+appended\n", 10) == 10;
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void OnStep(qel_EEditorSaveStep step, void* data) {
  auto* c = static_cast<HookCase*>(data);
  if (step != c->step || c->acted) return;
  c->acted = true;
  Act(c->writer, c->file);
}

class EditorSave : public testing::Test {
 protected:
  void SetUp() override {
    m_Base = qel_TestMakeScratch("qel_editor_save_");
    ASSERT_FALSE(m_Base.empty());
    m_Dir = m_Base / "project";
    fs::create_directories(m_Dir);
    const char* state = std::getenv("XDG_STATE_HOME");
    m_OldState = state != nullptr ? state : "";
    m_HadState = state != nullptr;
    ::setenv("XDG_STATE_HOME", (m_Base / "state").c_str(), 1);
  }
  void TearDown() override {
    qel_EditorSetSaveHookForTests(nullptr, nullptr);
    if (m_HadState)
      ::setenv("XDG_STATE_HOME", m_OldState.c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
    fs::remove_all(m_Base);
  }

  // The file as the editor reads it.
  qel_SEditorFileState Read(const fs::path& file) {
    const std::string bytes = qel_TestReadAll(file);
    struct stat st;
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return qel_SEditorFileState::Of(st, reinterpret_cast<const unsigned char*>(bytes.data()),
                                    bytes.size());
  }
  // Saves `bytes` as `name` against `expect`.
  bool Save(const std::string& name, const std::string& bytes,
            const qel_SEditorFileState* expect, qel_SEditorSave& save) {
    save.dirFd = ::open(m_Dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    save.leaf = name;
    save.exists = ::fstatat(save.dirFd, name.c_str(), &save.old, AT_SYMLINK_NOFOLLOW) == 0;
    save.expect = expect;
    save.data = reinterpret_cast<const unsigned char*>(bytes.data());
    save.size = bytes.size();
    const bool saved = qel_EditorSaveFile(save);
    ::close(save.dirFd);
    return saved;
  }
  // Whether the file at `file` is the one `state` describes.
  static bool IsNow(const qel_SEditorFileState& state, const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    const bool same = fd >= 0 && state.Holds(fd, true, true);
    if (fd >= 0) ::close(fd);
    return same;
  }
  std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    if (!fs::exists(dir)) return names;
    for (const auto& entry : fs::directory_iterator(dir))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path m_Base;
  fs::path m_Dir;
  std::string m_OldState;
  bool m_HadState = false;
};

TEST_F(EditorSave, AWriterAtAnyStepKeepsItsVersion) {
  using S = qel_EEditorSaveStep;
  const struct {
    S step;
    Writer writer;
    bool linked;  // a second hard link: saved in place
  } cases[] = {
      {S::kWritten, Writer::kSameSizeOldTimes, false}, {S::kWritten, Writer::kReplace, false},
      {S::kWritten, Writer::kAppend, false},           {S::kChecked, Writer::kSameSizeOldTimes, false},
      {S::kChecked, Writer::kReplace, false},          {S::kChecked, Writer::kAppend, false},
      {S::kSwapped, Writer::kSameSizeOldTimes, false}, {S::kSwapped, Writer::kReplace, false},
      {S::kSwapped, Writer::kAppend, false},
      // In place: between the check and the write there is no telling a
      // write through the same file from the editor's own; a file replaced
      // there is told.
      {S::kWritten, Writer::kSameSizeOldTimes, true},  {S::kWritten, Writer::kReplace, true},
      {S::kWritten, Writer::kAppend, true},            {S::kChecked, Writer::kReplace, true},
      {S::kSwapped, Writer::kSameSizeOldTimes, true},  {S::kSwapped, Writer::kReplace, true},
      {S::kSwapped, Writer::kAppend, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(n));
    const std::string name = "doc" + std::to_string(n++) + ".txt";
    const fs::path file = m_Dir / name;
    qel_TestWriteAll(file, "loaded\n");
    if (c.linked) fs::create_hard_link(file, m_Dir / (name + ".link"));
    const qel_SEditorFileState loaded = Read(file);
    HookCase hook{c.step, c.writer, file};
    qel_EditorSetSaveHookForTests(OnStep, &hook);
    qel_SEditorSave save;
    const bool saved = Save(name, "the editor's text\n", &loaded, save);
    qel_EditorSetSaveHookForTests(nullptr, nullptr);
    ASSERT_TRUE(hook.acted);
    const std::string now = qel_TestReadAll(file);
    EXPECT_NE(now, "the editor's text\n");
    EXPECT_NE(now, "loaded\n");
    if (saved) {
      // Only a write after the replacement: the editor knows the file is
      // not the one it wrote.
      EXPECT_EQ(c.step, S::kSwapped);
      EXPECT_FALSE(IsNow(save.written, file));
    } else {
      EXPECT_TRUE(save.conflict) << save.reason;
    }
    // No scratch file beyond a backup the message names, no record left.
    for (const std::string& entry : Names(m_Dir)) {
      if (entry.rfind("doc", 0) == 0) continue;
      EXPECT_EQ(entry.rfind(".qelbak-", 0), 0u) << entry;
      EXPECT_NE(save.reason.find(entry), std::string::npos) << save.reason;
      fs::remove(m_Dir / entry);
    }
    EXPECT_TRUE(Names(m_Base / "state" / "qelcore" / "scratch").empty());
  }
}

TEST_F(EditorSave, WithoutAWriterTheSaveIsTheEditorsAndKnownAsSuch) {
  const struct {
    const char* name;
    bool exists;
    bool linked;
  } cases[] = {{"new.txt", false, false}, {"single.txt", true, false}, {"linked.txt", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = m_Dir / c.name;
    qel_SEditorFileState loaded;
    if (c.exists) {
      qel_TestWriteAll(file, "loaded\n");
      ::chmod(file.c_str(), 0640);
      if (c.linked) fs::create_hard_link(file, m_Dir / (std::string(c.name) + ".link"));
      loaded = Read(file);
    }
    qel_SEditorSave save;
    ASSERT_TRUE(Save(c.name, "mine\n", c.exists ? &loaded : nullptr, save)) << save.reason;
    EXPECT_EQ(qel_TestReadAll(file), "mine\n");
    EXPECT_TRUE(IsNow(save.written, file));
    if (c.exists) {
      EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    }
    // Saved again against what was written: no conflict of its own.
    const qel_SEditorFileState written = save.written;
    ASSERT_TRUE(Save(c.name, "mine again\n", &written, save)) << save.reason;
    EXPECT_EQ(qel_TestReadAll(file), "mine again\n");
  }
  EXPECT_TRUE(Names(m_Base / "state" / "qelcore" / "scratch").empty());
}

TEST_F(EditorSave, AFileMadeOrRemovedMeanwhileIsNotReplaced) {
  // A new name taken by another program while the editor writes: kept.
  const fs::path made = m_Dir / "made.txt";
  HookCase hook{qel_EEditorSaveStep::kWritten, Writer::kNone, made};
  qel_EditorSetSaveHookForTests(
      [](qel_EEditorSaveStep step, void* data) {
        auto* c = static_cast<HookCase*>(data);
        if (step == qel_EEditorSaveStep::kWritten && !c->acted) {
          c->acted = true;
          qel_TestWriteAll(c->file, "theirs\n");
        }
      },
      &hook);
  qel_SEditorSave save;
  EXPECT_FALSE(Save("made.txt", "mine\n", nullptr, save));
  qel_EditorSetSaveHookForTests(nullptr, nullptr);
  EXPECT_TRUE(save.conflict);
  EXPECT_EQ(qel_TestReadAll(made), "theirs\n");
  // A file read once and gone since is not made anew unasked.
  qel_TestWriteAll(m_Dir / "gone.txt", "loaded\n");
  const qel_SEditorFileState loaded = Read(m_Dir / "gone.txt");
  fs::remove(m_Dir / "gone.txt");
  EXPECT_FALSE(Save("gone.txt", "mine\n", &loaded, save));
  EXPECT_TRUE(save.conflict);
  EXPECT_FALSE(fs::exists(m_Dir / "gone.txt"));
  EXPECT_EQ(Names(m_Dir), (std::vector<std::string>{"made.txt"}));
}

TEST_F(EditorSave, AttributesAndTheModeAreKeptNeverWidened) {
  const fs::path file = m_Dir / "doc.txt";
  qel_TestWriteAll(file, "loaded\n");
  ::chmod(file.c_str(), 0640);
  const bool xattrs = ::setxattr(file.c_str(), "user.qel_test", "kept", 4, 0) == 0;
  // An ACL whose group entry is narrower than its mask (the mode's group
  // bits): owner rw, named user 65534 rw, group r, mask rw, other none.
  const unsigned char acl[] = {
      2, 0, 0, 0,                                // version
      1, 0, 6, 0, 0xff, 0xff, 0xff, 0xff,        // user::rw-
      2, 0, 6, 0, 0xfe, 0xff, 0, 0,              // user:65534:rw-
      4, 0, 4, 0, 0xff, 0xff, 0xff, 0xff,        // group::r--
      0x10, 0, 6, 0, 0xff, 0xff, 0xff, 0xff,     // mask::rw-
      0x20, 0, 0, 0, 0xff, 0xff, 0xff, 0xff,     // other::---
  };
  const bool acls = ::setxattr(file.c_str(), "system.posix_acl_access", acl, sizeof acl, 0) == 0;
  if (!xattrs && !acls) GTEST_SKIP() << "no extended attributes on this file system";
  struct stat before;
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  const qel_SEditorFileState loaded = Read(file);
  qel_SEditorSave save;
  ASSERT_TRUE(Save("doc.txt", "mine\n", &loaded, save)) << save.reason;
  EXPECT_EQ(qel_TestReadAll(file), "mine\n");
  struct stat after;
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  if (xattrs) {
    char value[16] = {};
    EXPECT_EQ(::getxattr(file.c_str(), "user.qel_test", value, sizeof value), 4);
    EXPECT_EQ(std::string(value), "kept");
  }
  if (acls) {
    unsigned char got[64] = {};
    ASSERT_EQ(::getxattr(file.c_str(), "system.posix_acl_access", got, sizeof got),
              static_cast<ssize_t>(sizeof acl));
    EXPECT_EQ(std::vector<unsigned char>(got, got + sizeof acl),
              std::vector<unsigned char>(acl, acl + sizeof acl));
  }
  EXPECT_EQ(Names(m_Dir), (std::vector<std::string>{"doc.txt"}));
}

TEST_F(EditorSave, OnlyRecordedScratchNamesAreTheEditors) {
  const int dir = ::open(m_Dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(dir, 0);
  // Look-alikes of every spelling the editor ever used: the user's.
  for (const char* name : {"report.qeltmp-999993", "data.txt.qeltmp-999994-2", ".qeltmp999991.0",
                           ".qeltmp-0123456789abcdef", ".qelbak-0123456789abcdef",
                           ".qelbak123.0"})
    EXPECT_EQ(qel_EditorScratchOf(dir, name), qel_EEditorScratch::kNone) << name;
  // A scratch file made now is this running process's.
  std::string temp;
  const int fd = qel_EditorScratchCreate(dir, false, 0600, temp);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(qel_EditorScratchOf(dir, temp), qel_EEditorScratch::kLive);
  // The same record seen from another folder names nothing there.
  const fs::path other = m_Base / "other";
  fs::create_directories(other);
  const int otherDir = ::open(other.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  EXPECT_EQ(qel_EditorScratchOf(otherDir, temp), qel_EEditorScratch::kNone);
  ::close(otherDir);
  // One of a process that is gone: removable, its backups shown.
  const pid_t child = ::fork();
  if (child == 0) {
    std::string t, b;
    const int a = qel_EditorScratchCreate(dir, false, 0600, t);
    const int c = qel_EditorScratchCreate(dir, true, 0600, b);
    ::_exit(a >= 0 && c >= 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  int deadTemps = 0;
  int deadBackups = 0;
  for (const std::string& name : Names(m_Dir)) {
    if (name == temp) continue;
    const qel_EEditorScratch what = qel_EditorScratchOf(dir, name);
    deadTemps += what == qel_EEditorScratch::kDeadTemp;
    deadBackups += what == qel_EEditorScratch::kDeadBackup;
  }
  EXPECT_EQ(deadTemps, 1);
  EXPECT_EQ(deadBackups, 1);
  qel_EditorScratchDrop(dir, temp, true);
  EXPECT_FALSE(fs::exists(m_Dir / temp));
  ::close(dir);
}

}  // namespace
