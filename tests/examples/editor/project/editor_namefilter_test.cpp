// The tree filter's matching rule, and the index's Filter on a real folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "project/editor_index.h"
#include "project/editor_namefilter.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

TEST(EditorNameFilter, MatchesAsAnExplorerFilterDoes) {
  const struct {
    const char* filter;
    const char* text;
    bool match;
  } cases[] = {
      {"play", "Player.png", true},          // case does not matter
      {"PLAY", "player.png", true},
      {"ayer", "player.png", true},          // anywhere in the name
      {"plr", "player.png", false},          // a substring, not a fuzzy match
      {"*.png", "player.png", true},         // '*' is any run
      {"*.png", "player.pngx", true},        // and the text is not anchored
      {"pl*.png", "player.png", true},
      {"pl*.png", "plan.txt", false},
      {"er*pl", "player", false},            // the pieces in order
      {"a**b", "ab", true},
      {"  play  ", "player", true},          // spaces around are ignored
      {"a b", "a b.txt", true},              // spaces inside are not
      {"a b", "ab.txt", false},
      {"\xc3\x84", "\xc3\xa4.txt", true},     // Ä finds ä, and ä finds Ä
      {"\xc3\xa4", "\xc3\x84.txt", true},
      {"\xc3\x84", "x\xc3\x84.txt", true},
      {"\xc3\x97", "\xc3\xb7", false},         // × is no letter: not ÷
      {"\xce\xa3\xce\x9f", "\xcf\x83\xce\xbf.txt", true},   // ΣΟ, σο
      {"\xd0\x96\xd0\xa3\xd0\x9a", "\xd0\xb6\xd1\x83\xd0\xba", true},  // ЖУК, жук
      {"\xd0\x81", "\xd1\x91", true},          // Ё, ё
      {"\xc5\x81", "\xc5\x82\xc3\xb3" "d\xc5\xba", true},    // Ł, łódź
      {"\xc4\xbf", "\xc5\x80", true},          // Ŀ, ŀ: the pair crosses a lead byte
      {"\xc3\xa4", "\xc3", false},               // a lone lead byte is itself
      {"\xc3\xa4", "\xc3\xa4\xff", true},
      {"\xff", "bad\xff.bin", true},         // bytes as they are
      {"ui/b", "src/ui/button.cpp", true},   // with '/': the path
      {"src/", "src/ui/button.cpp", true},
      {"/ui", "src/ui", true},
      {"ui/b", "ui_b", false},
  };
  for (const auto& c : cases) {
    const qel_CEditorNameFilter filter(c.filter);
    EXPECT_FALSE(filter.Empty()) << c.filter;
    EXPECT_EQ(filter.Matches(c.text), c.match) << c.filter << " on " << c.text;
  }
  for (const char* nothing : {"", "   ", "*", " ** "}) {
    const qel_CEditorNameFilter filter(nothing);
    EXPECT_TRUE(filter.Empty()) << "'" << nothing << "'";
    EXPECT_TRUE(filter.Matches("anything"));
  }
  EXPECT_TRUE(qel_CEditorNameFilter("a/b").ByPath());
  EXPECT_FALSE(qel_CEditorNameFilter("a.b").ByPath());
}

TEST(EditorNameFilter, APathMatchedInTwoStepsMatchesAsAWhole) {
  // Every filter on every path split after its folders' part: pieces
  // within the folders, across the last '/', within the name, repeated.
  const char* filters[] = {"ui/b",   "src/",  "/ui",   "d4/f1", "s*i/b*on", "i/bu*n.c",
                           "uu/u",   "a/a/a", "n.cpp", "/",     "src/ui/button.cpp/",
                           "*/b*t*", "\xc3\xa4/\xc3\x84", "\xc3\x84" "b/"};
  const char* paths[] = {"src/ui/button.cpp", "a/a/a/a", "uu/uu/u", "d3/d4/f1.txt", "x",
                         "SRC/UI/Button.CPP", "src/ui_b/x", "\xc3\x84/\xc3\xa4" "b/\xc3\x84"};
  for (const char* text : filters) {
    const qel_CEditorNameFilter filter(text);
    for (const std::string path : paths) {
      const bool whole = filter.Matches(path);
      for (size_t slash = path.find('/'); slash != std::string::npos;
           slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash + 1);
        const std::string name = path.substr(slash + 1);
        const auto start = filter.Prefix(folder.data(), folder.size());
        EXPECT_EQ(filter.Rest(start, folder.data(), folder.size(), name.data(), name.size()),
                  whole)
            << text << " on " << folder << " + " << name;
      }
    }
  }
}

