// The file operations of the tree through the project's confinement: each
// checked on disk, each refusal with its reason and the whole scratch
// folder (project, outside and trash) unchanged.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "examples/editor_test_files.h"
#include "project/editor_copy.h"
#include "project/editor_fileops.h"
#include "project/editor_paths.h"
#include "support/test_files.h"
#include "undo/editor_fileundo.h"

namespace fs = std::filesystem;

namespace {

// A project of
//   a.txt  b.txt  dir/inner.txt  dir/deep/x.txt  dir/link -> ../a.txt
//   out -> ../outside (a link leading out)
// beside a folder `outside`, with a trash of its own.
class EditorFileOps : public testing::Test {
 protected:
  void SetUp() override {
    m_Dir = qel_TestMakeScratch("qel_editor_fileops_");
    ASSERT_FALSE(m_Dir.empty());
    m_Proj = m_Dir / "proj";
    fs::create_directories(m_Proj / "dir" / "deep");
    fs::create_directories(m_Dir / "outside");
    qel_TestWriteAll(m_Proj / "a.txt", "alpha");
    qel_TestWriteAll(m_Proj / "b.txt", "beta");
    qel_TestWriteAll(m_Proj / "dir" / "inner.txt", "inner");
    qel_TestWriteAll(m_Proj / "dir" / "deep" / "x.txt", "x");
    fs::create_symlink("../a.txt", m_Proj / "dir" / "link");
    fs::create_directory_symlink("../outside", m_Proj / "out");
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr) m_OldData = std::string("v") + data;
    ::setenv("XDG_DATA_HOME", (m_Dir / "data").c_str(), 1);
    ASSERT_TRUE(m_Paths.SetRoot(m_Proj.string()));
  }
  void TearDown() override {
    if (m_OldData.empty())
      ::unsetenv("XDG_DATA_HOME");
    else
      ::setenv("XDG_DATA_HOME", m_OldData.c_str() + 1, 1);
    std::error_code error;
    fs::remove_all(m_Dir, error);
  }

  fs::path m_Dir;
  fs::path m_Proj;
  std::string m_OldData;
  qel_CEditorPaths m_Paths;
  qel_CEditorFileOps m_Ops{m_Paths};
};

