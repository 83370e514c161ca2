// UTF-8 <-> UTF-16 conversion (contract in sys/sys_unicode.h): the argument
// and size rules of both entry points; and the wide side's entry points
// (sys_unicode_wide.h, sys_unicode_narrow.h). The conversion itself is done
// by the kernels of the active path (sys_unicode_dispatch.h), one per
// direction and instruction set, all with identical results.
#include "sys/sys_unicode.h"

#include <climits>
#include <cstddef>
#include <cstdint>

#include "sys/unicode/sys_unicode_dispatch.h"
#include "sys/unicode/sys_unicode_narrow.h"
#include "sys/unicode/sys_unicode_wide.h"

namespace {

using qel_sys_unicode::Byte;
using std::size_t;
using std::uint64_t;

// Largest result a call may return; leaves room for a terminator (count + 1).
constexpr uint64_t kMaxResult = static_cast<uint64_t>(INT_MAX) - 1u;

// Shared argument rules. False when the call must return 0 without reading
// or writing anything: bad arguments, or an empty source.
inline bool ArgsUsable(int dstCount, const void* dst, int srcCount,
                       const void* src) {
  if (dstCount < 0 || srcCount <= 0) return false;
  if (src == nullptr) return false;
  if (dstCount > 0 && dst == nullptr) return false;
  return true;
}

// A call whose result could pass kMaxResult (a source of INT_MAX bytes,
// or of units that may encode to more bytes): a count above kMaxResult gives
// 0, and so does a fill that could pass it, refused before writing.
template <class Kernel, class Src, class Dst>
__attribute__((noinline)) int CheckedCall(const Kernel& kernel, int dstCount, Dst* dst,
                                          const Src* s, size_t n) {
  if (dst == nullptr) {
    const uint64_t total = kernel.count(s, n);
    return total > kMaxResult ? 0 : static_cast<int>(total);
  }
  if (static_cast<size_t>(dstCount) > kMaxResult && kernel.count(s, n) > kMaxResult) return 0;
  return static_cast<int>(kernel.fill(s, n, dst, static_cast<size_t>(dstCount)));
}

}  // namespace

extern "C" {

QEL_SYS_API int qel_SysUnicodeArray16uOfChar(int dstCount, unsigned short* dst,
                                             int srcCount, const char* src) {
  if (!ArgsUsable(dstCount, dst, srcCount, src)) return 0;
  const qel_sys_unicode::Utf8To16& kernel = qel_sys_unicode::ActiveUtf8To16();
  const Byte* s = reinterpret_cast<const Byte*>(src);
  const size_t n = static_cast<size_t>(srcCount);
  // Each byte yields at most one unit, so only a source of INT_MAX bytes can
  // give more than kMaxResult; every other call is the kernel's call alone.
  if (n > kMaxResult) return CheckedCall(kernel, dstCount, dst, s, n);
  if (dst == nullptr) return static_cast<int>(kernel.count(s, n));  // count call
  return static_cast<int>(kernel.fill(s, n, dst, static_cast<size_t>(dstCount)));
}

QEL_SYS_API int qel_SysUnicodeArrayCharOf16u(int dstCount, char* dst,
                                             int srcCount,
                                             const unsigned short* src) {
  if (!ArgsUsable(dstCount, dst, srcCount, src)) return 0;
  const qel_sys_unicode::Utf16To8& kernel = qel_sys_unicode::ActiveUtf16To8();
  const size_t n = static_cast<size_t>(srcCount);
  Byte* d = reinterpret_cast<Byte*>(dst);
  // Each unit yields at most three bytes.
  if (static_cast<uint64_t>(n) * 3u > kMaxResult) return CheckedCall(kernel, dstCount, d, src, n);
  if (dst == nullptr) return static_cast<int>(kernel.count(src, n));  // count call
  return static_cast<int>(kernel.fill(src, n, d, static_cast<size_t>(dstCount)));
}

}  // extern "C"

extern "C" {

QEL_SYS_API size_t qel_SysUnicodeWidenUnits(const unsigned short* units, size_t n,
                                            wchar_t* out) {
  return qel_sys_unicode::ActiveWide().widen(units, n, out);
}

QEL_SYS_API size_t qel_SysUnicodeUnitsOfWide(const wchar_t* wide, size_t n) {
  return qel_sys_unicode::ActiveNarrow().unitsOfWide(wide, n);
}

QEL_SYS_API size_t qel_SysUnicodeNarrowWide(const wchar_t* wide, size_t n,
                                            unsigned short* out) {
  return qel_sys_unicode::ActiveNarrow().narrow(wide, n, out);
}

QEL_SYS_API size_t qel_SysUnicodeNarrowUntilPair(const wchar_t* wide, size_t n,
                                                 unsigned short* out) {
  return qel_sys_unicode::ActiveNarrow().narrowUntilPair(wide, n, out);
}

}  // extern "C"
