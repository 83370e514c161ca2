// Heap routing of engine objects and blocks through the engine's hooks.
//
// Watchable and component objects and owning-array blocks stay off the C++
// global heap (plain values, strings, chunks, containers do not): each block
// comes from and goes back to one family of hooks of sys/sys_heap.h, objects
// to qel_SysNewFunc / qel_SysDeleteFunc, arrays to qel_SysNewArrayInfoFunc /
// qel_SysDeleteArrayFunc. The process's global operator new stays the C++
// runtime's. This header offers:
//
// 1. Block functions: qel_UtilHeapNew / qel_UtilHeapDelete (objects) and
//    qel_UtilHeapArrayNew / qel_UtilHeapArrayDelete (the owning array's
//    block, util_ownarray.h). They answer null when the hook gives no block
//    or the size does not fit the hook's parameter (UINT_MAX bytes); a
//    hook's exception passes on.
//
// 2. QEL_UTIL_HEAP_OPERATORS: class-scope allocation and deallocation
//    functions with the usual C++ meaning, for classes that others derive
//    from (qel_CUtilEyeBase declares them, so every watchable and component
//    class has them). Objects are allocated from the hooks by a
//    new-expression and released by the deleting destructor, wherever the
//    new or the delete is written:
//    - `new T`: throws std::bad_alloc when the hook gives no block; an
//      exception thrown by the hook reaches the caller unchanged;
//    - `new (std::nothrow) T`: null instead, and nothing is constructed; it
//      never throws (a hook's exception is answered with null too);
//    - a class aligned above __STDCPP_DEFAULT_NEW_ALIGNMENT__ (an alignas
//      member, say) gets a block aligned as it asks, carved from a larger
//      block of the same hook, and its deletion gives the hook back the
//      block it gave;
//    - `new T[n]` and `delete[]` use the array hooks with the same rules;
//    - the placement form `new (where) T` is declared too (a class-scope
//      new hides every global form).
//
// 3. QEL_UTIL_HEAP_OPERATORS_NULL: the same routing, but plain `new T`
//    answers the hook's result unchanged, null included, and constructs
//    nothing on null; a hook that throws ends the process there (the hooks
//    must not throw). For the library's own final classes whose creator
//    tests for null (the item data of a bound tree item); not for classes
//    that others derive from.
//
// The hooks give blocks aligned for any fundamental type
// (alignof(std::max_align_t)); only stricter alignments are carved.
// Threading: the functions add no state; the hooks lock what they need.
#ifndef QEL_UTIL_BASE_UTIL_ALLOCATOR_H
#define QEL_UTIL_BASE_UTIL_ALLOCATOR_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>

#include "sys/sys_heap.h"

// Where every array request says it comes from, for the array hook's leak
// reports: this header and a fixed line, whatever the including file.
inline constexpr const char qel_UtilHeapArrayFile[] =
    "src/util/base/util_allocator.h";
// The line that goes with qel_UtilHeapArrayFile.
inline constexpr int qel_UtilHeapArrayLine = 97;

// An object block of qel_SysNewFunc; null when none can be had.
inline void* qel_UtilHeapNew(std::size_t size) {
  if (size > UINT_MAX) return nullptr;
  return qel_SysNewFunc(static_cast<unsigned int>(size));
}

// Returns a block of qel_UtilHeapNew; null is passed on as well.
inline void qel_UtilHeapDelete(void* block) noexcept {
  qel_SysDeleteFunc(block);
}

// An array block of qel_SysNewArrayInfoFunc, with qel_UtilHeapArrayFile and
// qel_UtilHeapArrayLine; null when none can be had.
inline void* qel_UtilHeapArrayNew(std::size_t size) {
  if (size > UINT_MAX) return nullptr;
  return qel_SysNewArrayInfoFunc(static_cast<unsigned int>(size),
                                 qel_UtilHeapArrayFile, qel_UtilHeapArrayLine);
}

// Returns a block of qel_UtilHeapArrayNew. Null is passed on as well: the
// array hook is told about every release, empty ones included.
inline void qel_UtilHeapArrayDelete(void* block) noexcept {
  qel_SysDeleteArrayFunc(block);
}

