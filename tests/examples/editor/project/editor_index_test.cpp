// The project's name index on a real folder: what the walk finds, what it
// refuses to enter, what a folder's new listing changes, and the ranking
// of what is found.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "project/editor_fuzzy.h"
#include "project/editor_index.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Generous: a loaded machine may take long to walk even a small tree.
const int kWaitMs = 60000;

// A scratch project beside a scratch folder outside it:
//   top.txt  a/x.txt  a/b/c.txt  a/bad<FF>.bin  empty/
//   out -> (the outside folder, which holds secret.txt)  in -> a
class EditorIndex : public testing::Test {
 protected:
  void SetUp() override {
    m_Dir = qel_TestMakeScratch("qel_editor_index_");
    m_Out = qel_TestMakeScratch("qel_editor_index_out_");
    ASSERT_FALSE(m_Dir.empty());
    ASSERT_FALSE(m_Out.empty());
    fs::create_directories(m_Dir / "a" / "b");
    fs::create_directories(m_Dir / "empty");
    qel_TestWriteAll(m_Dir / "top.txt", "t");
    qel_TestWriteAll(m_Dir / "a" / "x.txt", "x");
    qel_TestWriteAll(m_Dir / "a" / "b" / "c.txt", "c");
    qel_TestWriteAll(m_Dir / "a" / "bad\xff.bin", "b");
    qel_TestWriteAll(m_Out / "secret.txt", "s");
    fs::create_directory_symlink(m_Out, m_Dir / "out");
    fs::create_directory_symlink("a", m_Dir / "in");
    m_Fd = ::open(m_Dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(m_Fd, 0);
  }

  void TearDown() override {
    m_Index.Stop();
    if (m_Fd >= 0) ::close(m_Fd);
    std::error_code error;
    fs::permissions(m_Dir / "a", fs::perms::owner_all, error);
    fs::remove_all(m_Dir, error);
    fs::remove_all(m_Out, error);
  }

  void Build() {
    ASSERT_TRUE(m_Index.Start(m_Fd));
    ASSERT_TRUE(m_Index.WaitBuilt(kWaitMs));
  }

  // The folder's entries as a listing gives them: links are no folders
  // to enter.
  qel_CEditorIndex::Listed ListOf(const std::string& folder) {
    qel_CEditorIndex::Listed listed;
    for (const auto& entry : fs::directory_iterator(m_Dir / folder))
      listed.emplace_back(entry.path().filename().string(),
                          fs::is_directory(fs::symlink_status(entry.path())));
    return listed;
  }

  std::vector<std::string> Paths(const std::string& query) {
    std::vector<std::string> paths;
    for (const auto& match : m_Index.Find(query, 100)) paths.push_back(match.path);
    return paths;
  }

  fs::path m_Dir;
  fs::path m_Out;
  int m_Fd = -1;
  qel_CEditorIndex m_Index;
};

TEST_F(EditorIndex, IndexesEveryNameAndEntersNoLink) {
  Build();
  for (const char* path : {"top.txt", "a", "a/x.txt", "a/b", "a/b/c.txt", "a/bad\xff.bin",
                           "empty", "out", "in"})
    EXPECT_TRUE(m_Index.Contains(path)) << path;
  // Links are names, never entered: nothing outside, nothing twice.
  for (const char* path : {"out/secret.txt", "in/x.txt", "in/b", "", "nothing"})
    EXPECT_FALSE(m_Index.Contains(path)) << path;
  EXPECT_EQ(m_Index.Count(), 9u);
  EXPECT_TRUE(Paths("secret").empty());
  EXPECT_EQ(m_Index.Skipped(), 0u);
}

TEST_F(EditorIndex, FindsBestFirstAndShorterPathsOnTies) {
  qel_TestWriteAll(m_Dir / "a" / "b" / "x.txt", "x");
  qel_TestWriteAll(m_Dir / "a" / "b" / "main_window.cpp", "m");
  qel_TestWriteAll(m_Dir / "a" / "remain.txt", "m");
  Build();
  const struct {
    const char* query;
    const char* first;
  } cases[] = {
      {"x.txt", "a/x.txt"},  // a tie: the shorter path
      {"abx", "a/b/x.txt"},
      {"mw", "a/b/main_window.cpp"},
      {"MAIN", "a/b/main_window.cpp"},  // the name's start over "remain"
      {"c", "a/b/c.txt"},
      {"\xff", "a/bad\xff.bin"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> paths = Paths(c.query);
    ASSERT_FALSE(paths.empty()) << c.query;
    EXPECT_EQ(paths[0], c.first) << c.query;
  }
  EXPECT_EQ(m_Index.Find("x.txt", 1).size(), 1u);
  EXPECT_TRUE(m_Index.Find("", 10).empty());
  EXPECT_TRUE(m_Index.Find("qqq", 10).empty());
}

TEST_F(EditorIndex, AFolderListedAgainGivesItsNewAndGoneEntries) {
  Build();
  // Created, renamed, deleted, a new folder with a file, a file that
  // became a folder.
  qel_TestWriteAll(m_Dir / "a" / "new.txt", "n");
  fs::rename(m_Dir / "a" / "x.txt", m_Dir / "a" / "y.txt");
  fs::remove_all(m_Dir / "a" / "b");
  fs::create_directories(m_Dir / "a" / "n" / "m");
  qel_TestWriteAll(m_Dir / "a" / "n" / "m" / "deep.txt", "d");
  fs::remove(m_Dir / "top.txt");
  fs::create_directory(m_Dir / "top.txt");
  qel_TestWriteAll(m_Dir / "top.txt" / "inside.txt", "i");
  m_Index.SyncFolder("a", ListOf("a"));
  m_Index.SyncFolder("", ListOf(""));
  ASSERT_TRUE(m_Index.WaitBuilt(kWaitMs));
  const struct {
    const char* path;
    bool there;
  } cases[] = {
      {"a/new.txt", true},        {"a/y.txt", true},          {"a/x.txt", false},
      {"a/b", false},             {"a/b/c.txt", false},       {"a/n", true},
      {"a/n/m/deep.txt", true},   {"top.txt", true},          {"top.txt/inside.txt", true},
      {"a/bad\xff.bin", true},    {"out", true},
  };
  for (const auto& c : cases) EXPECT_EQ(m_Index.Contains(c.path), c.there) << c.path;
  EXPECT_TRUE(Paths("c.txt").empty());
  EXPECT_EQ(Paths("deep"), std::vector<std::string>{"a/n/m/deep.txt"});
  // The same listing again changes nothing.
  const size_t count = m_Index.Count();
  m_Index.SyncFolder("a", ListOf("a"));
  EXPECT_EQ(m_Index.Count(), count);
  // Folders that are not in the index are left alone.
  m_Index.SyncFolder("nothing", {{"z.txt", false}});
  m_Index.SyncFolder("in", {{"z.txt", false}});
  EXPECT_EQ(m_Index.Count(), count);
}

TEST_F(EditorIndex, EachKeystrokeFindsWhatAFreshQueryFinds) {
  Build();
  // Typed key by key, with names coming and going between the keys: each
  // answer is the one a first query of that text gives.
  qel_CEditorIndex fresh;
  const auto expectFresh = [&](const std::string& query) {
    const std::vector<std::string> typed = Paths(query);
    ASSERT_TRUE(fresh.Start(m_Fd));
    ASSERT_TRUE(fresh.WaitBuilt(kWaitMs));
    std::vector<std::string> first;
    for (const auto& match : fresh.Find(query, 100)) first.push_back(match.path);
    EXPECT_EQ(typed, first) << query;
  };
  expectFresh("a");
  qel_TestWriteAll(m_Dir / "a" / "abc_new.txt", "n");
  m_Index.SyncFolder("a", ListOf("a"));
  expectFresh("ab");
  fs::remove(m_Dir / "a" / "abc_new.txt");
  m_Index.SyncFolder("a", ListOf("a"));
  expectFresh("abc");
  expectFresh("ab");  // a shorter text: every name again
  expectFresh("x.t");
  EXPECT_EQ(Paths("x.tx"), std::vector<std::string>{"a/x.txt"});
}

TEST_F(EditorIndex, AFolderThatCannotBeReadIsSkippedAndTheRestIndexed) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::permissions(m_Dir / "a", fs::perms::none);
  Build();
  EXPECT_TRUE(m_Index.Contains("a"));
  EXPECT_TRUE(m_Index.Contains("top.txt"));
  EXPECT_FALSE(m_Index.Contains("a/x.txt"));
  EXPECT_EQ(m_Index.Skipped(), 1u);
}

TEST_F(EditorIndex, RefusesWhatIsNoFolderAndStartsAfresh) {
  EXPECT_FALSE(m_Index.Start(-1));
  const int file = ::open((m_Dir / "top.txt").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(file, 0);
  EXPECT_FALSE(m_Index.Start(file));
  ::close(file);
  EXPECT_EQ(m_Index.Count(), 0u);
  EXPECT_FALSE(m_Index.IsBuilding());
  // A second start forgets the first.
  Build();
  Build();
  EXPECT_EQ(m_Index.Count(), 9u);
  m_Index.Stop();
  EXPECT_EQ(m_Index.Count(), 0u);
  EXPECT_FALSE(m_Index.Contains("top.txt"));
}

TEST_F(EditorIndex, StopsInTheMiddleOfAWalk) {
  for (int d = 0; d < 40; ++d) {
    const fs::path folder = m_Dir / "many" / std::to_string(d);
    fs::create_directories(folder);
    for (int f = 0; f < 50; ++f) qel_TestWriteAll(folder / (std::to_string(f) + ".txt"), "");
  }
  for (int round = 0; round < 5; ++round) {
    ASSERT_TRUE(m_Index.Start(m_Fd));
    m_Index.Find("1", 10);  // while the worker appends
    m_Index.Stop();
    EXPECT_FALSE(m_Index.IsBuilding());
  }
  Build();
  EXPECT_EQ(m_Index.Count(), 9u + 1 + 40 + 40 * 50);
}

TEST_F(EditorIndex, ALargeIndexRanksAsOneScanOfEveryName) {
  // 80,000 names (more than one scanning thread takes), many of equal
  // score and length, so that the cut at the limit falls among ties.
  for (int d = 0; d < 200; ++d) {
    const fs::path folder = m_Dir / "big" / ("d" + std::to_string(d % 10)) / std::to_string(d);
    fs::create_directories(folder);
    for (int f = 0; f < 400; ++f) {
      const fs::path file = folder / ("f" + std::to_string(f % 37) + "_" + std::to_string(f) + ".txt");
      const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
      ASSERT_GE(fd, 0);
      ::close(fd);
    }
  }
  Build();
  std::vector<std::string> all;
  for (const auto& entry : fs::recursive_directory_iterator(m_Dir))
    if (!entry.is_symlink()) all.push_back(fs::relative(entry.path(), m_Dir).string());
  for (const std::string query : {"f3", "d3/1", "f3_", "txt", "big/d"}) {
    // Every name scored on its own, ranked best first, shorter and then
    // lower paths on ties.
    const qel_CEditorFuzzy fuzzy(query);
    std::vector<std::pair<int, std::string>> scored;
    for (const auto& path : all) {
      const int score = fuzzy.Score(path);
      if (score >= 0) scored.emplace_back(score, path);
    }
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
      if (a.first != b.first) return a.first > b.first;
      if (a.second.size() != b.second.size()) return a.second.size() < b.second.size();
      return a.second < b.second;
    });
    const std::vector<qel_CEditorIndex::Match> found = m_Index.Find(query, 50);
    ASSERT_EQ(found.size(), std::min<size_t>(50, scored.size())) << query;
    for (size_t i = 0; i < found.size(); ++i) {
      // Equal scores and lengths may be cut differently at the limit
      // (entries order them there), but every score and length matches.
      EXPECT_EQ(found[i].score, scored[i].first) << query << " #" << i;
      EXPECT_EQ(found[i].path.size(), scored[i].second.size()) << query << " #" << i;
      EXPECT_EQ(fuzzy.Score(found[i].path), found[i].score) << found[i].path;
    }
  }
}

}  // namespace
