#include "project/editor_namefilter.h"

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

bool qel_CEditorNameFilter::Matches(const char* text, size_t len) const {
  if (m_Pieces.empty()) return true;
  size_t at = 0;
  for (const std::string& piece : m_Pieces) {
    const size_t n = piece.size();
    const char head = piece[0];
    bool found = false;
    // Most names hold no byte of the piece's head: one pass over them.
    for (; at + n <= len; ++at) {
      if (Fold(text[at]) != head) continue;
      size_t k = 1;
      while (k < n && Fold(text[at + k]) == piece[k]) ++k;
      if (k == n) {
        found = true;
        at += n;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}
