// Helpers of the views shown in the toolkit's styled text control.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_TEXT_STC_H
#define QEL_EXAMPLES_EDITOR_EDITOR_TEXT_STC_H

#include <cstddef>
#include <string>

class wxStyledTextCtrl;

// The control's colouring (lexer) for a document, by its extension.
int qel_EditorStcLexerOf(const std::string& path);

// Replaces the range of `text`'s bytes that differs from the `size` bytes
// at `data` (whole characters), read-only or not, and puts the caret after
// it: the rest of the text, and the scrolling, stay. False when nothing
// differs.
bool qel_EditorStcShowChange(wxStyledTextCtrl* text, const unsigned char* data, size_t size);

#endif
