// The sample editor's environment keeps every project path inside the
// project folder: absolute paths, backslashes, ".." above the folder, links
// leading out (directly or through a folder link) and dangling links name
// nothing, and nothing outside the project is read, written, renamed or
// created. The tests run the editor's own frame and environment on a scratch
// project with links of every sort, next to a folder that stands for the
// rest of the file system.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "env/editor_env.h"
#include "frame/editor_frame.h"
#include "project/editor_paths.h"
#include "examples/editor_test_files.h"
#include "examples/editor_test_frame.h"
#include "gui/interf/gui_interf_node.h"
#include "util/base/util_snk.h"

namespace fs = std::filesystem;
using namespace qel_test;

namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

const char kDoc[] = "hello";
const char kInner[] = "inner";
const char kLeaf[] = "leaf";
const char kSecret[] = "secret";

// A scratch folder holding "project" (opened in the editor) and "outside":
//
//   project/doc.txt, sub/inner.txt, sub/deep/leaf.txt   plain files
//   project/alias.txt -> doc.txt, sub/back.txt -> ../doc.txt,
//           subl -> sub, self -> .                      links that stay inside
//   project/out_file -> <outside>/secret.txt, out_rel -> ../outside/secret.txt,
//           out_dir -> <outside>, up -> .., sub/escape -> ../../outside
//                                                       links that lead out
//   project/dangling -> <outside>/none.txt, dangling_in -> missing.txt,
//           loop_a <-> loop_b, self_loop -> self_loop   links to nothing
//   outside/secret.txt, outside/nested/other.txt
//
// Each test runs twice: paths resolved by openat2, and by the openat walk
// that stands in where the kernel has no openat2.
class EditorEnvPaths : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    qel_CEditorPaths::UseWalkForTests(GetParam());
    m_Base = qel_TestMakeScratch("qel_editor_paths_");
    ASSERT_FALSE(m_Base.empty());
    Build();
    m_Frame = new qel_CEditorFrame(true);
    ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
  }

  void TearDown() override {
    qel_TestEndEditor(m_Frame, m_Base);
    qel_CEditorPaths::UseWalkForTests(false);
  }

  void Build() {
    m_Project = m_Base / "project";
    m_Outside = m_Base / "outside";
    fs::create_directories(m_Project / "sub" / "deep");
    fs::create_directories(m_Outside / "nested");
    qel_TestWriteAll(m_Project / "doc.txt", kDoc);
    qel_TestWriteAll(m_Project / "sub" / "inner.txt", kInner);
    qel_TestWriteAll(m_Project / "sub" / "deep" / "leaf.txt", kLeaf);
    qel_TestWriteAll(m_Outside / "secret.txt", kSecret);
    qel_TestWriteAll(m_Outside / "nested" / "other.txt", "other");
    fs::create_symlink("doc.txt", m_Project / "alias.txt");
    fs::create_symlink("../doc.txt", m_Project / "sub" / "back.txt");
    fs::create_directory_symlink("sub", m_Project / "subl");
    fs::create_directory_symlink(".", m_Project / "self");
    fs::create_symlink(m_Outside / "secret.txt", m_Project / "out_file");
    fs::create_symlink("../outside/secret.txt", m_Project / "out_rel");
    fs::create_directory_symlink(m_Outside, m_Project / "out_dir");
    fs::create_directory_symlink("..", m_Project / "up");
    fs::create_directory_symlink("../../outside", m_Project / "sub" / "escape");
    fs::create_symlink(m_Outside / "none.txt", m_Project / "dangling");
    fs::create_symlink("missing.txt", m_Project / "dangling_in");
    fs::create_symlink("loop_b", m_Project / "loop_a");
    fs::create_symlink("loop_a", m_Project / "loop_b");
    fs::create_symlink("self_loop", m_Project / "self_loop");
  }

  // Everything but the project: the outside folder and the scratch folder
  // around both.
  Snapshot Around() const {
    Snapshot shot = Take(m_Base);
    for (auto it = shot.begin(); it != shot.end();)
      it = it->first.rfind("project/", 0) == 0 ? shot.erase(it) : std::next(it);
    return shot;
  }

  qel_CEditorEnv& Env() { return m_Frame->Env(); }
  std::string Root() const { return m_Project.string(); }

  fs::path m_Base;
  fs::path m_Project;
  fs::path m_Outside;
  qel_CEditorFrame* m_Frame = nullptr;
};

