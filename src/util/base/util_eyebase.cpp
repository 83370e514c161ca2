/*
 * Implements weak references as an intrusive doubly linked list: the watched object holds the
 * head, and the eyes carry the links. Attaching pushes at the head; destruction pops from there
 * until the list is empty.
 */
#include "util/base/util_eyebase.h"

#include "sys/sys_assert.h"

// Derived parts are gone by now, so no override of this virtual can run.
qel_CUtilEyeBase::~qel_CUtilEyeBase() { EyeNotifDisconnect(); }

const void* qel_CUtilEyeBase::EyeThreadTag() noexcept {
  static thread_local const char tag = 0;
  return &tag;
}

void qel_CUtilEyeBase::EyeNotifDisconnect() {
#ifndef NDEBUG
  if (m_EyeFirst != nullptr && m_EyeThread != nullptr &&
      m_EyeThread != EyeThreadTag())
    qel_SysAssertFunc("src/util/base/util_eyebase.cpp", __LINE__,
                      "a watched object ends off the thread of its eyes");
#endif
  // Detach before notifying, so a notification that destroys or re-attaches
  // its own eye finds the list consistent.
  while (qel_CUtilEyeRef* eye = m_EyeFirst) {
    m_EyeFirst = eye->m_EyeNext;  // the head has no predecessor to fix
    if (m_EyeFirst != nullptr) m_EyeFirst->m_EyePrev = nullptr;
    eye->m_EyeObj = nullptr;
    // m_EyePrev needs no reset, being already null in a head eye.
    eye->m_EyeNext = nullptr;
    eye->EyeRefNotifDisconnect();
  }
}

qel_CUtilEyeRef::qel_CUtilEyeRef(const qel_CUtilEyeRef& other) noexcept
    : qel_CUtilEyeRef() {
  EyeAttachTo(other.m_EyeObj);
}

qel_CUtilEyeRef& qel_CUtilEyeRef::operator=(
    const qel_CUtilEyeRef& other) noexcept {
  // Without the test, self-assignment would relink the eye at the head and change its notification
  // turn.
  if (this != &other) EyeAttachTo(other.m_EyeObj);
  return *this;
}

void qel_CUtilEyeRef::EyeAttachTo(qel_CUtilEyeBase* obj) noexcept {
  EyeUnlink();
  if (obj != nullptr) EyeLink(obj);
}

void qel_CUtilEyeRef::EyeRefNotifDisconnect() {}
