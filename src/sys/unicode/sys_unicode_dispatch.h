// Internal to qelcore_sys (not installed): the one place that chooses the
// converter's kernels, for both directions and for the wide side
// (sys_unicode_wide.h).
//
// The kernels are chosen on the first conversion and kept for the life of
// the process: the widest path this build has and this CPU runs
// (sys_unicode_cpu.h), scalar in the portable build. The environment
// variable QEL_SYS_UNICODE_PATH, read at that choice, may name a narrower
// path ("scalar", "sse2", "avx2", "avx512"), so that one machine can measure
// and test each of its paths through the shipped library; a name the CPU
// cannot run, or no name, leaves the widest.
//
// qel_SysUnicodeUsePath is for tests: it makes every later conversion run
// the given path. It is not meant to be called while another thread
// converts.
#ifndef QEL_SYS_UNICODE_SYS_UNICODE_DISPATCH_H
#define QEL_SYS_UNICODE_SYS_UNICODE_DISPATCH_H

#include <atomic>

#include "sys/unicode/sys_unicode_cpu.h"
#include "sys/unicode/sys_unicode_impl.h"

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
extern std::atomic<const Wide*> g_SysUnicodeWide;
extern std::atomic<const Narrow*> g_SysUnicodeNarrow;

// The kernels of the active path.
inline const Utf8To16& ActiveUtf8To16() {
  return *g_SysUnicodeUtf8To16.load(std::memory_order_relaxed);
}
inline const Utf16To8& ActiveUtf16To8() {
  return *g_SysUnicodeUtf16To8.load(std::memory_order_relaxed);
}
inline const Wide& ActiveWide() { return *g_SysUnicodeWide.load(std::memory_order_relaxed); }
inline const Narrow& ActiveNarrow() {
  return *g_SysUnicodeNarrow.load(std::memory_order_relaxed);
}

}  // namespace qel_sys_unicode

#endif