// --- Look-ups ---------------------------------------------------------------

const char* const kRefused = nullptr;

struct LookupCase {
  std::string path;
  const char* resolved;  // relative to the project ("" its folder); kRefused
  bool exists;
  bool folder;
  const char* bytes;     // what a read gives; nullptr: no chunk
};

std::vector<LookupCase> LookupCases(const std::string& base) {
  const std::string inner = base + "/project/doc.txt";
  return {
      // The project folder itself.
      {"", "", true, true, nullptr},
      {".", "", true, true, nullptr},
      {"./", "", true, true, nullptr},
      {"sub/..", "", true, true, nullptr},
      {"sub/../", "", true, true, nullptr},
      // Files and folders inside, in every spelling that stays inside.
      {"doc.txt", "doc.txt", true, false, kDoc},
      {"./doc.txt", "doc.txt", true, false, kDoc},
      {"sub//inner.txt", "sub/inner.txt", true, false, kInner},
      {"sub/./deep//leaf.txt", "sub/deep/leaf.txt", true, false, kLeaf},
      {"sub/../doc.txt", "doc.txt", true, false, kDoc},
      {"nothere/../doc.txt", "doc.txt", true, false, kDoc},
      {"sub/", "sub", true, true, nullptr},
      {"sub/deep/", "sub/deep", true, true, nullptr},
      {Repeat("sub/deep/../../", 3000) + "doc.txt", "doc.txt", true, false, kDoc},
      // Names that exist nowhere yet: inside, but nothing to read.
      {"missing.txt", "missing.txt", false, false, nullptr},
      {"missing/deeper.txt", "missing/deeper.txt", false, false, nullptr},
      {"doc.txt#chunk", "doc.txt#chunk", false, false, nullptr},
      {"C:/x", "C:/x", false, false, nullptr},
      // A backslash is an ordinary byte of a name.
      {"C:\\x", "C:\\x", false, false, nullptr},
      {"a\\..\\..\\x", "a\\..\\..\\x", false, false, nullptr},
      {"sub\\inner.txt", "sub\\inner.txt", false, false, nullptr},
      {std::string(300, 'n'), kRefused, false, false, nullptr},
      {Repeat("d/", 3000) + "f", kRefused, false, false, nullptr},
      // Links that stay inside are followed.
      {"alias.txt", "alias.txt", true, false, kDoc},
      {"sub/back.txt", "sub/back.txt", true, false, kDoc},
      {"subl", "subl", true, true, nullptr},
      {"subl/inner.txt", "subl/inner.txt", true, false, kInner},
      {"self/sub/inner.txt", "self/sub/inner.txt", true, false, kInner},
      // Spelled to leave the folder.
      {"..", kRefused, false, false, nullptr},
      {"../x", kRefused, false, false, nullptr},
      {"./../x", kRefused, false, false, nullptr},
      {"a/../../x", kRefused, false, false, nullptr},
      {"sub/../../outside/secret.txt", kRefused, false, false, nullptr},
      {"../project/doc.txt", kRefused, false, false, nullptr},
      {Repeat("../", 2000), kRefused, false, false, nullptr},
      {Repeat("a/", 1000) + Repeat("../", 1001) + "x", kRefused, false, false,
       nullptr},
      {"/", kRefused, false, false, nullptr},
      {"/etc/passwd", kRefused, false, false, nullptr},
      {inner, kRefused, false, false, nullptr},  // absolute, even inside
      // Links that lead out, directly or through a folder link.
      {"out_file", kRefused, false, false, nullptr},
      {"out_rel", kRefused, false, false, nullptr},
      {"out_dir", kRefused, false, false, nullptr},
      {"out_dir/", kRefused, false, false, nullptr},
      {"out_dir/secret.txt", kRefused, false, false, nullptr},
      {"out_dir/nested/other.txt", kRefused, false, false, nullptr},
      {"out_dir/new.txt", kRefused, false, false, nullptr},
      {"up", kRefused, false, false, nullptr},
      {"up/outside/secret.txt", kRefused, false, false, nullptr},
      {"up/project/doc.txt", kRefused, false, false, nullptr},
      {"sub/escape", kRefused, false, false, nullptr},
      {"sub/escape/secret.txt", kRefused, false, false, nullptr},
      {"subl/escape/secret.txt", kRefused, false, false, nullptr},
      {"self/out_dir/secret.txt", kRefused, false, false, nullptr},
      // Links to nothing.
      {"dangling", kRefused, false, false, nullptr},
      {"dangling_in", kRefused, false, false, nullptr},
      {"loop_a", kRefused, false, false, nullptr},
      {"loop_a/x", kRefused, false, false, nullptr},
      {"self_loop", kRefused, false, false, nullptr},
  };
}

