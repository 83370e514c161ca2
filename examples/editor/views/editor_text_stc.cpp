#include "editor_text_stc.h"

#include <wx/stc/stc.h>

#include <algorithm>

int qel_EditorStcLexerOf(const std::string& path) {
  const auto ends = [&path](const char* ext) {
    const std::string e = ext;
    return path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
  };
  if (ends(".json")) return wxSTC_LEX_JSON;
  if (ends(".xml")) return wxSTC_LEX_XML;
  if (ends(".ini") || ends(".cfg")) return wxSTC_LEX_PROPERTIES;
  if (ends(".md")) return wxSTC_LEX_MARKDOWN;
  return wxSTC_LEX_NULL;
}

bool qel_EditorStcShowChange(wxStyledTextCtrl* text, const unsigned char* data, size_t size) {
  const size_t len = static_cast<size_t>(text->GetLength());
  const auto* shown = reinterpret_cast<const unsigned char*>(text->GetCharacterPointer());
  const size_t shorter = std::min(len, size);
  size_t prefix = 0;
  while (prefix < shorter && shown[prefix] == data[prefix]) ++prefix;
  size_t suffix = 0;
  while (suffix < shorter - prefix && shown[len - 1 - suffix] == data[size - 1 - suffix])
    ++suffix;
  if (prefix == len && len == size) return false;
  // Whole characters: the cut moves back to the start of a sequence.
  while (prefix > 0 && (data[prefix] & 0xC0) == 0x80) --prefix;
  while (suffix > 0 && (data[size - suffix] & 0xC0) == 0x80) --suffix;
  const bool readOnly = text->GetReadOnly();
  text->SetReadOnly(false);
  text->SetTargetRange(static_cast<int>(prefix), static_cast<int>(len - suffix));
  text->ReplaceTargetRaw(reinterpret_cast<const char*>(data + prefix),
                         static_cast<int>(size - suffix - prefix));
  text->GotoPos(static_cast<int>(size - suffix));
  text->SetReadOnly(readOnly);
  return true;
}
