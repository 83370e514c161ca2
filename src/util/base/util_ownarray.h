// qel_CUtilOwnArray<T>: an owning, uninitialised block of T, taken from the
// engine's array hooks.
//
// What it is for
// --------------
// Temporary buffers of engine code: a conversion that needs `count` units
// for the length of one call, say. The array owns at most one block at a
// time and releases it on every way out of the scope that holds it, so a
// buffer cannot leak through an early return or an exception.
//
//   qel_CUtilOwnArray<unsigned short> units;
//   units.Alloc(count + 1);
//   if (units == nullptr) return Empty();   // the hook gave no memory
//   Fill(units, count);
//   units[count] = 0;
//   return Wrap(units);                     // the block is released here
//
// Ownership
// ---------
// - The array owns the block it stores; nobody else may release it.
// - operator T*() lends the block: the pointer is valid until the next
//   Alloc or the array's destruction.
// - The array cannot be copied: two owners of one block would release it
//   twice. Move the data, not the array.
//
// The block
// ---------
// - Elements are never constructed, initialised or destroyed: T must be a
//   trivial type (characters, units, plain structures). The block holds
//   whatever the hook left in it until the caller writes it.
// - Alloc(count) asks qel_SysNewArrayInfoFunc for count * sizeof(T) bytes,
//   through util_allocator.h, which passes that header's file name and the
//   line of the request (line 97). A hook that answers null leaves the array
//   empty; the array does not retry and does not throw.
// - Alloc(0) still asks the hook, for zero bytes: the default hooks answer a
//   distinct, non-null block, so a zero-length buffer can be told from a
//   failed one.
// - A request whose byte size does not fit in an unsigned int is refused
//   without calling the hook, and the array stays empty.
//
// Release
// -------
// - Releasing hands the block to qel_SysDeleteArrayFunc, null included: an
//   array that never held a block still reports its (empty) release, so an
//   array hook sees one release per allocation attempt and per destruction.
// - Alloc releases the current block before it asks for the next one, so at
//   no time are two blocks of one array alive.
//
// Errors
// ------
// - A negative count is a programming error. It fails a debug assertion
//   (qel_SysAssertFunc, with this header's file name, line 194 and no
//   message). When the assertion hook returns, or in a release build, the
//   array is left empty and the hook is not called.
// - When the allocation hook throws, the old block has already been released
//   and the array is empty; the exception passes on.
//
// Threading
// ---------
// An array object is used by one thread at a time. The hooks lock what they
// need.
//
// Cost
// ----
// One pointer of state. Alloc is one release and one hook call; reading the
// block is one load.
#ifndef QEL_UTIL_BASE_UTIL_OWNARRAY_H
#define QEL_UTIL_BASE_UTIL_OWNARRAY_H

#include <climits>
#include <type_traits>

#include "sys/sys_assert.h"
#include "util/base/util_allocator.h"
#include "util/base/util_api.h"

template <class T>
class qel_CUtilOwnArray {
  static_assert(std::is_trivial<T>::value,
                "qel_CUtilOwnArray never constructs its elements");

 public:
  // Holds no block.
  qel_CUtilOwnArray() noexcept : m_Block(nullptr) {}
  // Releases the current block (null included).
  ~qel_CUtilOwnArray() { Release(); }

  qel_CUtilOwnArray(const qel_CUtilOwnArray&) = delete;
  qel_CUtilOwnArray& operator=(const qel_CUtilOwnArray&) = delete;

  // Releases the current block, then stores a new block of `count` elements,
  // or null when none can be had (see the header comment).
  void Alloc(int count);

  // The block, lent; null when there is none.
  operator T*() const noexcept { return m_Block; }

 private:
  void Release() noexcept {
    T* block = m_Block;
    m_Block = nullptr;
    qel_UtilHeapArrayDelete(block);
  }

  T* m_Block;
};

