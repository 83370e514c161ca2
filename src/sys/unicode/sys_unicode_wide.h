// Internal to the project's libraries (not installed): the widening of
// 16-bit units into a wxString's characters where wchar_t has 32 bits, for
// the string bridge of qelcore_gui_interf (sys_unicode_narrow.h is the way
// back).
//
// Each function reads exactly its n inputs and writes exactly its result,
// through the kernels of the converter's active path (sys_unicode_dispatch.h).
// No state beyond that choice; any thread.
#ifndef QEL_SYS_UNICODE_SYS_UNICODE_WIDE_H
#define QEL_SYS_UNICODE_SYS_UNICODE_WIDE_H

#include <cstddef>

#include "sys/sys_api.h"

extern "C" {

// Widens units[0..n) into out (room for n): a surrogate pair becomes one
// character, a lone surrogate U+FFFD, so that the result never holds a
// surrogate code point. Returns the characters written, at most n.
QEL_SYS_API std::size_t qel_SysUnicodeWidenUnits(const unsigned short* units, std::size_t n,
                                                 wchar_t* out);

}

#endif
