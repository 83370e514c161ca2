// Internal to the project's libraries (not installed): the narrowing of a
// wxString's characters into 16-bit units where wchar_t has 32 bits, for
// the string bridge of qelcore_gui_interf (sys_unicode_wide.h is the way
// there).
//
// Each function reads exactly its n inputs and writes exactly its result,
// through the kernels of the converter's active path (sys_unicode_dispatch.h).
// No state beyond that choice; any thread.
#ifndef QEL_SYS_UNICODE_SYS_UNICODE_NARROW_H
#define QEL_SYS_UNICODE_SYS_UNICODE_NARROW_H

#include <cstddef>

#include "sys/sys_api.h"

extern "C" {

// Units that wide[0..n) becomes: two for a character U+10000..U+10FFFF, one
// for anything else.
QEL_SYS_API std::size_t qel_SysUnicodeUnitsOfWide(const wchar_t* wide, std::size_t n);

// Writes wide[0..n) as qel_SysUnicodeUnitsOfWide(wide, n) units at out and
// returns how many: a character U+10000..U+10FFFF as its surrogate pair, a
// surrogate code point or anything above U+10FFFF as U+FFFD, anything else
// as itself.
QEL_SYS_API std::size_t qel_SysUnicodeNarrowWide(const wchar_t* wide, std::size_t n,
                                                 unsigned short* out);

// Writes the leading characters of wide[0..n) that take one unit each, as
// qel_SysUnicodeNarrowWide does, one unit per character at out (room for n),
// and returns how many: n, or the index of the first character
// U+10000..U+10FFFF (the first that becomes a surrogate pair). Writes
// nothing past that index.
QEL_SYS_API std::size_t qel_SysUnicodeNarrowUntilPair(const wchar_t* wide, std::size_t n,
                                                      unsigned short* out);

}

#endif
