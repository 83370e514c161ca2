// Internal to qelcore_sys (not installed): what the wide side's kernels
// share, one character at a time (sys_unicode_wide.h has their contract).
// Internal linkage, as the helpers of sys_unicode_impl.h.
#ifndef QEL_SYS_UNICODE_SYS_UNICODE_WIDE_IMPL_H
#define QEL_SYS_UNICODE_SYS_UNICODE_WIDE_IMPL_H

#include "sys/unicode/sys_unicode_impl.h"

namespace qel_sys_unicode {
namespace {

inline bool IsHighSurrogate(uint32_t u) { return (u & 0xFC00u) == 0xD800u; }

// Widens the character at units[0] (`avail` units readable) into *out:
// a surrogate pair becomes one character, a lone surrogate U+FFFD. Returns
// the units consumed (1 or 2).
inline size_t WidenOne(const Unit* units, size_t avail, wchar_t* out) {
  const uint32_t u = units[0];
  if (!IsSurrogate(u)) {
    *out = static_cast<wchar_t>(u);
    return 1;
  }
  if (IsHighSurrogate(u) && avail >= 2 && IsLowSurrogate(units[1])) {
    *out = static_cast<wchar_t>(0x10000u + ((u - 0xD800u) << 10) + (units[1] - 0xDC00u));
    return 2;
  }
  *out = static_cast<wchar_t>(kReplacement);
  return 1;
}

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

}  // namespace
}  // namespace qel_sys_unicode

#endif