TEST_F(EditorFileOps, RefusedOperationsSayWhyAndChangeNothing) {
  const std::string tooLong(NAME_MAX + 1, 'n');
  struct Case {
    const char* what;
    std::function<bool(const qel_CEditorFileOps&, std::string&)> op;
    std::string reason;
  };
  std::string to;
  qel_SEditorTrashed trashed;
  const Case cases[] = {
      {"move out of the project",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.MoveInto("a.txt", "..", to, r); },
       "it leads out of the project"},
      {"move out through a link",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.MoveInto("a.txt", "out", to, r); },
       "it leads out of the project through a link"},
      {"rename out of the project",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.Move("a.txt", "../a.txt", r); },
       "it leads out of the project"},
      {"rename onto an existing name",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.Rename("a.txt", "b.txt", to, r); },
       "File exists"},
      {"move a folder into itself",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.MoveInto("dir", "dir", to, r); },
       "a folder cannot be moved into itself"},
      {"move a folder below itself",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.MoveInto("dir", "dir/deep", to, r); },
       "a folder cannot be moved into itself"},
      {"move where it is",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.MoveInto("dir/inner.txt", "dir", to, r); },
       "it is in that folder already"},
      {"a name with '/'",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.Rename("a.txt", "dir/a.txt", to, r); },
       "a name cannot hold '/'"},
      {"an empty name",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.NewFile("", "", to, r); },
       "the name is empty"},
      {"\".\"",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.NewFolder("dir", ".", to, r); },
       "\".\" is not a name"},
      {"\"..\"",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.Rename("a.txt", "..", to, r); },
       "\"..\" is not a name"},
      {"a name too long",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.Rename("a.txt", tooLong, to, r); },
       "File name too long"},
      {"a new file of a taken name",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.NewFile("dir", "inner.txt", to, r); },
       "File exists"},
      {"a new folder of a taken name",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.NewFolder("", "dir", to, r); },
       "File exists"},
      {"a new file in a folder out of the project",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.NewFile("out", "new.txt", to, r); },
       "it leads out of the project through a link"},
      {"rename the project folder",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.Rename("", "other", to, r); },
       "the project folder itself cannot be changed"},
      {"trash the project folder",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.Trash("", trashed, r); },
       "the project folder itself cannot be changed"},
      {"trash what is not there",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.Trash("none.txt", trashed, r); },
       "No such file or directory"},
      {"duplicate out of the project",
       [&](const qel_CEditorFileOps& ops, std::string& r) { return ops.Duplicate("out/x", to, r); },
       "it leads out of the project through a link"},
  };
  for (const Case& c : cases) {
    const qel_test::Snapshot before = qel_test::Take(m_Dir);
    std::string reason;
    EXPECT_FALSE(c.op(m_Ops, reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    EXPECT_EQ(qel_test::Take(m_Dir), before) << c.what;
  }
  // Onto a taken name in another folder.
  qel_TestWriteAll(m_Proj / "inner.txt", "top");
  const qel_test::Snapshot before = qel_test::Take(m_Dir);
  std::string reason;
  EXPECT_FALSE(m_Ops.MoveInto("dir/inner.txt", "", to, reason));
  EXPECT_EQ(reason, "File exists");
  EXPECT_EQ(qel_test::Take(m_Dir), before);
}

TEST_F(EditorFileOps, OperationsOnDisk) {
  std::string to;
  std::string reason;
  ASSERT_TRUE(m_Ops.Rename("a.txt", "renamed.txt", to, reason)) << reason;
  EXPECT_EQ(to, "renamed.txt");
  EXPECT_EQ(qel_TestReadAll(m_Proj / "renamed.txt"), "alpha");
  EXPECT_FALSE(fs::exists(m_Proj / "a.txt"));
  ASSERT_TRUE(m_Ops.MoveInto("dir/deep", "", to, reason)) << reason;
  EXPECT_EQ(to, "deep");
  EXPECT_EQ(qel_TestReadAll(m_Proj / "deep" / "x.txt"), "x");
  ASSERT_TRUE(m_Ops.NewFile("deep", "new.txt", to, reason)) << reason;
  EXPECT_EQ(to, "deep/new.txt");
  EXPECT_TRUE(fs::is_regular_file(m_Proj / "deep" / "new.txt"));
  EXPECT_EQ(fs::file_size(m_Proj / "deep" / "new.txt"), 0u);
  ASSERT_TRUE(m_Ops.NewFolder("", "made", to, reason)) << reason;
  EXPECT_TRUE(fs::is_directory(m_Proj / "made"));
  // A name that is not UTF-8, and one with a backslash, are names.
  ASSERT_TRUE(m_Ops.NewFile("made", "a\\b\xff", to, reason)) << reason;
  EXPECT_TRUE(fs::exists(m_Proj / "made" / "a\\b\xff"));
}

TEST_F(EditorFileOps, DuplicatesBesideWithCopyNames) {
  EXPECT_EQ(qel_EditorCopyName("a.txt", false, 1), "a copy.txt");
  EXPECT_EQ(qel_EditorCopyName("a.txt", false, 2), "a copy 2.txt");
  EXPECT_EQ(qel_EditorCopyName(".bashrc", false, 1), ".bashrc copy");
  EXPECT_EQ(qel_EditorCopyName("v1.0", true, 1), "v1.0 copy");
  EXPECT_EQ(qel_EditorCopyName(std::string(NAME_MAX, 'z'), false, 3).size(), size_t(NAME_MAX));
  ::chmod((m_Proj / "b.txt").c_str(), 0640);
  std::string made;
  std::string reason;
  ASSERT_TRUE(m_Ops.Duplicate("b.txt", made, reason)) << reason;
  EXPECT_EQ(made, "b copy.txt");
  ASSERT_TRUE(m_Ops.Duplicate("b.txt", made, reason)) << reason;
  EXPECT_EQ(made, "b copy 2.txt");
  EXPECT_EQ(qel_TestReadAll(m_Proj / "b copy 2.txt"), "beta");
  EXPECT_EQ(fs::status(m_Proj / "b copy.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A folder with everything in it; its link stays a link.
  ASSERT_TRUE(m_Ops.Duplicate("dir", made, reason)) << reason;
  EXPECT_EQ(made, "dir copy");
  qel_test::Snapshot original = qel_test::Take(m_Proj / "dir");
  EXPECT_EQ(qel_test::Take(m_Proj / "dir copy"), original);
  EXPECT_EQ(fs::read_symlink(m_Proj / "dir copy" / "link"), "../a.txt");
  // A folder holding a socket: refused, and no half copy stays.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  struct sockaddr_un at = {};
  at.sun_family = AF_UNIX;
  const std::string place = (m_Proj / "dir" / "deep" / "sock").string();
  ASSERT_LT(place.size(), sizeof at.sun_path);
  place.copy(at.sun_path, place.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
  ::close(sock);
  const qel_test::Snapshot before = qel_test::Take(m_Dir);
  EXPECT_FALSE(m_Ops.Duplicate("dir", made, reason));
  EXPECT_EQ(reason, "dir/deep/sock: not a regular file");
  EXPECT_EQ(qel_test::Take(m_Dir), before);
}

// A large duplicate tells its progress, and a stop leaves nothing behind:
// the stop is tried at every point of the copy (before each entry, and
// after a file's bytes), and each time the project is as it was.
TEST_F(EditorFileOps, ADuplicateToldToStopLeavesNothing) {
  std::string made;
  std::string reason;
  uint64_t entries = 0;
  uint64_t bytes = 0;
  int calls = 0;
  ASSERT_TRUE(m_Ops.Duplicate("dir", made, reason, [&](uint64_t e, uint64_t b) {
    entries = e;
    bytes = b;
    ++calls;
    return true;
  })) << reason;
  // dir, inner.txt, deep, x.txt, link; "inner" and "x"
  EXPECT_EQ(entries, 5u);
  EXPECT_EQ(bytes, 6u);
  fs::remove_all(m_Proj / made);
  const qel_test::Snapshot before = qel_test::Take(m_Dir);
  for (int stopAt = 1; stopAt < calls; ++stopAt) {
    int call = 0;
    EXPECT_FALSE(m_Ops.Duplicate("dir", made, reason, [&](uint64_t, uint64_t) {
      return ++call < stopAt;
    })) << stopAt;
    EXPECT_EQ(reason, "stopped");
    EXPECT_EQ(qel_test::Take(m_Dir), before) << "stopped at call " << stopAt;
  }
}

TEST_F(EditorFileOps, UndoAndRedoEveryStep) {
  qel_CEditorFileUndo undo;
  std::string to;
  std::string reason;
  qel_SEditorFileChange change;
  const qel_test::Snapshot start = qel_test::Take(m_Proj);
  ASSERT_TRUE(m_Ops.Rename("a.txt", "c.txt", to, reason));
  undo.Moved(m_Ops, "a.txt", to);
  ASSERT_TRUE(m_Ops.MoveInto("b.txt", "dir", to, reason));
  undo.Moved(m_Ops, "b.txt", to);
  ASSERT_TRUE(m_Ops.NewFolder("", "made", to, reason));
  undo.Made(m_Ops, to);
  ASSERT_TRUE(m_Ops.Duplicate("dir", to, reason));
  undo.Copied(m_Ops, to);
  qel_SEditorTrashed trashed;
  ASSERT_TRUE(m_Ops.Trash("dir/inner.txt", trashed, reason));
  undo.Trashed("dir/inner.txt", trashed);
  EXPECT_EQ(undo.UndoLabel(), "move dir/inner.txt to the trash");
  const qel_test::Snapshot end = qel_test::Take(m_Proj);

  // Undo restores from the trash and drops the record.
  ASSERT_TRUE(undo.Undo(m_Ops, change, reason)) << reason;
  EXPECT_EQ(change.to, "dir/inner.txt");
  EXPECT_EQ(qel_TestReadAll(m_Proj / "dir" / "inner.txt"), "inner");
  EXPECT_TRUE(fs::is_empty(m_Dir / "data" / "Trash" / "info"));
  ASSERT_TRUE(undo.Undo(m_Ops, change, reason)) << reason;  // the copy goes to the trash
  EXPECT_FALSE(fs::exists(m_Proj / "dir copy"));
  EXPECT_TRUE(fs::exists(m_Dir / "data" / "Trash" / "files" / "dir copy"));
  ASSERT_TRUE(undo.Undo(m_Ops, change, reason)) << reason;
  ASSERT_TRUE(undo.Undo(m_Ops, change, reason)) << reason;
  EXPECT_EQ(change.from, "dir/b.txt");
  EXPECT_EQ(change.to, "b.txt");
  ASSERT_TRUE(undo.Undo(m_Ops, change, reason)) << reason;
  EXPECT_EQ(qel_test::Take(m_Proj), start);
  EXPECT_FALSE(undo.Undo(m_Ops, change, reason));
  EXPECT_EQ(reason, "no file operation to undo");

  for (int i = 0; i < 5; ++i) ASSERT_TRUE(undo.Redo(m_Ops, change, reason)) << i << reason;
  EXPECT_EQ(qel_test::Take(m_Proj), end);
  EXPECT_FALSE(undo.CanRedo());
}

TEST_F(EditorFileOps, UndoIsRefusedWhenItsTargetChanged) {
  qel_CEditorFileUndo undo;
  std::string to;
  std::string reason;
  qel_SEditorFileChange change;
  ASSERT_TRUE(m_Ops.Rename("a.txt", "c.txt", to, reason));
  undo.Moved(m_Ops, "a.txt", "c.txt");
  // The old name is taken now.
  qel_TestWriteAll(m_Proj / "a.txt", "another");
  qel_test::Snapshot before = qel_test::Take(m_Dir);
  EXPECT_FALSE(undo.Undo(m_Ops, change, reason));
  EXPECT_EQ(reason, "File exists");
  EXPECT_EQ(qel_test::Take(m_Dir), before);
  fs::remove(m_Proj / "a.txt");
  // Another file at the new name: not the entry that was moved there.
  fs::rename(m_Proj / "c.txt", m_Proj / "kept.txt");
  qel_TestWriteAll(m_Proj / "c.txt", "someone else's");
  before = qel_test::Take(m_Dir);
  EXPECT_FALSE(undo.Undo(m_Ops, change, reason));
  EXPECT_EQ(reason, "c.txt is no longer the entry that was moved there");
  EXPECT_EQ(qel_test::Take(m_Dir), before);
  EXPECT_TRUE(undo.CanUndo());

  // A new file that was written meanwhile is not removed.
  ASSERT_TRUE(m_Ops.NewFile("", "new.txt", to, reason));
  undo.Made(m_Ops, to);
  qel_TestWriteAll(m_Proj / "new.txt", "typed");
  before = qel_test::Take(m_Dir);
  EXPECT_FALSE(undo.Undo(m_Ops, change, reason));
  EXPECT_EQ(reason, "it is no longer empty");
  EXPECT_EQ(qel_test::Take(m_Dir), before);
}

}  // namespace
