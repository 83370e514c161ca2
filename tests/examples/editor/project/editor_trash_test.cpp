// The desktop trash: every entry moved there has its files/ entry and its
// info/ record (written before the move, with the escaped original path
// and the local time), collisions take the next free name, nothing is
// ever replaced, and a restore brings the entry back and drops its record.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "examples/editor_test_files.h"
#include "project/editor_trash.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

class EditorTrash : public testing::Test {
 protected:
  void SetUp() override {
    m_Dir = qel_TestMakeScratch("qel_editor_trash_");
    ASSERT_FALSE(m_Dir.empty());
    fs::create_directories(m_Dir / "home");
    fs::create_directories(m_Dir / "proj" / "sub");
    m_OldHome = Get("HOME");
    m_OldData = Get("XDG_DATA_HOME");
    ::setenv("HOME", (m_Dir / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (m_Dir / "data").c_str(), 1);
  }
  void TearDown() override {
    Put("HOME", m_OldHome);
    Put("XDG_DATA_HOME", m_OldData);
    std::error_code error;
    fs::remove_all(m_Dir, error);
  }
  static std::string Get(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(1, 'v') + value : std::string();
  }
  static void Put(const char* name, const std::string& kept) {
    if (kept.empty())
      ::unsetenv(name);
    else
      ::setenv(name, kept.c_str() + 1, 1);
  }

  // Trashes `name` of the folder `folder` (below the project).
  bool Trash(const fs::path& folder, const std::string& name, qel_SEditorTrashed& trashed,
             std::string& reason) {
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    const bool ok = qel_CEditorTrash::Trash(fd, name, folder.string(), trashed, reason);
    ::close(fd);
    return ok;
  }
  bool Restore(const qel_SEditorTrashed& trashed, const fs::path& folder,
               const std::string& name, std::string& reason) {
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const bool ok = qel_CEditorTrash::Restore(trashed, fd, name, reason);
    ::close(fd);
    return ok;
  }
  static int ModeOf(const fs::path& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  }

  fs::path m_Dir;
  std::string m_OldHome;
  std::string m_OldData;
};

// The record as the trash's readers expect it, for the original `path`.
void ExpectRecord(const fs::path& info, const std::string& escaped) {
  const std::string text = qel_TestReadAll(info);
  const std::regex form("\\[Trash Info\\]\nPath=(.*)\nDeletionDate="
                        "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(text, match, form)) << text;
  EXPECT_EQ(match[1].str(), escaped);
}

TEST_F(EditorTrash, HomeTrashTakesFilesFoldersAndLinksWithRecords) {
  const fs::path proj = m_Dir / "proj";
  qel_TestWriteAll(proj / "a.txt", "alpha");
  qel_TestWriteAll(proj / "sub" / "in.txt", "inner");
  fs::create_symlink("a.txt", proj / "link");
  const fs::path trash = m_Dir / "data" / "Trash";
  EXPECT_EQ(qel_CEditorTrash::HomeTrash(), trash.string());

  qel_SEditorTrashed file, folder, link;
  std::string reason;
  ASSERT_TRUE(Trash(proj, "a.txt", file, reason)) << reason;
  ASSERT_TRUE(Trash(proj, "sub", folder, reason)) << reason;
  ASSERT_TRUE(Trash(proj, "link", link, reason)) << reason;
  EXPECT_FALSE(fs::exists(fs::symlink_status(proj / "a.txt")));
  EXPECT_FALSE(fs::exists(proj / "sub"));
  EXPECT_EQ(file.trash, trash.string());
  EXPECT_EQ(file.origin, (proj / "a.txt").string());
  EXPECT_EQ(qel_TestReadAll(trash / "files" / "a.txt"), "alpha");
  EXPECT_EQ(qel_TestReadAll(trash / "files" / "sub" / "in.txt"), "inner");
  // The link itself, not what it led to.
  EXPECT_EQ(fs::read_symlink(trash / "files" / "link"), "a.txt");
  ExpectRecord(trash / "info" / "a.txt.trashinfo", (proj / "a.txt").string());
  ExpectRecord(trash / "info" / "sub.trashinfo", (proj / "sub").string());
  EXPECT_EQ(ModeOf(trash), 0700);
  EXPECT_EQ(ModeOf(trash / "files"), 0700);
  EXPECT_EQ(ModeOf(trash / "info"), 0700);
  EXPECT_EQ(ModeOf(trash / "info" / "a.txt.trashinfo"), 0600);
}

TEST_F(EditorTrash, CollidingNamesTakeTheNextFreeOne) {
  const fs::path proj = m_Dir / "proj";
  const fs::path trash = m_Dir / "data" / "Trash";
  // A record left without its entry, and an entry without its record:
  // both names are taken.
  fs::create_directories(trash / "info");
  fs::create_directories(trash / "files");
  qel_TestWriteAll(trash / "info" / "a.txt.trashinfo", "someone else's");
  qel_TestWriteAll(trash / "files" / "a.2.txt", "another");
  qel_TestWriteAll(proj / "a.txt", "one");
  qel_TestWriteAll(proj / "sub" / "a.txt", "two");
  qel_SEditorTrashed first, second;
  std::string reason;
  ASSERT_TRUE(Trash(proj, "a.txt", first, reason)) << reason;
  ASSERT_TRUE(Trash(proj / "sub", "a.txt", second, reason)) << reason;
  EXPECT_EQ(first.name, "a.3.txt");
  EXPECT_EQ(second.name, "a.4.txt");
  EXPECT_EQ(qel_TestReadAll(trash / "info" / "a.txt.trashinfo"), "someone else's");
  EXPECT_EQ(qel_TestReadAll(trash / "files" / "a.2.txt"), "another");
  EXPECT_FALSE(fs::exists(trash / "info" / "a.2.txt.trashinfo"));
  EXPECT_EQ(qel_TestReadAll(trash / "files" / "a.3.txt"), "one");
  EXPECT_EQ(qel_TestReadAll(trash / "files" / "a.4.txt"), "two");
  ExpectRecord(trash / "info" / "a.4.txt.trashinfo", (proj / "sub" / "a.txt").string());
}

TEST_F(EditorTrash, NamesAreEscapedAndCutToFit) {
  const fs::path proj = m_Dir / "proj";
  const fs::path trash = m_Dir / "data" / "Trash";
  const std::string odd = std::string("50% of a\xff name#?.txt");
  const std::string longest(NAME_MAX, 'x');
  qel_TestWriteAll(proj / odd, "odd");
  qel_TestWriteAll(proj / longest, "long");
  qel_SEditorTrashed a, b;
  std::string reason;
  ASSERT_TRUE(Trash(proj, odd, a, reason)) << reason;
  ASSERT_TRUE(Trash(proj, longest, b, reason)) << reason;
  ExpectRecord(trash / "info" / (odd + ".trashinfo"),
               qel_CEditorTrash::Escape(proj.string()) + "/50%25%20of%20a%FF%20name%23%3F.txt");
  EXPECT_EQ(b.name.size() + std::string(".trashinfo").size(), size_t(NAME_MAX));
  EXPECT_EQ(qel_TestReadAll(trash / "files" / b.name), "long");
  ExpectRecord(trash / "info" / (b.name + ".trashinfo"), (proj / longest).string());
}

TEST_F(EditorTrash, RestoreBringsItBackAndDropsTheRecordNeverReplacing) {
  const fs::path proj = m_Dir / "proj";
  const fs::path trash = m_Dir / "data" / "Trash";
  qel_TestWriteAll(proj / "a.txt", "alpha");
  qel_SEditorTrashed trashed;
  std::string reason;
  ASSERT_TRUE(Trash(proj, "a.txt", trashed, reason)) << reason;
  // A new entry of that name meanwhile: refused, nothing moves.
  qel_TestWriteAll(proj / "a.txt", "new");
  const qel_test::Snapshot before = qel_test::Take(m_Dir);
  EXPECT_FALSE(Restore(trashed, proj, "a.txt", reason));
  EXPECT_EQ(reason, "File exists");
  EXPECT_EQ(qel_test::Take(m_Dir), before);
  fs::remove(proj / "a.txt");
  ASSERT_TRUE(Restore(trashed, proj, "a.txt", reason)) << reason;
  EXPECT_EQ(qel_TestReadAll(proj / "a.txt"), "alpha");
  EXPECT_FALSE(fs::exists(trash / "files" / "a.txt"));
  EXPECT_FALSE(fs::exists(trash / "info" / "a.txt.trashinfo"));
  // Gone from the trash (emptied by the user): refused.
  EXPECT_FALSE(Restore(trashed, proj, "b.txt", reason));
  EXPECT_EQ(reason, "it is no longer in the trash");
  EXPECT_FALSE(fs::exists(proj / "b.txt"));
}

TEST_F(EditorTrash, RelativeDataHomeIsIgnored) {
  ::setenv("XDG_DATA_HOME", "relative/data", 1);
  EXPECT_EQ(qel_CEditorTrash::HomeTrash(), (m_Dir / "home" / ".local/share/Trash").string());
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(qel_CEditorTrash::HomeTrash(), (m_Dir / "home" / ".local/share/Trash").string());
  qel_TestWriteAll(m_Dir / "proj" / "a.txt", "alpha");
  qel_SEditorTrashed trashed;
  std::string reason;
  ASSERT_TRUE(Trash(m_Dir / "proj", "a.txt", trashed, reason)) << reason;
  EXPECT_EQ(qel_TestReadAll(m_Dir / "home/.local/share/Trash/files/a.txt"), "alpha");
  EXPECT_FALSE(fs::exists(m_Dir / "proj" / "relative"));
}

TEST_F(EditorTrash, RefusalsChangeNothing) {
  const fs::path proj = m_Dir / "proj";
  qel_TestWriteAll(proj / "a.txt", "alpha");
  // The trash's place is a file: no trash can be made there.
  qel_TestWriteAll(m_Dir / "data", "not a folder");
  const qel_test::Snapshot before = qel_test::Take(m_Dir);
  qel_SEditorTrashed trashed;
  std::string reason;
  EXPECT_FALSE(Trash(proj, "a.txt", trashed, reason));
  EXPECT_NE(reason.find("Not a directory"), std::string::npos) << reason;
  EXPECT_FALSE(Trash(proj, "missing", trashed, reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(Trash(proj, "..", trashed, reason));
  EXPECT_EQ(qel_test::Take(m_Dir), before);
}

// The trash of a file system's top folder, on a scratch folder standing
// for it.
TEST_F(EditorTrash, TopFolderTrashOnlyWhereAllowed) {
  const unsigned uid = ::geteuid();
  const std::string id = std::to_string(uid);
  std::string reason;
  const fs::path plain = m_Dir / "plain";
  fs::create_directories(plain);
  EXPECT_EQ(qel_CEditorTrash::TopDirTrash(plain.string(), uid, reason),
            (plain / (".Trash-" + id)).string())
      << reason;
  EXPECT_EQ(ModeOf(plain / (".Trash-" + id)), 0700);

  // A shared .Trash with the sticky bit holds one folder a user.
  const fs::path shared = m_Dir / "shared";
  fs::create_directories(shared / ".Trash");
  ::chmod((shared / ".Trash").c_str(), 01777);
  EXPECT_EQ(qel_CEditorTrash::TopDirTrash(shared.string(), uid, reason),
            (shared / ".Trash" / id).string());
  EXPECT_EQ(ModeOf(shared / ".Trash" / id), 0700);

  // Without the sticky bit, or as a link, .Trash is not used.
  const fs::path loose = m_Dir / "loose";
  fs::create_directories(loose / ".Trash");
  ::chmod((loose / ".Trash").c_str(), 0777);
  EXPECT_EQ(qel_CEditorTrash::TopDirTrash(loose.string(), uid, reason),
            (loose / (".Trash-" + id)).string());
  EXPECT_FALSE(fs::exists(loose / ".Trash" / id));
  const fs::path linked = m_Dir / "linked";
  fs::create_directories(linked);
  fs::create_directory_symlink(shared / ".Trash", linked / ".Trash");
  EXPECT_EQ(qel_CEditorTrash::TopDirTrash(linked.string(), uid, reason),
            (linked / (".Trash-" + id)).string());

  // A user's trash that is a link, or a file, is refused.
  const fs::path trap = m_Dir / "trap";
  fs::create_directories(trap);
  fs::create_directory_symlink(plain, trap / (".Trash-" + id));
  EXPECT_EQ(qel_CEditorTrash::TopDirTrash(trap.string(), uid, reason), "");
  EXPECT_NE(reason.find("it is not a folder"), std::string::npos) << reason;
  const fs::path file = m_Dir / "file";
  fs::create_directories(file);
  qel_TestWriteAll(file / (".Trash-" + id), "x");
  EXPECT_EQ(qel_CEditorTrash::TopDirTrash(file.string(), uid, reason), "");
  EXPECT_NE(reason.find("it is not a folder"), std::string::npos) << reason;
}

}  // namespace

namespace {

// In a child with a mount namespace of its own (through a user namespace,
// so no privilege is needed), a file system mounted at `mnt` holds a
// project folder: what Trash does there, said as a line on failure.
// Answers 77 when no namespace can be made here.
int OnOwnFileSystem(const fs::path& mnt, const fs::path& data) {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return 77;
  const auto put = [](const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) ==
                                   static_cast<ssize_t>(text.size());
    if (fd >= 0) ::close(fd);
    return ok;
  };
  put("/proc/self/setgroups", "deny");
  if (!put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
      !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
    return 77;
  if (::mount("none", mnt.c_str(), "tmpfs", 0, "mode=0755") != 0) return 77;
  const auto fail = [](const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    return 1;
  };
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  fs::create_directories(mnt / "proj" / "sub");
  qel_TestWriteAll(mnt / "proj" / "sub" / "a b.txt", "alpha");
  const int fd = ::open((mnt / "proj" / "sub").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  qel_SEditorTrashed trashed;
  std::string reason;
  if (!qel_CEditorTrash::Trash(fd, "a b.txt", (mnt / "proj" / "sub").string(), trashed, reason))
    return fail("refused: " + reason);
  // The top folder's trash, with a path relative to the top folder.
  const fs::path trash = mnt / (".Trash-" + std::to_string(::geteuid()));
  if (trashed.trash != trash.string()) return fail("trash " + trashed.trash);
  if (qel_TestReadAll(trash / "files" / "a b.txt") != "alpha") return fail("no files/ entry");
  const std::string info = qel_TestReadAll(trash / "info" / "a b.txt.trashinfo");
  if (info.rfind("[Trash Info]\nPath=proj/sub/a%20b.txt\nDeletionDate=", 0) != 0)
    return fail("record: " + info);
  if (fs::exists(data / "Trash" / "files" / "a b.txt")) return fail("in the home trash");
  struct stat st;
  if (::stat(trash.c_str(), &st) != 0 || (st.st_mode & 07777) != 0700) return fail("mode");
  // Back from there.
  if (!qel_CEditorTrash::Restore(trashed, fd, "a b.txt", reason)) return fail("restore: " + reason);
  if (qel_TestReadAll(mnt / "proj" / "sub" / "a b.txt") != "alpha") return fail("not back");
  // A top folder where no trash can be made: refused, the file stays.
  fs::remove_all(trash);
  if (::mount(nullptr, mnt.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 77;
  if (qel_CEditorTrash::Trash(fd, "a b.txt", (mnt / "proj" / "sub").string(), trashed, reason))
    return fail("trashed on a read-only file system");
  if (reason.find("Read-only file system") == std::string::npos) return fail("reason: " + reason);
  if (qel_TestReadAll(mnt / "proj" / "sub" / "a b.txt") != "alpha") return fail("moved");
  ::close(fd);
  return 0;
}

}  // namespace

// An entry on another file system than the home trash goes to the trash
// of its own file system's top folder, or is refused with the reason.
TEST_F(EditorTrash, AnotherFileSystemUsesItsTopFolderTrash) {
  fs::create_directories(m_Dir / "mnt");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(OnOwnFileSystem(m_Dir / "mnt", m_Dir / "data"));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace can be made here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the line above";
}
