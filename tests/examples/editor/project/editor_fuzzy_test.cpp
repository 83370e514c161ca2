// The Quick open matcher: which paths match what is typed, and which of
// two matching paths ranks first.
#include <gtest/gtest.h>

#include <string>

#include "project/editor_fuzzy.h"

namespace {

TEST(EditorFuzzy, MatchesTheQueryCharactersInOrderWithoutCase) {
  const struct {
    const char* query;
    const char* path;
    bool match;
  } cases[] = {
      {"abc", "abc", true},
      {"abc", "a/b/c", true},
      {"ABC", "x/aBc.txt", true},
      {"readme", "docs/README.md", true},
      {"ba", "ab.txt", false},           // out of order
      {"abcd", "abc", false},            // longer than the path
      {"foo bar", "src/foobar.c", true},  // spaces are ignored
      {"a/b", "a/b.txt", true},           // separators are characters too
      {"a/b", "ab.txt", false},
      {"\xff", "bin/\xff\xfe.dat", true},   // bytes that are not UTF-8
      {"\xc3\xa9", "caf\xc3\xa9.txt", true},
      {"\xc3\x89", "caf\xc3\xa9.txt", false},  // no case beyond ASCII
      {"zz", "z", false},
      {"_", "a_b", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qel_CEditorFuzzy(c.query).Score(c.path) > 0, c.match)
        << "'" << c.query << "' in '" << c.path << "'";
}

TEST(EditorFuzzy, AnEmptyQueryMatchesNothing) {
  for (const char* query : {"", " ", "   "}) {
    const qel_CEditorFuzzy fuzzy(query);
    EXPECT_TRUE(fuzzy.Empty()) << "'" << query << "'";
    EXPECT_EQ(fuzzy.Score("a.txt"), -1);
  }
  EXPECT_FALSE(qel_CEditorFuzzy("a").Empty());
}

TEST(EditorFuzzy, RanksContiguousWordStartAndNameMatchesFirst) {
  const struct {
    const char* why;
    const char* query;
    const char* better;
    const char* worse;
  } cases[] = {
      {"a contiguous run", "abc", "x/abc.txt", "x/axbxc.txt"},
      {"a contiguous run over word starts", "abc", "x/abc.txt", "x/a_b_c.txt"},
      {"after '_'", "fb", "src/foo_bar.c", "src/xfoobar.c"},
      {"after '-'", "fb", "src/foo-bar.c", "src/xfoobar.c"},
      {"after '.'", "fb", "src/foo.bar", "src/xfoobar"},
      {"after a space", "fb", "src/foo bar.c", "src/xfoobar.c"},
      {"camelCase", "fb", "src/FooBar.h", "src/Foobar.h"},
      {"the name's start", "map", "maps/x/map.json", "x/maps/amap.json"},
      {"in the name, not a folder", "main", "src/main.cpp", "main/x.txt"},
      {"the name over a deep folder", "core", "a/core.h", "core/b/c/d.h"},
      {"whole name over scattered letters", "editor", "x/editor.cpp",
       "e/d/i/t/o/r.txt"},
      {"word starts across the path", "ec", "editor/core.cpp", "x/xexc.cpp"},
      {"the query's case is not asked for", "Fb", "foo_bar.c", "xfoobar.c"},
  };
  for (const auto& c : cases) {
    const qel_CEditorFuzzy fuzzy(c.query);
    const int better = fuzzy.Score(c.better);
    const int worse = fuzzy.Score(c.worse);
    EXPECT_GT(worse, 0) << c.why << ": '" << c.worse << "' matches";
    EXPECT_GT(better, worse) << c.why << ": '" << c.query << "' in '" << c.better
                             << "' over '" << c.worse << "'";
  }
}

TEST(EditorFuzzy, TheSamePlacementScoresTheSameWhateverTheFolderLength) {
  // Ties are broken by the caller (shorter path first): the score itself
  // does not change with the folders' length.
  const qel_CEditorFuzzy fuzzy("ab");
  EXPECT_EQ(fuzzy.Score("x/ab.txt"), fuzzy.Score("xxxxxxxx/ab.txt"));
}

TEST(EditorFuzzy, LongQueriesAndPathsStayDefined) {
  const std::string path = std::string(4000, 'a') + "/" + std::string(255, 'b');
  EXPECT_GT(qel_CEditorFuzzy(std::string(200, 'a')).Score(path), 0);
  EXPECT_GT(qel_CEditorFuzzy("ab").Score(path), 0);
  EXPECT_EQ(qel_CEditorFuzzy(std::string(300, 'c')).Score(path), -1);
}

}  // namespace
