// qel_CEditorFuzzy: scores a project path against what the user typed.
//
// A path matches when the query's characters appear in it in order
// (ASCII letters compared without case; other bytes, those of names that
// are not UTF-8 included, compared as they are; spaces in the query are
// ignored). The score is the best placement of the query's characters:
// each one scores, more at a word start (the path's start, after '/', '_',
// '-', '.', a space or another punctuation byte, or an upper-case letter
// after a lower-case one) and more in the name than in its folders;
// characters that follow each other in the path score more again; a gap
// between placed characters costs by its length. Callers rank equal scores
// by shorter path first.
//
// Threading: an object may be used by one thread at a time (it keeps its
// work rows between calls).
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_FUZZY_H
#define QEL_EXAMPLES_EDITOR_EDITOR_FUZZY_H

#include <cstddef>
#include <string>
#include <vector>

class qel_CEditorFuzzy {
 public:
  // Queries longer than this are cut to it: no path placement differs
  // beyond it in practice, and the work stays bounded.
  static const size_t kMaxQuery = 64;

  explicit qel_CEditorFuzzy(const std::string& query);
  // Whether nothing is left to match (an empty or all-spaces query).
  bool Empty() const { return m_Query.empty(); }
  // The score of the path of `len` bytes at `path` whose name begins at
  // byte `nameStart`; -1 when the query does not match it. Scores of
  // matches are at least 1.
  int Score(const char* path, size_t len, size_t nameStart) const;
  int Score(const std::string& path) const;
  // How many of the query's characters are matched, in order, once the
  // `len` bytes at `bytes` follow the first `from` of them: a path can
  // match only when its folders and then its name take all (Length()).
  size_t Consume(const char* bytes, size_t len, size_t from) const;
  size_t Length() const { return m_Query.size(); }
  // The query as matched: lower-cased, without spaces, cut to kMaxQuery.
  // A path that matches a query matches every query this text begins.
  const std::string& Text() const { return m_Query; }

 private:
  std::string m_Query;  // lower-cased, without spaces
  mutable std::vector<int> m_Prev;
  mutable std::vector<int> m_Cur;
  mutable std::vector<int> m_Bonus;
};

#endif