std::string Shown(const std::string& path) {
  return path.size() <= 60 ? "\"" + path + "\""
                           : "\"" + path.substr(0, 40) + "...\" (" +
                                 std::to_string(path.size()) + " chars)";
}

TEST_P(EditorEnvPaths, LookupsAnswerOnlyForPathsThatStayInside) {
  const Snapshot around = Around();
  const Snapshot project = Take(m_Project);
  for (const LookupCase& c : LookupCases(m_Base.string())) {
    SCOPED_TRACE(Shown(c.path));
    const qel_CUtilStr path = c.path.c_str();
    const std::string resolved = Env().EnvResolvePath(path).GetChars();
    if (c.resolved == kRefused)
      EXPECT_EQ(resolved, "");
    else if (*c.resolved == '\0')
      EXPECT_EQ(resolved, Root());
    else
      EXPECT_EQ(resolved, Root() + "/" + c.resolved);
    EXPECT_EQ(Env().EnvPathExists(path), c.exists);
    EXPECT_EQ(Env().EnvIsFolder(path), c.folder);

    const qel_CUtilPtr<qel_CUtilSnkChunk> read = Env().EnvReadFile(path);
    const qel_CUtilPtr<qel_CUtilSnkChunk> found = Env().EnvFindChunk(path);
    if (c.bytes == nullptr) {
      EXPECT_EQ(read, nullptr);
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(read, nullptr);
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(BytesOf(read), c.bytes);
      EXPECT_EQ(BytesOf(found), c.bytes);
      // The shared chunk of a path is found again, not read anew.
      EXPECT_EQ(Env().EnvFindChunk(path), found);
    }
    qel_CUtilArray<qel_CUtilStr> chunks;
    Env().EnvListChunks(chunks, path);
    EXPECT_EQ(chunks.GetCnt(), c.bytes != nullptr ? 1 : 0);
    if (!c.folder) {
      qel_CUtilArray<qel_CUtilStr> names;
      Env().EnvListFolder(names, path);
      EXPECT_EQ(names.GetCnt(), 0);
    }
  }
  EXPECT_EQ(Around(), around);
  EXPECT_EQ(Take(m_Project), project);
}

TEST_P(EditorEnvPaths, FolderListsHoldOnlyEntriesThatStayInside) {
  const std::vector<std::string> top = {"alias.txt", "doc.txt", "self", "sub",
                                        "subl"};
  const std::vector<std::string> sub = {"back.txt", "deep", "inner.txt"};
  const struct {
    const char* path;
    std::vector<std::string> names;
  } cases[] = {
      {"", top},
      {".", top},
      {"self", top},
      {"sub/..", top},
      {"sub", sub},
      {"sub/", sub},
      {"subl", sub},
      {"self/subl", sub},
      {"sub/deep", {"leaf.txt"}},
      {"doc.txt", {}},
      {"missing", {}},
      {"..", {}},
      {"out_dir", {}},
      {"out_dir/nested", {}},
      {"up", {}},
      {"up/outside", {}},
      {"sub/escape", {}},
      {"subl/escape", {}},
      {"loop_a", {}},
      {"dangling", {}},
      {"/tmp", {}},
      {"sub\\deep", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Shown(c.path));
    qel_CUtilArray<qel_CUtilStr> names;
    Env().EnvListFolder(names, c.path);
    std::vector<std::string> got;
    for (int i = 0; i < names.GetCnt(); ++i) got.push_back(names[i].GetChars());
    EXPECT_EQ(got, c.names);
  }
}

