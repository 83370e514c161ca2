#include "util/base/util_eyebase.h"

qel_CUtilEyeBase::~qel_CUtilEyeBase() { EyeNotifDisconnect(); }

void qel_CUtilEyeBase::EyeNotifDisconnect() {
  // Detach before notifying, so a notification that destroys or re-attaches
  // its own eye finds the list consistent.
  while (m_EyeFirst != nullptr) {
    qel_CUtilEyeRef* eye = m_EyeFirst;
    eye->EyeUnlink();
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

qel_CUtilEyeRef::~qel_CUtilEyeRef() { EyeUnlink(); }

void qel_CUtilEyeRef::EyeAttachTo(qel_CUtilEyeBase* obj) noexcept {
  EyeUnlink();
  if (obj != nullptr) EyeLink(obj);
}

void qel_CUtilEyeRef::EyeRefNotifDisconnect() {}