// Members, step by step
// ----------------------
// Constructor:  stores null; calls nothing.
// Alloc(count): 1. releases the current block (qel_SysDeleteArrayFunc, null
//                  included) and stores null;
//               2. a negative count fails the debug assertion and returns;
//               3. a byte size above UINT_MAX returns, calling no hook;
//               4. asks qel_SysNewArrayInfoFunc(count * sizeof(T), file of
//                  util_allocator.h, 97) and stores its answer, null
//                  included.
// operator T*:  answers the stored block; calls nothing.
// Destructor:   releases the stored block, null included.
//
// Exception safety
// ----------------
// - The constructor, operator T* and the destructor do not throw.
// - Alloc throws only what the allocation hook throws; the array is then
//   empty, the old block already released: no leak, no double release.
// - The assertion hook may throw; the array is empty at that point too.
//
// Reentrancy
// -----------
// The hooks may themselves use owning arrays (a logging hook, say): Alloc
// holds no state across the hook call other than the null it stored.

// Layout
// ------
// One pointer, no virtual functions: an array on the stack costs what a raw
// pointer costs, and the compiler keeps it in a register across the fill.
//

// Out of the class so that the class reads as the contract. The check of a
// negative count below reports line 194 of this header.
//
// Why the request is refused above UINT_MAX bytes: the array hook takes an
// unsigned int; a wrapped size would give a block smaller than asked for,
// and the caller would write past it.
//
// Why the block is released first: a failed or throwing request must not
// leave the array holding a block the caller believes replaced.
//
// Why the assertion does not return early in a debug build: a test hook
// that records the report and returns must observe the documented fallback,
// the same one a release build takes.
//
// Observing an array in tests
// ---------------------------
// Install counting hooks in place of qel_SysNewArrayInfoFunc and
// qel_SysDeleteArrayFunc (sys/sys_heap.h) and restore the defaults
// afterwards. For one array that allocates once and is then destroyed, the
// hooks see, in this order:
//
//   1. qel_SysDeleteArrayFunc(nullptr)        the empty release inside Alloc
//   2. qel_SysNewArrayInfoFunc(bytes, file, 97)
//   3. qel_SysDeleteArrayFunc(block)          the destructor
//
// A second Alloc adds a release of the first block before its request. A
// hook that answers null makes step 3 a release of null. A hook that gives
// blocks with a header of its own (to check that every block comes back to
// the hook that gave it) works unchanged: the array never looks inside.
//
// Choosing it over a standard container
// -------------------------------------
// Use the owning array where engine memory accounting matters and the
// elements need no construction: it costs no zero-filling, no capacity
// field and no exception on exhaustion, and its blocks show in the engine's
// heap figures. Use std::vector where elements have constructors, where the
// size changes, or where the global heap is the right place.
//
// Instances
// ---------
// qel_CUtilOwnArray<char> is supplied by qelcore_util (declared below as an
// extern template, so users share one copy). Other instances, such as the
// 16-bit unit buffer of the string bridge, are built by their users from
// this header and behave the same towards their callers.
//
// Portability
// -----------
// Nothing here depends on the processor: the size check is done in 64-bit
// arithmetic, the block pointer is the hook's, and alignment is what the
// hook gives (the defaults give the C heap's, enough for any trivial T).
template <class T>
void qel_CUtilOwnArray<T>::Alloc(int count) {
  Release();
  if (count < 0) {
#ifndef NDEBUG
    qel_SysAssertFunc(__FILE__, __LINE__, nullptr);
    static_assert(__LINE__ == 195, "the negative-count check reports 194");
#endif
    return;
  }
  const unsigned long long bytes =
      static_cast<unsigned long long>(count) * sizeof(T);
  if (bytes > UINT_MAX) return;
  m_Block = static_cast<T*>(qel_UtilHeapArrayNew(static_cast<std::size_t>(bytes)));
}

// qelcore_util supplies the character array; other instances are built by
// their users from this header.
extern template class QEL_UTIL_API qel_CUtilOwnArray<char>;

#endif
