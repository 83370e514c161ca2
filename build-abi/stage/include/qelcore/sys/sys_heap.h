// The engine's heap hooks.
//
// Every heap block of the engine's interface libraries goes through these four
// variables. Callers read a variable anew at each call, so replacing a hook
// takes effect at the next allocation. A block goes back to the release hook
// that matches the hook that gave it:
//
//   qel_SysNewFunc          -> qel_SysDeleteFunc        (single objects)
//   qel_SysNewArrayInfoFunc -> qel_SysDeleteArrayFunc   (arrays)
//
// The allocation hooks answer null when no memory can be had and should not
// throw. One that throws anyway: a plain `new` of an engine class passes the
// exception on, `new (std::nothrow)` answers null, and the tree binding's
// item data, whose allocation is noexcept, ends the process. The release
// hooks accept null and ignore it. The defaults use the C
// heap; replacing a hook while blocks of the old one are still live is the
// replacer's business (keep the old release hook able to take them back).
// Blocks are aligned for any fundamental type (alignof(std::max_align_t)).
// Hooks are called from whatever thread allocates; they lock what they need.
// The variables themselves are not synchronised: replace a hook only while
// no other thread uses the engine (at start-up, say, or in a test before it
// starts threads).
#ifndef QEL_SYS_SYS_HEAP_H
#define QEL_SYS_SYS_HEAP_H

#include "sys/sys_api.h"

extern "C" {

// A single-object allocation hook: `size` bytes or more, or null.
typedef void* (*qel_SysNewFuncType)(unsigned int size);
// A single-object release hook; null is ignored.
typedef void (*qel_SysDeleteFuncType)(void* block);
// An array allocation hook, told the source location of the request.
typedef void* (*qel_SysNewArrayInfoFuncType)(unsigned int size,
                                             const char* file, int line);
// An array release hook; null is ignored.
typedef void (*qel_SysDeleteArrayFuncType)(void* block);

// Single-object allocation: a block of at least `size` bytes, or null.
QEL_SYS_API extern qel_SysNewFuncType qel_SysNewFunc;
// Takes back a block of qel_SysNewFunc; null is ignored.
QEL_SYS_API extern qel_SysDeleteFuncType qel_SysDeleteFunc;
// Array allocation with the source location of the request, or null.
QEL_SYS_API extern qel_SysNewArrayInfoFuncType qel_SysNewArrayInfoFunc;
// Takes back a block of qel_SysNewArrayInfoFunc; null is ignored.
QEL_SYS_API extern qel_SysDeleteArrayFuncType qel_SysDeleteArrayFunc;

// The default hooks, for code that replaces a hook and restores it later.
// A zero-byte request gives a distinct, non-null block.
QEL_SYS_API void* qel_SysNewDefault(unsigned int size);
// Frees a block of qel_SysNewDefault through the C heap; null is ignored.
QEL_SYS_API void qel_SysDeleteDefault(void* block);
// Like qel_SysNewDefault; the source location is not used.
QEL_SYS_API void* qel_SysNewArrayInfoDefault(unsigned int size,
                                             const char* file, int line);
// Frees a block of qel_SysNewArrayInfoDefault; null is ignored.
QEL_SYS_API void qel_SysDeleteArrayDefault(void* block);

}

#endif
