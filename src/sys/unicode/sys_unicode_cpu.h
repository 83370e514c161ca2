// Internal to qelcore_sys (not installed): the one table of the CPU features
// each path of the converter needs.
//
// A path's kernels are compiled for exactly the features of its row (the
// per-file flags of sys_unicode.cmake name the same ones), so a path may run
// only on a CPU that has every one of them. The CPU is read once.
#ifndef QEL_SYS_UNICODE_SYS_UNICODE_CPU_H
#define QEL_SYS_UNICODE_SYS_UNICODE_CPU_H

enum class qel_ESysUnicodePath { Scalar, Sse2, Avx2, Avx512 };

// True when this CPU has every feature the path's kernels were compiled
// for. Scalar always; on a build for another processor than x86-64, only
// Scalar.
bool qel_SysUnicodeCpuRuns(qel_ESysUnicodePath path);

#endif
