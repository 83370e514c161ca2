// qel_CUtilPtr<T>: a counted reference to an object derived from
// qel_CUtilPtrBase.
//
// Ownership: a non-null pointer holds exactly one reference; null holds none.
// Every assignment takes the new reference before it releases the old one,
// so assigning a pointer to itself, or to another pointer to the same object,
// never ends the object on the way. Interfaces hand counted objects out as
// qel_CUtilPtr<T> by value: the receiver owns its reference. A raw T* taken
// from it (operator T*) is borrowed. A pointer to a derived class converts
// to a pointer to its base, with a reference of its own.
//
// Threading: one qel_CUtilPtr object is not to be written from two threads at
// once; distinct pointers to one object may live on different threads.
#ifndef QEL_UTIL_BASE_UTIL_PTR_H
#define QEL_UTIL_BASE_UTIL_PTR_H

#include <type_traits>

#include "util/base/util_ptrbase.h"

template <class T>
class qel_CUtilPtr {
 public:
  // Empty; no count changes.
  qel_CUtilPtr() noexcept : m_Ptr(nullptr) {}
  // Takes a reference on `ptr`; null is accepted and holds nothing.
  qel_CUtilPtr(T* ptr) : m_Ptr(ptr) {  // NOLINT: a raw pointer is adopted
    qel_CUtilPtrBase::RefAddOf(Base(m_Ptr));
  }
  // One more reference to `other`'s object.
  qel_CUtilPtr(const qel_CUtilPtr& other) : m_Ptr(other.m_Ptr) {
    qel_CUtilPtrBase::RefAddOf(Base(m_Ptr));
  }
  // One more reference to `other`'s object, seen as a T (a base class of
  // U): a kind may return its qel_CUtilPtr<MyNode> as the node it hands out.
  template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  qel_CUtilPtr(const qel_CUtilPtr<U>& other)  // NOLINT: upcasts convert
      : m_Ptr(static_cast<U*>(other)) {
    qel_CUtilPtrBase::RefAddOf(Base(m_Ptr));
  }
  // Releases the reference; may end the object.
  ~qel_CUtilPtr() { qel_CUtilPtrBase::RefReleaseOf(Base(m_Ptr)); }

  // Takes a reference to `other`'s object, then releases the old one.
  qel_CUtilPtr& operator=(const qel_CUtilPtr& other) { return Set(other.m_Ptr); }
  // The same, from a pointer to a class derived from T.
  template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  qel_CUtilPtr& operator=(const qel_CUtilPtr<U>& other) {
    return Set(static_cast<U*>(other));
  }
  // Takes a reference to `ptr` (null: none), then releases the old one.
  qel_CUtilPtr& operator=(T* ptr) { return Set(ptr); }

  // The object, borrowed; null when empty.
  operator T*() const noexcept { return m_Ptr; }
  // The object; the caller checks it for null first.
  T* operator->() const noexcept { return m_Ptr; }

 private:
  static qel_CUtilPtrBase* Base(T* ptr) noexcept {
    return static_cast<qel_CUtilPtrBase*>(ptr);
  }
  qel_CUtilPtr& Set(T* ptr) {
    T* old = m_Ptr;
    m_Ptr = ptr;
    qel_CUtilPtrBase::RefAddReleaseOf(Base(ptr), Base(old));
    return *this;
  }

  T* m_Ptr;
};

#endif
