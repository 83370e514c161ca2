// Debug assertions of the engine.
//
// The engine's headers report a programming error by calling the hook
// variable qel_SysAssertFunc with the source file and line of the check and
// an optional message (null when there is none). Checks are compiled in debug
// builds only (NDEBUG undefined). The default hook writes one line to stderr
// and aborts; a test may install a hook that records the call and returns, in
// which case the checking code goes on with its documented fallback.
#ifndef QEL_SYS_SYS_ASSERT_H
#define QEL_SYS_SYS_ASSERT_H

#include "sys/sys_api.h"

extern "C" {

// An assertion hook: the file and line of the failed check and its message
// (null when there is none).
typedef void (*qel_SysAssertFuncType)(const char* file, int line,
                                      const char* text);

// The hook called on a failed check; qel_SysAssertDefault until replaced.
QEL_SYS_API extern qel_SysAssertFuncType qel_SysAssertFunc;

// The default hook: "qelcore assertion failed: FILE:LINE: TEXT", then abort().
QEL_SYS_API void qel_SysAssertDefault(const char* file, int line,
                                      const char* text);

}

#endif
