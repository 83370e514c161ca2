// Character conversion between engine text and 16-bit units.
//
// Engine 8-bit text is UTF-8; the 16-bit side is UTF-16. Both functions follow
// one contract, a count call followed by a fill call:
//
//   count = f(0, nullptr, n, src);          // units the n inputs convert to
//   f(count, buffer, n, src);               // writes at most `count` units
//
// Guarantees, for any input:
// - never reads past src[srcCount - 1] and never writes past dst[dstCount - 1];
// - zero bytes / zero units are converted like any other character;
// - ill-formed input is never dropped silently: an ill-formed UTF-8 sequence
//   becomes U+FFFD once per maximal subpart, a lone surrogate becomes U+FFFD;
// - the fill call writes whole characters only (a surrogate pair or a
//   multi-byte sequence is never cut by a short dstCount) and returns the
//   number of units or bytes written;
// - with srcCount == 0 the source is not read and may be null; the result is 0.
//
// Bad arguments (negative counts, a null source with srcCount > 0, a null
// destination with dstCount > 0) give 0 and write nothing. A result that would
// not fit in INT_MAX - 1 units also gives 0, so `count + 1` never overflows.
// Thread-safe: no state.
#ifndef QEL_SYS_SYS_UNICODE_H
#define QEL_SYS_SYS_UNICODE_H

#include "sys/sys_api.h"

extern "C" {

// UTF-8 -> UTF-16. Count call: dst null and dstCount 0; returns the number of
// 16-bit units. Fill call: returns the number of units written.
QEL_SYS_API int qel_SysUnicodeArray16uOfChar(int dstCount, unsigned short* dst,
                                             int srcCount, const char* src);

// UTF-16 -> UTF-8. Count call: dst null and dstCount 0; returns the number of
// bytes. Fill call: returns the number of bytes written.
QEL_SYS_API int qel_SysUnicodeArrayCharOf16u(int dstCount, char* dst,
                                             int srcCount,
                                             const unsigned short* src);

}

#endif
