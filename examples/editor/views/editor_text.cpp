/*
 * Checks UTF-8 in one forward pass: the lead byte fixes a sequence's length and the range of its
 * second byte, and the first bad sequence ends the pass with the offset of its lead.
 */
#include "editor_text.h"

size_t qel_EditorTextPrefix(const unsigned char* data, size_t size, bool cut) {
  size_t at = 0;
  while (at < size) {
    const unsigned char lead = data[at];
    if (lead == 0) return at;
    if (lead < 0x80) {
      ++at;
      continue;
    }
    size_t len = 0;
    unsigned char low = 0x80;   // the second byte's range, by lead
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      len = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      len = 3;
      if (lead == 0xE0) low = 0xA0;   // overlong
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      len = 4;
      if (lead == 0xF0) low = 0x90;   // overlong
      if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
      return at;
    }
    for (size_t i = 1; i < len; ++i) {
      // For E2 9C at the very end, cut answers size; otherwise the answer is the offset of E2.
      if (at + i >= size) return cut ? size : at;
      const unsigned char next = data[at + i];
      if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return at;
    }
    at += len;
  }
  return size;
}
