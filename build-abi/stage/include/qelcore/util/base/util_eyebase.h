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
// util_allocator.h (QEL_UTIL_HEAP_OPERATORS), so every watchable object
// (and, through qel_CCompObj, every component object) created with new comes
// from the engine's heap hooks and goes back to them from its deleting
// destructor: `new` throws std::bad_alloc when the hook has no memory,
// `new (std::nothrow)` answers null, over-aligned classes are aligned. Being
// a virtual base shared by all watchable interfaces, it gives a class that
// implements several of them exactly one set of these functions. A class
// that also derives from a class declaring allocation functions of its own
// (wxObject in toolkit builds with memory tracing, say) names the set it
// uses, in its public part:
//
//   class MyView : public wxPanel, public qel_CGuiInterfDep {
//    public:
//     QEL_UTIL_USE_ENGINE_HEAP;   // or: using wxObject::operator new; ...
//
// Threading: eyes are not synchronised. An object and its eyes belong to one
// thread (for the library's objects, the editor's GUI thread): attach,
// detach and end a watched object there only. An object that may have eyes
// attached must therefore end on that thread, which for a counted object
// means its last reference is released there. A debug build checks the end:
// destroying an object whose eyes were attached on another thread is
// reported to qel_SysAssertFunc (sys/sys_assert.h); when the hook returns,
// the eyes are cleared as usual.
#ifndef QEL_UTIL_BASE_UTIL_EYEBASE_H
#define QEL_UTIL_BASE_UTIL_EYEBASE_H

#include "util/base/util_allocator.h"
#include "util/base/util_api.h"

// Brings qel_CUtilEyeBase's allocation functions into a class that also
// inherits other ones (see the header comment); ends without a semicolon.
#define QEL_UTIL_USE_ENGINE_HEAP              \
  using qel_CUtilEyeBase::operator new;       \
  using qel_CUtilEyeBase::operator new[];     \
  using qel_CUtilEyeBase::operator delete;    \
  using qel_CUtilEyeBase::operator delete[]

class qel_CUtilEyeRef;

class QEL_UTIL_API qel_CUtilEyeBase {
 public:
  qel_CUtilEyeBase() noexcept : m_EyeFirst(nullptr), m_EyeThread(nullptr) {}
  // A copy starts with no eyes attached.
  qel_CUtilEyeBase(const qel_CUtilEyeBase&) noexcept
      : m_EyeFirst(nullptr), m_EyeThread(nullptr) {}
  // Assignment keeps the target's eyes and takes none of the source's.
  qel_CUtilEyeBase& operator=(const qel_CUtilEyeBase&) noexcept {
    return *this;
  }
  // Clears every eye still attached (see EyeNotifDisconnect).
  virtual ~qel_CUtilEyeBase();

  QEL_UTIL_HEAP_OPERATORS

 private:
  friend class qel_CUtilEyeRef;
  // A tag of the calling thread, distinct among live threads.
  static const void* EyeThreadTag() noexcept;
  // Detaches every attached eye and calls its EyeRefNotifDisconnect(), the
  // most recently attached first. Run by the destructor.
  virtual void EyeNotifDisconnect();

  qel_CUtilEyeRef* m_EyeFirst;
  // The thread of the eyes (EyeThreadTag), noted by debug builds when the
  // first eye attaches; null when not noted.
  const void* m_EyeThread;
};

class QEL_UTIL_API qel_CUtilEyeRef {
 public:
  // Watches nothing.
  qel_CUtilEyeRef() noexcept
      : m_EyeObj(nullptr), m_EyePrev(nullptr), m_EyeNext(nullptr) {}
  // Watches what `other` watches.
  qel_CUtilEyeRef(const qel_CUtilEyeRef& other) noexcept;
  // Detaches, then watches what `other` watches.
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
  // Inline attaching, for the typed eye: requires a detached eye and a live
  // `obj`.
  void EyeLink(qel_CUtilEyeBase* obj) noexcept {
#ifndef NDEBUG
    if (obj->m_EyeFirst == nullptr)
      obj->m_EyeThread = qel_CUtilEyeBase::EyeThreadTag();
#endif
    m_EyeObj = obj;
    m_EyePrev = nullptr;
    m_EyeNext = obj->m_EyeFirst;
    if (m_EyeNext != nullptr) m_EyeNext->m_EyePrev = this;
    obj->m_EyeFirst = this;
  }
  // Inline detaching; does nothing when detached.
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
