// Heap routing of engine objects and blocks through the engine's hooks.
//
// Watchable and component objects and owning-array blocks stay off the C++
// global heap (plain values, strings, chunks, containers do not): each block
// comes from and goes back to the hooks of sys/sys_heap.h. This header offers:
//
// 1. qel_UtilHeapArrayNew / qel_UtilHeapArrayDelete: the array block of the
//    owning array (util_ownarray.h). The request carries this header's file
//    name and the line of the call, so a leak report of the array hook points
//    here.
//
// 2. QEL_UTIL_HEAP_OPERATORS: class-scope allocation and deallocation
//    functions that send a class's objects to the hooks. A class that
//    declares them (directly or through a base) is allocated from
//    qel_SysNewFunc by a new-expression and released through
//    qel_SysDeleteFunc by its deleting destructor, wherever the new or the
//    delete is written. The array forms use the array hooks. Nothing outside
//    such classes is touched: the process's global operator new stays the C++
//    runtime's.
//
// The allocation functions are non-throwing: when a hook answers null, the
// new-expression yields null and constructs nothing. Code that creates such
// objects must test the result. The nothrow forms and the single-object
// placement form are declared too (a class-scope new hides every global form).
//
// Sizes above what the hooks can express (UINT_MAX bytes) are refused with
// null before a hook is called.
// Threading: the functions add no state; the hooks lock what they need.
#ifndef QEL_UTIL_BASE_UTIL_ALLOCATOR_H
#define QEL_UTIL_BASE_UTIL_ALLOCATOR_H

#include <climits>
#include <cstddef>
#include <new>

#include "sys/sys_heap.h"

// Object allocation through qel_SysNewFunc; null when the hook gives none or
// the size does not fit the hook's parameter.
inline void* qel_UtilHeapNew(std::size_t size) noexcept {
  if (size > UINT_MAX) return nullptr;
  return qel_SysNewFunc(static_cast<unsigned int>(size));
}

// Returns an object block of qel_UtilHeapNew; null is passed on as well.
inline void qel_UtilHeapDelete(void* block) noexcept {
  qel_SysDeleteFunc(block);
}

// Returns an array block of qel_UtilHeapArrayNew. Null is passed on as well:
// the array hook is told about every release, empty ones included.
inline void qel_UtilHeapArrayDelete(void* block) noexcept {
  qel_SysDeleteArrayFunc(block);
}

// Declares the class-scope allocation functions described above. Use it once,
// in the public part of the root class of a hierarchy; a virtual base shared
// by several interfaces is the right place, so that a class deriving from two
// of them finds one set of functions and no ambiguity.
#define QEL_UTIL_HEAP_OPERATORS                                               \
  static void* operator new(std::size_t size) noexcept {                      \
    return qel_UtilHeapNew(size);                                             \
  }                                                                           \
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept \
  {                                                                           \
    return qel_UtilHeapNew(size);                                             \
  }                                                                           \
  static void* operator new(std::size_t, void* where) noexcept {              \
    return where;                                                             \
  }                                                                           \
  static void operator delete(void* block) noexcept {                         \
    qel_UtilHeapDelete(block);                                                \
  }                                                                           \
  static void operator delete(void* block, const std::nothrow_t&) noexcept {  \
    qel_UtilHeapDelete(block);                                                \
  }                                                                           \
  static void operator delete(void*, void*) noexcept {}                       \
  static void* operator new[](std::size_t size) noexcept {                    \
    return qel_UtilHeapArrayNew(size);                                        \
  }                                                                           \
  static void* operator new[](std::size_t size,                               \
                              const std::nothrow_t&) noexcept {               \
    return qel_UtilHeapArrayNew(size);                                        \
  }                                                                           \
  static void operator delete[](void* block) noexcept {                       \
    qel_UtilHeapArrayDelete(block);                                           \
  }                                                                           \
  static void operator delete[](void* block, const std::nothrow_t&) noexcept {\
    qel_UtilHeapArrayDelete(block);                                           \
  }

// Array request to qel_SysNewArrayInfoFunc (this header's name and line 97, for
// leak reports); null when no block can be had. A hook's exception passes on.
inline void* qel_UtilHeapArrayNew(std::size_t size) {
  if (size > UINT_MAX) return nullptr;
  const unsigned int bytes = static_cast<unsigned int>(size);
  return qel_SysNewArrayInfoFunc(bytes, __FILE__, __LINE__);
  static_assert(__LINE__ == 98, "the array request must stay on line 97");
}

#endif