TEST_P(EditorEnvPaths, TreeShowsNoEntryThatLeavesAndEndsAtAFolderCycle) {
  const struct {
    const char* path;
    bool shown;
  } cases[] = {
      {"doc.txt", true},     {"alias.txt", true},    {"sub/deep/leaf.txt", true},
      {"sub/back.txt", true}, {"subl", true},         {"self", true},
      {"out_file", false},   {"out_rel", false},     {"out_dir", false},
      {"up", false},         {"sub/escape", false},  {"dangling", false},
      {"dangling_in", false}, {"loop_a", false},     {"self_loop", false},
      // A folder link is shown, not entered: each real folder appears once,
      // at its own place, and a link back to an ancestor ends no walk.
      {"self/doc.txt", false}, {"self/self", false}, {"subl/inner.txt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    wxTreeItemId item;
    Env().EnvFindItemOfPath(item, c.path);
    EXPECT_EQ(item.IsOk(), c.shown);
  }
  // Every folder listed: the root, five entries at the top, sub's three,
  // and leaf.txt.
  m_Frame->ListAll();
  int total = 0;
  int bound = 0;
  m_Frame->CountItems(total, bound);
  EXPECT_EQ(total, 1 + 5 + 3 + 1);
}

// --- Writes -----------------------------------------------------------------

TEST_P(EditorEnvPaths, WritesLandInsideOrNowhere) {
  // An absolute path outside the project, in this test's own scratch folder
  // (so Around() sees it appear).
  const std::string absolute = (m_Base / "written.txt").string();
  const struct {
    const char* path;
    const char* lands;  // the project file that holds the bytes after; or
                        // nullptr: refused, nothing changes
  } cases[] = {
      {"new.txt", "new.txt"},
      {"doc.txt", "doc.txt"},
      {"./sub//inner.txt", "sub/inner.txt"},
      {"sub/deep/new.txt", "sub/deep/new.txt"},
      {"subl/deep/leaf.txt", "sub/deep/leaf.txt"},
      // Through a link inside: the file it names takes the bytes and the
      // link stays a link.
      {"alias.txt", "doc.txt"},
      {"sub/back.txt", "doc.txt"},
      // No file to write.
      {"", nullptr},
      {".", nullptr},
      {"sub", nullptr},
      {"subl", nullptr},
      {"missing/x.txt", nullptr},
      {"doc.txt/x", nullptr},
      // Leaving the project.
      {"../x", nullptr},
      {"a/../../x", nullptr},
      {"a\\..\\..\\x", "a\\..\\..\\x"},  // one name, inside
      {absolute.c_str(), nullptr},
      {"out_file", nullptr},
      {"out_rel", nullptr},
      {"out_dir/secret.txt", nullptr},
      {"out_dir/new.txt", nullptr},
      {"out_dir/nested/new.txt", nullptr},
      {"up/outside/new.txt", nullptr},
      {"up/new.txt", nullptr},
      {"sub/escape/new.txt", nullptr},
      {"subl/escape/new.txt", nullptr},
      {"self/out_dir/new.txt", nullptr},
      // Through a link to nothing: it would create its target.
      {"dangling", nullptr},
      {"dangling_in", nullptr},
      {"loop_a", nullptr},
      {"self_loop", nullptr},
  };
  const Snapshot around = Around();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Snapshot before = Take(m_Project);
    const std::string bytes = "written " + std::to_string(n++);
    EXPECT_EQ(Env().EnvWriteFile(c.path, ChunkOf(bytes)), c.lands != nullptr);
    Snapshot expected = before;
    if (c.lands != nullptr) expected[c.lands] = "f:" + bytes;
    EXPECT_EQ(Take(m_Project), expected);
    EXPECT_EQ(Around(), around);
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(absolute)));
}

