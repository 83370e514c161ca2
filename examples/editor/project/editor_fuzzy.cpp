#include "project/editor_fuzzy.h"

#include <algorithm>

namespace {

const int kNone = -(1 << 28);
const int kChar = 16;         // every placed character
const int kWordStart = 10;    // at a word start
const int kInName = 6;        // in the name, not a folder
const int kNameStart = 4;     // the name's first byte, beyond its word start
const int kConsecutive = 12;  // right after the previous placed character
const int kGapOpen = 3;       // a gap's first skipped byte
const int kGapByte = 1;       // each further skipped byte

inline unsigned char Lower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

inline bool Alnum(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c >= 0x80;
}

inline bool WordStart(const unsigned char* p, size_t j) {
  if (j == 0) return true;
  const unsigned char prev = p[j - 1];
  const unsigned char cur = p[j];
  if (!Alnum(prev)) return Alnum(cur);
  return prev >= 'a' && prev <= 'z' && cur >= 'A' && cur <= 'Z';
}

}  // namespace

qel_CEditorFuzzy::qel_CEditorFuzzy(const std::string& query) {
  for (const char c : query) {
    if (c == ' ') continue;
    if (m_Query.size() == kMaxQuery) break;
    m_Query += static_cast<char>(Lower(static_cast<unsigned char>(c)));
  }
}

int qel_CEditorFuzzy::Score(const std::string& path) const {
  const size_t slash = path.rfind('/');
  return Score(path.data(), path.size(), slash == std::string::npos ? 0 : slash + 1);
}

size_t qel_CEditorFuzzy::Consume(const char* bytes, size_t len, size_t from) const {
  const size_t m = m_Query.size();
  for (size_t j = 0; j < len && from < m; ++j)
    if (Lower(static_cast<unsigned char>(bytes[j])) == static_cast<unsigned char>(m_Query[from]))
      ++from;
  return from;
}

int qel_CEditorFuzzy::Score(const char* path, size_t len, size_t nameStart) const {
  const size_t m = m_Query.size();
  if (m == 0 || len < m) return -1;
  const auto* p = reinterpret_cast<const unsigned char*>(path);
  const auto* q = reinterpret_cast<const unsigned char*>(m_Query.data());
  // Fast refusal: the query's characters in order, placed as early as
  // they can be. `first` is the earliest place of the first character.
  size_t first = len;
  size_t k = 0;
  for (size_t j = 0; j < len && k < m; ++j) {
    if (Lower(p[j]) != q[k]) continue;
    if (k == 0) first = j;
    ++k;
  }
  if (k < m) return -1;

  if (m == 1) {
    // One character: its best place alone.
    int best = -1;
    for (size_t at = first; at < len; ++at) {
      if (Lower(p[at]) != q[0]) continue;
      int bonus = kChar;
      if (WordStart(p, at)) bonus += kWordStart;
      if (at >= nameStart) bonus += kInName;
      if (at == nameStart) bonus += kNameStart;
      best = std::max(best, bonus);
    }
    return best;
  }
  // Best placement: row i holds, for each byte j, the best score of the
  // query's first i+1 characters with the last one placed at j.
  const size_t span = len - first;
  m_Bonus.resize(span);
  for (size_t j = 0; j < span; ++j) {
    const size_t at = first + j;
    int bonus = kChar;
    if (WordStart(p, at)) bonus += kWordStart;
    if (at >= nameStart) bonus += kInName;
    if (at == nameStart) bonus += kNameStart;
    m_Bonus[j] = bonus;
  }
  m_Prev.assign(span, kNone);
  m_Cur.assign(span, kNone);
  const unsigned char* s = p + first;
  for (size_t j = 0; j < span; ++j)
    if (Lower(s[j]) == q[0]) m_Prev[j] = m_Bonus[j];
  for (size_t i = 1; i < m; ++i) {
    int run = kNone;  // best of row i-1 at j-2 or before, less its gap
    for (size_t j = 0; j < span; ++j) {
      if (j >= 2) run = std::max(run == kNone ? kNone : run - kGapByte,
                                 m_Prev[j - 2] == kNone ? kNone : m_Prev[j - 2] - kGapOpen);
      int best = kNone;
      if (j >= 1 && Lower(s[j]) == q[i]) {
        if (m_Prev[j - 1] != kNone) best = m_Prev[j - 1] + kConsecutive;
        if (run != kNone) best = std::max(best, run);
        if (best != kNone) best += m_Bonus[j];
      }
      m_Cur[j] = best;
    }
    m_Prev.swap(m_Cur);
  }
  int best = kNone;
  for (size_t j = 0; j < span; ++j) best = std::max(best, m_Prev[j]);
  if (best == kNone) return -1;
  return std::max(best, 1);
}
