// qel_CUtilOwnArray<T>: an owning, uninitialised block of T, taken from the
// engine's array hooks.
//
// For temporary buffers of engine code: the array owns at most one block at
// a time and releases it on every way out of the scope that holds it.
//
//   qel_CUtilOwnArray<unsigned short> units;
//   units.Alloc(count + 1);
//   if (units == nullptr) return Empty();   // the hook gave no memory
//   Fill(units, count);
//   return Wrap(units);                     // the block is released here
//
// Ownership: the array owns its block; operator T*() lends it until the next
// Alloc or the array's end. The array cannot be copied.
//
// The block: elements are never constructed or destroyed (T is trivial).
// Alloc(count) first releases the current block, then asks
// qel_SysNewArrayInfoFunc for count * sizeof(T) bytes with the fixed source
// location qel_UtilHeapArrayFile / qel_UtilHeapArrayLine (util_allocator.h).
// A null answer leaves the array empty; Alloc neither retries nor throws of
// its own. Alloc(0) still asks, for zero bytes. A byte size above UINT_MAX is
// refused without calling the hook.
//
// Release: the block goes to qel_SysDeleteArrayFunc, null included, so an
// array hook sees one release per allocation attempt and per destruction.
//
// Errors: a negative count is a programming error: in a debug build it is
// reported to qel_SysAssertFunc with qel_UtilOwnArrayCheckFile,
// qel_UtilOwnArrayCheckLine and no message; when that hook returns, and in a
// release build, the array stays empty and no hook is asked. When the
// allocation hook throws, the array is empty and the exception passes on.
//
// Threading: one thread at a time per array; the hooks lock what they need.
// Cost: one pointer; Alloc is one release and one hook call.
#ifndef QEL_UTIL_BASE_UTIL_OWNARRAY_H
#define QEL_UTIL_BASE_UTIL_OWNARRAY_H

#include <climits>
#include <type_traits>

#include "sys/sys_assert.h"
#include "util/base/util_allocator.h"
#include "util/base/util_api.h"

// Where the negative-count check reports from: a fixed file and line.
inline constexpr const char qel_UtilOwnArrayCheckFile[] =
    "src/util/base/util_ownarray.h";
// The line that goes with qel_UtilOwnArrayCheckFile.
inline constexpr int qel_UtilOwnArrayCheckLine = 194;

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
  // or null when none can be had.
  void Alloc(int count) {
    Release();
    if (count < 0) {
#ifndef NDEBUG
      qel_SysAssertFunc(qel_UtilOwnArrayCheckFile, qel_UtilOwnArrayCheckLine,
                        nullptr);
#endif
      return;
    }
    const unsigned long long bytes =
        static_cast<unsigned long long>(count) * sizeof(T);
    if (bytes > UINT_MAX) return;
    m_Block = static_cast<T*>(
        qel_UtilHeapArrayNew(static_cast<std::size_t>(bytes)));
  }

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

// qelcore_util supplies the character array; other instances are built by
// their users from this header.
extern template class QEL_UTIL_API qel_CUtilOwnArray<char>;

#endif
