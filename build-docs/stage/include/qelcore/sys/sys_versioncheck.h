// The engine build check.
//
// Every library built against the engine calls qel_SysVersionCheckWith once
// when it is loaded, with the file name of its check unit and the build
// signature it was made for. The engine records every call and compares the
// signature with its own; on a mismatch (a null signature included) it calls
// qel_SysVersionMismatchFunc, whose default writes one line to stderr and
// aborts, so a library built for another engine never runs. The record is
// guarded by a lock; it lives until the process ends and is never shrunk.
#ifndef QEL_SYS_SYS_VERSIONCHECK_H
#define QEL_SYS_SYS_VERSIONCHECK_H

#include "sys/sys_api.h"

// The engine build signature these headers were made for: whatever is
// compiled with them (the engine's libraries, a module) reports it. A build
// for another engine configuration defines it on the compiler's command line.
#ifndef QEL_SYS_BUILD_SIGNATURE
#define QEL_SYS_BUILD_SIGNATURE "qelcore_c164x12u_fwin32vc7x1debug"
#endif

extern "C" {

// A mismatch hook: the file and signature of the check that failed.
typedef void (*qel_SysVersionMismatchFuncType)(const char* file,
                                               const char* signature);

// Records (file, signature) and checks the signature. Null file or signature
// are recorded as empty texts; the strings are copied.
QEL_SYS_API void qel_SysVersionCheckWith(const char* file,
                                         const char* signature);

// Number of recorded checks.
QEL_SYS_API int qel_SysVersionCheckGetCnt();
// File or signature of check `idx` (0-based, in call order); null when idx is
// out of range. The text stays valid until the process ends.
QEL_SYS_API const char* qel_SysVersionCheckGetFile(int idx);
// Signature of check `idx`, as for qel_SysVersionCheckGetFile.
QEL_SYS_API const char* qel_SysVersionCheckGetSignature(int idx);

// The engine's own build signature.
QEL_SYS_API const char* qel_SysVersionGetSignature();

// Called on a mismatch with the file and signature that did not match.
QEL_SYS_API extern qel_SysVersionMismatchFuncType qel_SysVersionMismatchFunc;
// The default: one line naming the file and both signatures on stderr,
// then abort().
QEL_SYS_API void qel_SysVersionMismatchDefault(const char* file,
                                               const char* signature);

}

#endif
