#include "util/base/util_eyebase.h"

qel_CUtilEyeBase::~qel_CUtilEyeBase() { EyeNotifDisconnect(); }

void qel_CUtilEyeBase::EyeNotifDisconnect() {
  // Detach before notifying, so a notification that destroys or re-attaches
  // its own eye finds the list consistent.
  while (m_EyeFirst != nullptr) {
    qel_CUtilEyeRef* eye = m_EyeFirst;
    eye->EyeDetach();
    eye->EyeRefNotifDisconnect();
  }
}

qel_CUtilEyeRef::qel_CUtilEyeRef() noexcept
    : m_EyeObj(nullptr), m_EyePrev(nullptr), m_EyeNext(nullptr) {}

qel_CUtilEyeRef::qel_CUtilEyeRef(const qel_CUtilEyeRef& other) noexcept
    : qel_CUtilEyeRef() {
  EyeAttachTo(other.m_EyeObj);
}

qel_CUtilEyeRef& qel_CUtilEyeRef::operator=(
    const qel_CUtilEyeRef& other) noexcept {
  if (this != &other) EyeAttachTo(other.m_EyeObj);
  return *this;
}

qel_CUtilEyeRef::~qel_CUtilEyeRef() { EyeDetach(); }

void qel_CUtilEyeRef::EyeAttachTo(qel_CUtilEyeBase* obj) noexcept {
  EyeDetach();
  if (obj == nullptr) return;
  m_EyeObj = obj;
  m_EyeNext = obj->m_EyeFirst;
  if (m_EyeNext != nullptr) m_EyeNext->m_EyePrev = this;
  obj->m_EyeFirst = this;
}

void qel_CUtilEyeRef::EyeRefNotifDisconnect() {}

void qel_CUtilEyeRef::EyeDetach() noexcept {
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
