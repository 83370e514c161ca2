// qel_CEditorTextMatch: finds a text in UTF-8 bytes, the way the text
// views search (the control's text and the rows of a very long line alike).
//
// Without match case, letters compare by their Unicode lower case (simple
// case mapping: "É" finds "é", a match may differ from the text in
// length). Whole word: the match neither starts nor ends inside a word,
// words being letters, digits, "_" and every character beyond ASCII (as
// the styled text control counts them). Bytes that are not UTF-8 match
// only themselves. A match starts at a character, never inside one.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_TEXT_MATCH_H
#define QEL_EXAMPLES_EDITOR_EDITOR_TEXT_MATCH_H

#include <cstddef>
#include <string>
#include <vector>

class qel_CEditorTextMatch {
 public:
  // `what`: UTF-8 bytes to find (empty finds nothing).
  qel_CEditorTextMatch(const std::string& what, bool matchCase, bool wholeWord);

  // The first match starting in [from, to) when `from` <= `to`, else the
  // last one starting in [to, from) that ends at `from` at the latest;
  // false when there is none. `start` and `end` receive its bytes.
  bool Search(const unsigned char* data, size_t size, size_t from, size_t to, size_t& start,
              size_t& end) const;

 private:
  // The end of a match starting at `at`, or `size` + 1 when none starts
  // there.
  size_t MatchAt(const unsigned char* data, size_t size, size_t at) const;
  bool Bounded(const unsigned char* data, size_t size, size_t start, size_t end) const;

  std::string m_What;
  std::vector<char32_t> m_Folded;  // without match case: what, folded
  bool m_MatchCase;
  bool m_WholeWord;
};

#endif
