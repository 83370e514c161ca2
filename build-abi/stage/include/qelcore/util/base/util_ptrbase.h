// qel_CUtilPtrBase: the reference count of counted engine objects.
//
// Ownership: a counted object lives while counted references to it exist.
// References are taken and released only through qel_CUtilPtr<T>
// (util_ptr.h) and the static functions below; the release that takes the
// count to zero calls RefCntGotDownToZero(), which destroys the object through
// its virtual destructor. A new object starts at count 0: the first counted
// pointer makes it 1.
//
// Threading: the count is atomic, so engine objects (chunks, say) may be
// counted from several threads at once. Destruction happens on the thread of
// the last release, and runs there whatever the destructor does; the object
// itself is not made thread-safe by the count. A counted object that is also
// watchable (every component object, util_eyebase.h) must see its last
// release on the thread its eyes belong to, the editor's GUI thread for the
// library's objects: a worker may count it, but hands its reference back
// (or releases it) before the GUI thread's last one goes. A debug build
// reports an object that ends with another thread's eyes attached.
#ifndef QEL_UTIL_BASE_UTIL_PTRBASE_H
#define QEL_UTIL_BASE_UTIL_PTRBASE_H

#include <atomic>

#include "util/base/util_api.h"

class QEL_UTIL_API qel_CUtilPtrBase {
 public:
  qel_CUtilPtrBase() noexcept : m_RefCnt(0) {}
  // A copy is a new object: it starts at count 0, whatever the source's count.
  qel_CUtilPtrBase(const qel_CUtilPtrBase&) noexcept : m_RefCnt(0) {}
  // Assignment leaves the target's count as it was.
  qel_CUtilPtrBase& operator=(const qel_CUtilPtrBase&) noexcept {
    return *this;
  }
  virtual ~qel_CUtilPtrBase();

  // Called by the release that takes the count to zero. Deletes the object
  // through its virtual destructor.
  virtual void RefCntGotDownToZero();

  // The current count; a snapshot when other threads count the object too.
  int RefCntGet() const noexcept {
    return m_RefCnt.load(std::memory_order_relaxed);
  }

  // Adds one reference; null is skipped.
  static void RefAddOf(qel_CUtilPtrBase* obj) noexcept {
    if (obj != nullptr) obj->m_RefCnt.fetch_add(1, std::memory_order_relaxed);
  }
  // Releases one reference; null is skipped. The last release ends the
  // object (acquire-release, so its destruction sees every prior write).
  static void RefReleaseOf(qel_CUtilPtrBase* obj) {
    if (obj != nullptr &&
        obj->m_RefCnt.fetch_sub(1, std::memory_order_acq_rel) == 1)
      obj->RefCntGotDownToZero();
  }
  // Adds to `add`, then releases `release`: with equal arguments the object
  // is kept. Either may be null.
  static void RefAddReleaseOf(qel_CUtilPtrBase* add,
                              qel_CUtilPtrBase* release) {
    RefAddOf(add);
    RefReleaseOf(release);
  }

 private:
  std::atomic<int> m_RefCnt;
};

#endif