// The machinery of the class-scope functions. `array` selects the hook
// family; an aligned block keeps the address of the hook's block in the
// pointer just before it.
struct qel_CUtilHeapRoute {
  // A block of `size` bytes from the object or array hook; null when none.
  static void* Get(std::size_t size, bool array) {
    return array ? qel_UtilHeapArrayNew(size) : qel_UtilHeapNew(size);
  }
  // Returns a block of Get to its hook family; null is passed on.
  static void Put(void* block, bool array) noexcept {
    if (array)
      qel_UtilHeapArrayDelete(block);
    else
      qel_UtilHeapDelete(block);
  }
  // A block of `size` bytes aligned to `align` (a power of two); null when
  // none.
  static void* GetAligned(std::size_t size, std::align_val_t align,
                          bool array) {
    const std::size_t a = static_cast<std::size_t>(align);
    const std::size_t extra = a - 1 + sizeof(void*);
    if (size > SIZE_MAX - extra) return nullptr;
    void* raw = Get(size + extra, array);
    if (raw == nullptr) return nullptr;
    const std::uintptr_t start =
        reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
    void* block = reinterpret_cast<void*>((start + a - 1) & ~(a - 1));
    static_cast<void**>(block)[-1] = raw;
    return block;
  }
  // Returns a block of GetAligned; null is passed on.
  static void PutAligned(void* block, bool array) noexcept {
    Put(block != nullptr ? static_cast<void**>(block)[-1] : nullptr, array);
  }
  // `block`, or std::bad_alloc when it is null.
  static void* OrThrow(void* block) {
    if (block == nullptr) throw std::bad_alloc();
    return block;
  }
  // What `get` returns; null when it throws.
  template <class Get>
  static void* OrNull(Get get) noexcept {
    try {
      return get();
    } catch (...) {
      return nullptr;
    }
  }
};

// The nothrow, aligned and placement forms and every deallocation function,
// shared by both macros: `qel_Array` is empty or [], `qel_IsArray` false or
// true.
#define QEL_UTIL_HEAP_FORMS_(qel_Array, qel_IsArray)                          \
  static void* operator new qel_Array(std::size_t size,                       \
                                      const std::nothrow_t&) noexcept {       \
    return qel_CUtilHeapRoute::OrNull([size] {                                \
      return qel_CUtilHeapRoute::Get(size, qel_IsArray);                      \
    });                                                                       \
  }                                                                           \
  static void* operator new qel_Array(std::size_t size,                       \
                                      std::align_val_t align) {               \
    return qel_CUtilHeapRoute::OrThrow(                                       \
        qel_CUtilHeapRoute::GetAligned(size, align, qel_IsArray));            \
  }                                                                           \
  static void* operator new qel_Array(std::size_t size,                       \
                                      std::align_val_t align,                 \
                                      const std::nothrow_t&) noexcept {       \
    return qel_CUtilHeapRoute::OrNull([size, align] {                         \
      return qel_CUtilHeapRoute::GetAligned(size, align, qel_IsArray);        \
    });                                                                       \
  }                                                                           \
  static void* operator new qel_Array(std::size_t, void* where) noexcept {    \
    return where;                                                             \
  }                                                                           \
  static void operator delete qel_Array(void* block) noexcept {               \
    qel_CUtilHeapRoute::Put(block, qel_IsArray);                              \
  }                                                                           \
  static void operator delete qel_Array(void* block,                          \
                                        const std::nothrow_t&) noexcept {     \
    qel_CUtilHeapRoute::Put(block, qel_IsArray);                              \
  }                                                                           \
  static void operator delete qel_Array(void* block,                          \
                                        std::align_val_t) noexcept {          \
    qel_CUtilHeapRoute::PutAligned(block, qel_IsArray);                       \
  }                                                                           \
  static void operator delete qel_Array(void* block, std::align_val_t,        \
                                        const std::nothrow_t&) noexcept {     \
    qel_CUtilHeapRoute::PutAligned(block, qel_IsArray);                       \
  }                                                                           \
  static void operator delete qel_Array(void*, void*) noexcept {}

// Declares the class-scope allocation functions of point 2. Use it once, in
// the public part of the root class of a hierarchy; a virtual base shared by
// several interfaces is the right place, so that a class deriving from two
// of them finds one set of functions and no ambiguity.
#define QEL_UTIL_HEAP_OPERATORS                                               \
  static void* operator new(std::size_t size) {                               \
    return qel_CUtilHeapRoute::OrThrow(qel_CUtilHeapRoute::Get(size, false)); \
  }                                                                           \
  static void* operator new[](std::size_t size) {                             \
    return qel_CUtilHeapRoute::OrThrow(qel_CUtilHeapRoute::Get(size, true));  \
  }                                                                           \
  QEL_UTIL_HEAP_FORMS_(, false)                                               \
  QEL_UTIL_HEAP_FORMS_([], true)

// Declares the class-scope allocation functions of point 3.
#define QEL_UTIL_HEAP_OPERATORS_NULL                                          \
  static void* operator new(std::size_t size) noexcept {                      \
    return qel_UtilHeapNew(size);                                             \
  }                                                                           \
  static void* operator new[](std::size_t size) noexcept {                    \
    return qel_UtilHeapArrayNew(size);                                        \
  }                                                                           \
  QEL_UTIL_HEAP_FORMS_(, false)                                               \
  QEL_UTIL_HEAP_FORMS_([], true)

#endif
