// Internal to qelcore_sys (not installed): the one place that chooses the
// converter's kernels.
//
// The kernels are chosen on the first conversion from what the CPU offers
// (the widest instruction set this build has a kernel for, scalar in the
// portable build) and kept for the life of the process. A vector kernel is
// only ever handed out after the CPU was checked for its instruction set.
//
// qel_SysUnicodeUsePath is for tests: it makes every later conversion run
// the given path, so that each path can be tested on one machine. It is not
// meant to be called while another thread converts.
#ifndef QEL_SYS_SYS_UNICODE_DISPATCH_H
#define QEL_SYS_SYS_UNICODE_DISPATCH_H

#include <atomic>

#include "sys/sys_unicode_impl.h"

enum class qel_ESysUnicodePath { Scalar, Sse2, Avx2, Avx512 };

// Lower-case name of a path ("scalar", "sse2", "avx2", "avx512").
const char* qel_SysUnicodePathName(qel_ESysUnicodePath path);

// True when this build has the path's kernels and this CPU can run them.
bool qel_SysUnicodePathAvailable(qel_ESysUnicodePath path);

// Runs `path` from now on; false, and nothing changed, when it is not
// available.
bool qel_SysUnicodeUsePath(qel_ESysUnicodePath path);

// The path conversions run now (chosen on first use unless one was set).
qel_ESysUnicodePath qel_SysUnicodeActivePath();

namespace qel_sys_unicode {

// The kernels each conversion calls, read with one relaxed load: until a
// path is chosen they are first-use kernels that choose it and then run it,
// so a conversion makes no check of its own. The kernels are constant data,
// so a relaxed load sees a complete one.
extern std::atomic<const Utf8To16*> g_SysUnicodeUtf8To16;
extern std::atomic<const Utf16To8*> g_SysUnicodeUtf16To8;

// The kernels of the active path.
inline const Utf8To16& ActiveUtf8To16() {
  return *g_SysUnicodeUtf8To16.load(std::memory_order_relaxed);
}
inline const Utf16To8& ActiveUtf16To8() {
  return *g_SysUnicodeUtf16To8.load(std::memory_order_relaxed);
}

}  // namespace qel_sys_unicode

#endif
