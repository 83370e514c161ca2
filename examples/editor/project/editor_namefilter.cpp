#include "project/editor_namefilter.h"

#include <algorithm>

namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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
