// Internal to qelcore_sys (not installed): what the narrowing kernels share,
// one character at a time (sys_unicode_narrow.h has their contract).
// Internal linkage, as the helpers of sys_unicode_impl.h.
#ifndef QEL_SYS_UNICODE_SYS_UNICODE_NARROW_IMPL_H
#define QEL_SYS_UNICODE_SYS_UNICODE_NARROW_IMPL_H

#include "sys/unicode/sys_unicode_impl.h"

namespace qel_sys_unicode {
namespace {

// True when the character c takes two units: U+10000..U+10FFFF.
inline bool IsAstral(uint32_t c) { return c > 0xFFFFu && c <= 0x10FFFFu; }

// Writes the character c as units at out; returns how many (1 or 2): a
// character above U+FFFF as its surrogate pair, a surrogate code point or
// anything above U+10FFFF as U+FFFD.
inline size_t NarrowOne(uint32_t c, Unit* out) {
  if (c <= 0xFFFFu) {
    out[0] = static_cast<Unit>(IsSurrogate(c) ? kReplacement : c);
    return 1;
  }
  if (c <= 0x10FFFFu) {
    out[0] = static_cast<Unit>(0xD800u + ((c - 0x10000u) >> 10));
    out[1] = static_cast<Unit>(0xDC00u + ((c - 0x10000u) & 0x3FFu));
    return 2;
  }
  out[0] = static_cast<Unit>(kReplacement);
  return 1;
}

// Units that wide[0..n) becomes, one character at a time.
inline size_t UnitsOfWideTail(const wchar_t* wide, size_t n) {
  size_t units = n;
  for (size_t i = 0; i < n; ++i) units += IsAstral(static_cast<uint32_t>(wide[i])) ? 1u : 0u;
  return units;
}

// Narrows wide[i..n) one character at a time while each takes one unit, at
// out[i..]; returns the index of the first that takes two, or n.
inline size_t NarrowUntilPairTail(const wchar_t* wide, size_t i, size_t n, Unit* out) {
  for (; i < n; ++i) {
    const uint32_t c = static_cast<uint32_t>(wide[i]);
    if (IsAstral(c)) break;
    out[i] = static_cast<Unit>(c > 0xFFFFu || IsSurrogate(c) ? kReplacement : c);
  }
  return i;
}

}  // namespace
}  // namespace qel_sys_unicode

#endif
