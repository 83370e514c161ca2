// qel_CUtilEye<T>: a typed weak reference to an object whose class derives,
// virtually or not, from qel_CUtilEyeBase.
//
// It reads as the watched T* while the object lives and as null from the
// moment the object's destruction clears its eyes (see util_eyebase.h). It
// never keeps the object alive. Reading costs one load.
//
// Threading: as util_eyebase.h, one thread.
#ifndef QEL_UTIL_BASE_UTIL_EYE_H
#define QEL_UTIL_BASE_UTIL_EYE_H

#include "util/base/util_eyebase.h"

template <class T>
class qel_CUtilEye : public qel_CUtilEyeRef {
 public:
  // Watches `obj`, which must be alive; null watches nothing. Converts, so
  // `qel_CUtilEye<qel_CGuiInterfDep> eye = ilk->CreateEdit();` reads as it
  // should.
  qel_CUtilEye(T* obj = nullptr) noexcept  // NOLINT: a raw pointer is watched
      : qel_CUtilEyeRef(Base(obj)), m_Obj(obj) {}
  // Watches what `other` watches.
  qel_CUtilEye(const qel_CUtilEye& other) noexcept
      : qel_CUtilEyeRef(other.EyeGetBase()), m_Obj(other.m_Obj) {}
  // Watches what `other` watches instead.
  qel_CUtilEye& operator=(const qel_CUtilEye& other) noexcept {
    if (this != &other) Watch(other.EyeGetBase(), other.m_Obj);
    return *this;
  }
  // Watches `obj` instead; null watches nothing.
  qel_CUtilEye& operator=(T* obj) noexcept {
    Watch(Base(obj), obj);
    return *this;
  }

  // The watched object, or null once it has gone; borrowed.
  operator T*() const noexcept { return m_Obj; }
  // The watched object; the caller checks it for null first.
  T* operator->() const noexcept { return m_Obj; }

  // The object has gone: read null from now on.
  void EyeRefNotifDisconnect() override { m_Obj = nullptr; }

 private:
  static qel_CUtilEyeBase* Base(T* obj) noexcept {
    return obj != nullptr ? static_cast<qel_CUtilEyeBase*>(obj) : nullptr;
  }
  void Watch(qel_CUtilEyeBase* base, T* obj) noexcept {
    EyeUnlink();
    if (base != nullptr) EyeLink(base);
    m_Obj = obj;
  }

  T* m_Obj;
};

#endif
