// Whether bytes are UTF-8 text that the toolkit's text views hold as they
// are: well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF) without a zero byte.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_TEXT_H
#define QEL_EXAMPLES_EDITOR_EDITOR_TEXT_H

#include <cstddef>

// `cut`: the bytes are the head of longer ones, so a sequence that the
// end cuts short counts as text. The answer is the offset of the first
// byte that is not text, or `size` when all are.
size_t qel_EditorTextPrefix(const unsigned char* data, size_t size, bool cut);

inline bool qel_EditorIsText(const unsigned char* data, size_t size, bool cut) {
  return qel_EditorTextPrefix(data, size, cut) == size;
}

#endif
