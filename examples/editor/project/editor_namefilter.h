// qel_CEditorNameFilter: what the tree's filter field matches.
//
// An entry matches when its name holds the typed text (letters compared
// without case: ASCII, and the two-byte UTF-8 letters of Latin-1, Latin
// Extended-A, Greek and Cyrillic; other bytes, those of names that are not
// UTF-8 included, compared as they are). A text holding '/' is matched against
// the entry's project path instead, so "src/ui" finds what lies in such a
// folder. '*' stands for any run of bytes: "*.png" is ".png", and
// "pl*er" needs "pl" then "er" in that order. Leading and trailing spaces
// are ignored.
//
// Threading: a filter is only read after it is made; any thread may use it.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_NAMEFILTER_H
#define QEL_EXAMPLES_EDITOR_EDITOR_NAMEFILTER_H

#include <cstddef>
#include <string>
#include <vector>

class qel_CEditorNameFilter {
 public:
  explicit qel_CEditorNameFilter(const std::string& text);
  // Whether nothing is left to match (empty, spaces or stars only): the
  // filter shows the whole tree then.
  bool Empty() const { return m_Pieces.empty(); }
  // Whether the text is matched against project paths (it holds '/').
  bool ByPath() const { return m_ByPath; }
  // Whether the `len` bytes at `text` (a name, or a path when ByPath) hold
  // the pieces in order.
  bool Matches(const char* text, size_t len) const;
  bool Matches(const std::string& text) const { return Matches(text.data(), text.size()); }

  // A path matched in two steps, with the answer of Matches on the whole:
  // Prefix on the folders' part ("a/b/"), once for every entry of that
  // folder, then Rest on each name, with no copy of either.
  struct Start {
    size_t pieces = 0;  // pieces the prefix holds, in order
    size_t at = 0;      // where the next may begin
  };
  Start Prefix(const char* text, size_t len) const;
  bool Rest(const Start& start, const char* prefix, size_t prefixLen, const char* name,
            size_t len) const;

 private:
  // Where piece `k` ends in `text` at its first place from `from`; npos
  // when it is not there.
  size_t Find(const char* text, size_t len, size_t from, size_t k) const;

  std::vector<std::string> m_Pieces;  // lower-cased, in order
  bool m_ByPath = false;
  bool m_Wide = false;  // a piece holds a byte beyond ASCII
};

#endif
