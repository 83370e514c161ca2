#include "project/editor_namefilter.h"

#include <algorithm>

namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The lower case of the two-byte UTF-8 letter `a` `b`, in place, for the
// upper-case letters of Latin-1, Latin Extended-A, Greek and Cyrillic
// (each lower case is two bytes too, so places in a text do not move).
void FoldPair(unsigned char& a, unsigned char& b) {
  const unsigned code = ((a & 0x1fu) << 6) | (b & 0x3fu);
  unsigned lower = code;
  if ((code >= 0xc0 && code <= 0xde && code != 0xd7) || (code >= 0x391 && code <= 0x3ab &&
                                                         code != 0x3a2))
    lower = code + 0x20;
  else if (code >= 0x410 && code <= 0x42f)
    lower = code + 0x20;
  else if (code >= 0x400 && code <= 0x40f)
    lower = code + 0x50;
  else if ((code >= 0x100 && code <= 0x137 && code != 0x130) || (code >= 0x14a && code <= 0x177))
    lower = code | 1u;  // pairs: upper even, lower odd
  else if ((code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17e))
    lower = (code & 1u) != 0 ? code + 1 : code;  // pairs: upper odd
  if (lower == code) return;
  a = static_cast<unsigned char>(0xc0 | (lower >> 6));
  b = static_cast<unsigned char>(0x80 | (lower & 0x3f));
}

// `len` bytes at `text` with the letters FoldPair knows in lower case (the
// other bytes, ill-formed ones included, as they are) into `out`.
void FoldWide(const char* text, size_t len, std::string& out) {
  out.assign(text, len);
  for (size_t i = 0; i + 1 < len; ++i) {
    auto& a = reinterpret_cast<unsigned char&>(out[i]);
    auto& b = reinterpret_cast<unsigned char&>(out[i + 1]);
    if (a < 0xc2 || a > 0xdf || (b & 0xc0) != 0x80) continue;
    FoldPair(a, b);
    ++i;
  }
}

// The caller's text folded (FoldWide), for one call at a time per thread.
thread_local std::string t_Folded;
thread_local std::string t_FoldedName;

}  // namespace

qel_CEditorNameFilter::qel_CEditorNameFilter(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  size_t last = text.find_last_not_of(' ');
  if (first == std::string::npos) return;
  const std::string trimmed = text.substr(first, last - first + 1);
  m_ByPath = trimmed.find('/') != std::string::npos;
  std::string piece;
  for (const char c : trimmed) {
    if (c == '*') {
      if (!piece.empty()) m_Pieces.push_back(piece);
      piece.clear();
      continue;
    }
    piece += Fold(c);
  }
  if (!piece.empty()) m_Pieces.push_back(piece);
  // A letter beyond ASCII: texts are folded before they are matched.
  for (std::string& each : m_Pieces) {
    std::string folded;
    FoldWide(each.data(), each.size(), folded);
    each.swap(folded);
    for (const char c : each) m_Wide = m_Wide || static_cast<unsigned char>(c) >= 0x80;
  }
}

size_t qel_CEditorNameFilter::Find(const char* text, size_t len, size_t from,
                                   size_t k) const {
  const std::string& piece = m_Pieces[k];
  const size_t n = piece.size();
  const char head = piece[0];
  // Most names hold no byte of the piece's head: one pass over them.
  for (size_t at = from; at + n <= len; ++at) {
    if (Fold(text[at]) != head) continue;
    size_t i = 1;
    while (i < n && Fold(text[at + i]) == piece[i]) ++i;
    if (i == n) return at + n;
  }
  return std::string::npos;
}

bool qel_CEditorNameFilter::Matches(const char* text, size_t len) const {
  if (m_Wide) {
    FoldWide(text, len, t_Folded);
    text = t_Folded.data();
    len = t_Folded.size();
  }
  // The first place of each piece after the one before: if the pieces are
  // there in order, they are there so.
  size_t at = 0;
  for (size_t k = 0; k < m_Pieces.size(); ++k) {
    at = Find(text, len, at, k);
    if (at == std::string::npos) return false;
  }
  return true;
}

qel_CEditorNameFilter::Start qel_CEditorNameFilter::Prefix(const char* text, size_t len) const {
  if (m_Wide) {
    FoldWide(text, len, t_Folded);
    text = t_Folded.data();
    len = t_Folded.size();
  }
  Start start;
  while (start.pieces < m_Pieces.size()) {
    const size_t end = Find(text, len, start.at, start.pieces);
    if (end == std::string::npos) break;
    start.at = end;
    ++start.pieces;
  }
  return start;
}

bool qel_CEditorNameFilter::Rest(const Start& start, const char* prefix, size_t prefixLen,
                                 const char* name, size_t len) const {
  if (start.pieces == m_Pieces.size()) return true;
  if (m_Wide) {
    FoldWide(prefix, prefixLen, t_Folded);
    FoldWide(name, len, t_FoldedName);
    prefix = t_Folded.data();
    name = t_FoldedName.data();
  }
  // The next piece is not in the prefix from `at`: its first place is in
  // the name, or begins in the prefix's last bytes and goes on at the
  // name's start (the earliest such start first).
  const std::string& piece = m_Pieces[start.pieces];
  const size_t n = piece.size();
  size_t at = std::string::npos;
  for (size_t j = std::min(n - 1, prefixLen - start.at); j >= 1 && at == std::string::npos; --j) {
    if (len < n - j || Fold(name[0]) != piece[j]) continue;
    size_t i = 0;
    while (i < j && Fold(prefix[prefixLen - j + i]) == piece[i]) ++i;
    if (i < j) continue;
    while (i < n && Fold(name[i - j]) == piece[i]) ++i;
    if (i == n) at = n - j;
  }
  if (at == std::string::npos) at = Find(name, len, 0, start.pieces);
  for (size_t k = start.pieces + 1; k < m_Pieces.size() && at != std::string::npos; ++k)
    at = Find(name, len, at, k);
  return at != std::string::npos;
}
