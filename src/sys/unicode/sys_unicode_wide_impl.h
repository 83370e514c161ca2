// Internal to qelcore_sys (not installed): what the widening kernels share,
// one character at a time (sys_unicode_wide.h has their contract).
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

}  // namespace
}  // namespace qel_sys_unicode

#endif
