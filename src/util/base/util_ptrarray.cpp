/*
 * Keeps raw pointers in a vector, where each entry stands for one reference, so an object inserted
 * twice is counted twice and released twice.
 */
#include "util/base/util_ptrarray.h"

qel_CUtilPtrArrayBase::qel_CUtilPtrArrayBase() = default;

qel_CUtilPtrArrayBase::qel_CUtilPtrArrayBase(const qel_CUtilPtrArrayBase& other)
    : m_Items(other.m_Items) {
  // Copying the vector copies only addresses, so each one still has to be counted.
  for (qel_CUtilPtrBase* obj : m_Items) qel_CUtilPtrBase::RefAddOf(obj);
}

qel_CUtilPtrArrayBase& qel_CUtilPtrArrayBase::operator=(
    const qel_CUtilPtrArrayBase& other) {
  if (this == &other) return *this;
  std::vector<qel_CUtilPtrBase*> old(other.m_Items);  // copy first: may throw
  old.swap(m_Items);
  // Adding before releasing keeps alive an object that is in both arrays: at count 1 it goes to 2
  // and back, never to 0.
  for (qel_CUtilPtrBase* obj : m_Items) qel_CUtilPtrBase::RefAddOf(obj);
  for (qel_CUtilPtrBase* obj : old) qel_CUtilPtrBase::RefReleaseOf(obj);
  return *this;
}

qel_CUtilPtrArrayBase::~qel_CUtilPtrArrayBase() {
  for (qel_CUtilPtrBase* obj : m_Items) qel_CUtilPtrBase::RefReleaseOf(obj);
}

void qel_CUtilPtrArrayBase::InsertBack(qel_CUtilPtrBase* obj) {
  if (obj == nullptr) return;
  m_Items.push_back(obj);  // before counting: a throwing push takes nothing
  qel_CUtilPtrBase::RefAddOf(obj);
}

int qel_CUtilPtrArrayBase::GetCnt() const {
  return static_cast<int>(m_Items.size());
}

qel_CUtilPtrBase* qel_CUtilPtrArrayBase::GetAt(int idx) const {
  if (idx < 0 || static_cast<std::size_t>(idx) >= m_Items.size())
    return nullptr;
  return m_Items[static_cast<std::size_t>(idx)];
}