// A scratch project:
//   hit.txt  a/hit.txt  a/b/hit.txt  a/b/c/hit.txt  a/miss.txt
//   hitdir/  link_hit -> a
class EditorIndexFilter : public testing::Test {
 protected:
  void SetUp() override {
    m_Dir = qel_TestMakeScratch("qel_editor_namefilter_");
    ASSERT_FALSE(m_Dir.empty());
    fs::create_directories(m_Dir / "a" / "b" / "c");
    fs::create_directories(m_Dir / "hitdir");
    for (const char* file : {"hit.txt", "a/hit.txt", "a/b/hit.txt", "a/b/c/hit.txt", "a/miss.txt"})
      qel_TestWriteAll(m_Dir / file, "");
    fs::create_directory_symlink("a", m_Dir / "link_hit");
    m_Fd = ::open(m_Dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(m_Fd, 0);
    ASSERT_TRUE(m_Index.Start(m_Fd));
    ASSERT_TRUE(m_Index.WaitBuilt(60000));
  }
  void TearDown() override {
    m_Index.Stop();
    if (m_Fd >= 0) ::close(m_Fd);
    std::error_code error;
    fs::remove_all(m_Dir, error);
  }

  std::vector<std::string> Paths(const qel_CEditorIndex::Filtered& found) {
    std::vector<std::string> paths;
    for (const auto& shown : found.shown) paths.push_back(shown.path);
    return paths;
  }

  fs::path m_Dir;
  int m_Fd = -1;
  qel_CEditorIndex m_Index;
};

TEST_F(EditorIndexFilter, KeepsTheShallowestWithinTheLimitSortedAndCountsAll) {
  const qel_CEditorIndex::Filtered all = m_Index.Filter(qel_CEditorNameFilter("HIT"), 100);
  EXPECT_EQ(all.total, 6u);
  EXPECT_EQ(Paths(all), (std::vector<std::string>{"a/b/c/hit.txt", "a/b/hit.txt", "a/hit.txt",
                                                  "hit.txt", "hitdir", "link_hit"}));
  for (const auto& shown : all.shown) {
    EXPECT_EQ(shown.folder, shown.path == "hitdir") << shown.path;
    EXPECT_EQ(shown.link, shown.path == "link_hit") << shown.path;
  }
  // Within a limit: the shallowest, still sorted by path; the total is
  // every match.
  const qel_CEditorIndex::Filtered four = m_Index.Filter(qel_CEditorNameFilter("hit"), 4);
  EXPECT_EQ(four.total, 6u);
  EXPECT_EQ(Paths(four),
            (std::vector<std::string>{"a/hit.txt", "hit.txt", "hitdir", "link_hit"}));
  EXPECT_TRUE(m_Index.Filter(qel_CEditorNameFilter("hit"), 0).shown.empty());
  EXPECT_EQ(m_Index.Filter(qel_CEditorNameFilter("hit"), 0).total, 6u);
  EXPECT_EQ(m_Index.Filter(qel_CEditorNameFilter(""), 100).total, 0u);
  // By path.
  EXPECT_EQ(Paths(m_Index.Filter(qel_CEditorNameFilter("b/c/"), 100)),
            (std::vector<std::string>{"a/b/c/hit.txt"}));
}

TEST_F(EditorIndexFilter, GoneEntriesAreNotMatched) {
  // The folder "a/b" is gone with what it held.
  m_Index.SyncFolder("a", {{"hit.txt", false}, {"miss.txt", false}});
  EXPECT_EQ(Paths(m_Index.Filter(qel_CEditorNameFilter("hit.txt"), 100)),
            (std::vector<std::string>{"a/hit.txt", "hit.txt"}));
}

}  // namespace