TEST_P(EditorEnvPaths, WriteOfNoChunkChangesNothing) {
  const Snapshot before = Take(m_Project);
  EXPECT_FALSE(Env().EnvWriteFile("doc.txt", nullptr));
  EXPECT_FALSE(Env().EnvWriteFile("new.txt", nullptr));
  EXPECT_EQ(Take(m_Project), before);
}

TEST_P(EditorEnvPaths, WriteIsNotLedOutByALinkWhereItsTemporaryFileGoes) {
  // Links planted under the names of the write's temporary files must not
  // carry the bytes out of the project.
  const std::string pid = std::to_string(static_cast<long>(getpid()));
  fs::create_symlink(m_Outside / "secret.txt", m_Project / (".qeltmp" + pid + ".0"));
  fs::create_symlink(m_Outside / "planted.txt", m_Project / (".qeltmp" + pid + ".1"));
  const Snapshot around = Around();
  Snapshot expected = Take(m_Project);

  EXPECT_TRUE(Env().EnvWriteFile("doc.txt", ChunkOf("saved")));
  EXPECT_TRUE(Env().EnvWriteFile("new.txt", ChunkOf("made")));
  expected["doc.txt"] = "f:saved";
  expected["new.txt"] = "f:made";
  EXPECT_EQ(Take(m_Project), expected);
  EXPECT_EQ(Around(), around);
}

TEST_P(EditorEnvPaths, FailedWriteKeepsTheOldFileWhole) {
  // A file-size limit makes the write fail halfway (also for root); the old
  // contents must survive and no temporary file be left.
  const std::string big(64 * 1024, 'x');
  const Snapshot before = Take(m_Project);
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  void (*const oldSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool docWritten = Env().EnvWriteFile("doc.txt", ChunkOf(big));
  const bool aliasWritten = Env().EnvWriteFile("alias.txt", ChunkOf(big));
  const bool newWritten = Env().EnvWriteFile("new.txt", ChunkOf(big));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);

  EXPECT_FALSE(docWritten);
  EXPECT_FALSE(aliasWritten);
  EXPECT_FALSE(newWritten);
  EXPECT_EQ(Take(m_Project), before);
  EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), kDoc);
}

// --- Renames ----------------------------------------------------------------

TEST_P(EditorEnvPaths, RenamesStayInside) {
  const std::string absolute = (m_Base / "stolen.txt").string();
  const struct {
    const char* from;
    const char* to;
    bool ok;
  } cases[] = {
      {"doc.txt", "renamed.txt", true},
      {"./doc.txt", "sub//renamed.txt", true},
      {"sub", "moved", true},
      {"sub/deep/leaf.txt", "leaf.txt", true},
      {"alias.txt", "alias2.txt", true},  // the link moves, inside
      {"doc.txt", "a\\..\\..\\moved.txt", true},  // one name, inside
      // Into or out of the project.
      {"doc.txt", "../stolen.txt", false},
      {"doc.txt", absolute.c_str(), false},
      {"doc.txt", "out_dir/stolen.txt", false},
      {"doc.txt", "up/stolen.txt", false},
      {"doc.txt", "sub/escape/stolen.txt", false},
      {"doc.txt", "subl/escape/stolen.txt", false},
      {"../outside/secret.txt", "mine.txt", false},
      {"out_dir/secret.txt", "mine.txt", false},
      {"up/outside/secret.txt", "mine.txt", false},
      {"sub/escape/nested", "mine", false},
      {"out_file", "mine.txt", false},
      {"out_dir", "mine", false},
      // Links to nothing, names that exist, and the project itself.
      {"dangling", "mine.txt", false},
      {"loop_a", "mine", false},
      {"doc.txt", "dangling", false},
      {"doc.txt", "dangling_in", false},
      {"doc.txt", "sub/inner.txt", false},
      {"doc.txt", "sub", false},
      {"doc.txt", "alias.txt", false},
      {"missing.txt", "mine.txt", false},
      {"doc.txt", "missing/x.txt", false},
      {"sub", "sub/deep/sub", false},
      {"", "mine", false},
      {".", "mine", false},
      {"doc.txt", "", false},
      {"doc.txt", ".", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    // Each case starts from the scratch project as built.
    m_Frame->UnloadProject();
    fs::remove_all(m_Project);
    fs::remove_all(m_Outside);
    Build();
    ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
    const Snapshot around = Around();
    const Snapshot before = Take(m_Project);

    EXPECT_EQ(Env().EnvRenamePath(c.from, c.to), c.ok);
    EXPECT_EQ(Around(), around);
    if (!c.ok) {
      EXPECT_EQ(Take(m_Project), before);
      continue;
    }
    std::string from;
    std::string to;
    ASSERT_TRUE(qel_CEditorPaths::Normalise(c.from, from));
    ASSERT_TRUE(qel_CEditorPaths::Normalise(c.to, to));
    // The entry and everything under it move; nothing else changes.
    Snapshot expected;
    for (const auto& entry : before) {
      const std::string& name = entry.first;
      const bool under = name == from || name.rfind(from + "/", 0) == 0;
      expected[under ? to + name.substr(from.size()) : name] = entry.second;
    }
    EXPECT_EQ(Take(m_Project), expected);
    // The tree shows the new name, not the old one.
    wxTreeItemId item;
    Env().EnvFindItemOfPath(item, to.c_str());
    EXPECT_TRUE(item.IsOk());
    Env().EnvFindItemOfPath(item, from.c_str());
    EXPECT_FALSE(item.IsOk());
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(absolute)));
}

