// Weak references ("eyes"): qel_CUtilEyeBase, the watchable anchor, and
// qel_CUtilEyeRef, a weak reference to one.
//
// An eye attached to an object learns when the object is destroyed: the
// anchor's destructor detaches every eye still attached and calls its
// EyeRefNotifDisconnect(). An eye never keeps its object alive and never
// touches it after that notification. Attaching and detaching are constant
// time and allocate nothing.
//
// Ownership: neither side owns the other. Destroying an eye detaches it;
// destroying the object clears its eyes.
//
// Heap: qel_CUtilEyeBase declares the class-scope allocation functions of
// util_allocator.h, so every watchable object (and, through qel_CCompObj,
// every component object) created with new comes from the engine's heap
// hooks and goes back to them from its deleting destructor. Being a virtual
// base shared by all watchable interfaces, it gives a class that implements
// several of them exactly one set of these functions.
//
// Threading: eyes are not synchronised. An object and its eyes are used on
// one thread (the editor's GUI thread).
#ifndef QEL_UTIL_BASE_UTIL_EYEBASE_H
#define QEL_UTIL_BASE_UTIL_EYEBASE_H

#include "util/base/util_allocator.h"
#include "util/base/util_api.h"

class qel_CUtilEyeRef;

class QEL_UTIL_API qel_CUtilEyeBase {
 public:
  qel_CUtilEyeBase() noexcept : m_EyeFirst(nullptr) {}
  // A copy starts with no eyes attached.
  qel_CUtilEyeBase(const qel_CUtilEyeBase&) noexcept : m_EyeFirst(nullptr) {}
  // Assignment keeps the target's eyes and takes none of the source's.
  qel_CUtilEyeBase& operator=(const qel_CUtilEyeBase&) noexcept {
    return *this;
  }
  // Clears every eye still attached (see EyeNotifDisconnect).
  virtual ~qel_CUtilEyeBase();

  QEL_UTIL_HEAP_OPERATORS

 private:
  friend class qel_CUtilEyeRef;
  // Detaches every attached eye and calls its EyeRefNotifDisconnect(), the
  // most recently attached first. Run by the destructor.
  virtual void EyeNotifDisconnect();

  qel_CUtilEyeRef* m_EyeFirst;
};

class QEL_UTIL_API qel_CUtilEyeRef {
 public:
  // Watches nothing.
  qel_CUtilEyeRef() noexcept
      : m_EyeObj(nullptr), m_EyePrev(nullptr), m_EyeNext(nullptr) {}
  // Watches what `other` watches.
  qel_CUtilEyeRef(const qel_CUtilEyeRef& other) noexcept;
  qel_CUtilEyeRef& operator=(const qel_CUtilEyeRef& other) noexcept;
  // Detaches. Inline, like attaching: an eye on the stack costs a few stores.
  virtual ~qel_CUtilEyeRef() { EyeUnlink(); }

  // Detaches from the current object, then watches `obj`; null watches
  // nothing. `obj` must be alive.
  void EyeAttachTo(qel_CUtilEyeBase* obj) noexcept;
  // The watched anchor, or null once it is gone or when nothing is watched.
  qel_CUtilEyeBase* EyeGetBase() const noexcept { return m_EyeObj; }

  // Called once the watched object is being destroyed; the eye is already
  // detached. The default does nothing more.
  virtual void EyeRefNotifDisconnect();

 protected:
  // Watches `obj`, which must be alive; null watches nothing. Inline, for the
  // typed eye: attaching costs a few stores and no call.
  explicit qel_CUtilEyeRef(qel_CUtilEyeBase* obj) noexcept
      : m_EyeObj(nullptr), m_EyePrev(nullptr), m_EyeNext(nullptr) {
    if (obj != nullptr) EyeLink(obj);
  }
  // Inline forms of attaching and detaching. EyeLink requires a detached
  // eye and a live `obj`; EyeUnlink does nothing when detached.
  void EyeLink(qel_CUtilEyeBase* obj) noexcept {
    m_EyeObj = obj;
    m_EyePrev = nullptr;
    m_EyeNext = obj->m_EyeFirst;
    if (m_EyeNext != nullptr) m_EyeNext->m_EyePrev = this;
    obj->m_EyeFirst = this;
  }
  void EyeUnlink() noexcept {
    if (m_EyeObj == nullptr) return;
    if (m_EyePrev != nullptr)
      m_EyePrev->m_EyeNext = m_EyeNext;
    else
      m_EyeObj->m_EyeFirst = m_EyeNext;
    if (m_EyeNext != nullptr) m_EyeNext->m_EyePrev = m_EyePrev;
    m_EyeObj = nullptr;
    m_EyePrev = nullptr;
    m_EyeNext = nullptr;
  }

 private:
  friend class qel_CUtilEyeBase;

  qel_CUtilEyeBase* m_EyeObj;
  qel_CUtilEyeRef* m_EyePrev;
  qel_CUtilEyeRef* m_EyeNext;
};

#endif