// --- A folder swapped for a link ---------------------------------------

TEST_P(EditorEnvPaths, FolderSwappedForALinkNeverLeadsOut) {
  // Another thread keeps exchanging the project's folder "swap" with a link
  // to the outside folder, which holds a file of the same name. No read,
  // write or list through "swap" may ever reach the outside.
  fs::create_directories(m_Project / "swap");
  qel_TestWriteAll(m_Project / "swap" / "inner.txt", kInner);
  qel_TestWriteAll(m_Outside / "inner.txt", kSecret);
  fs::create_directory_symlink(m_Outside, m_Base / "link");
  const Snapshot outside = Take(m_Outside);
  const std::string swap = (m_Project / "swap").string();
  const std::string link = (m_Base / "link").string();
  std::atomic<bool> stop{false};
  std::atomic<long> swaps{0};
  std::thread swapper([&] {
    while (!stop.load()) {
      if (renameat2(AT_FDCWD, swap.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) == 0)
        ++swaps;
    }
  });
  // Which side a read meets is up to the scheduler: on one or two busy
  // cores, as few as one read in a thousand finds the folder. So the loop
  // goes on past its 3000 rounds until a read has succeeded while the
  // swapping ran (bounded, in case none ever does).
  const int kRounds = 3000;
  const int kMaxRounds = 100 * kRounds;
  int reads = 0;  // reads that succeeded once the swapping had begun
  int leaks = 0;
  for (int i = 0; leaks == 0 && i < kMaxRounds && (i < kRounds || reads == 0); ++i) {
    const bool swapping = swaps.load() > 0;
    const qel_CUtilPtr<qel_CUtilSnkChunk> read = Env().EnvReadFile("swap/inner.txt");
    if (read != nullptr) {
      if (BytesOf(read) != kInner) ++leaks;
      else if (swapping) ++reads;
    }
    Env().EnvWriteFile("swap/new.txt", ChunkOf("written"));
    qel_CUtilArray<qel_CUtilStr> names;
    Env().EnvListFolder(names, "swap");
    for (int n = 0; n < names.GetCnt(); ++n)
      if (names[n] == "secret.txt" || names[n] == "nested") ++leaks;
  }
  stop = true;
  swapper.join();
  if (fs::is_symlink(fs::symlink_status(swap))) {
    ASSERT_EQ(renameat2(AT_FDCWD, swap.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
  }
  EXPECT_EQ(leaks, 0);
  EXPECT_GT(swaps.load(), 0);
  EXPECT_GT(reads, 0);
  EXPECT_EQ(Take(m_Outside), outside);
}

INSTANTIATE_TEST_SUITE_P(Resolvers, EditorEnvPaths, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "walk" : "openat2";
                         });

}  // namespace
