// qel_CUtilPtrArrayBase and qel_CUtilPtrArray<T>: arrays of counted
// references.
//
// Ownership: every element is one counted reference held by the array; the
// array releases them all when it is destroyed. Null is never stored. A copy
// takes its own references. GetAt answers a borrowed pointer.
#ifndef QEL_UTIL_BASE_UTIL_PTRARRAY_H
#define QEL_UTIL_BASE_UTIL_PTRARRAY_H

#include <vector>

#include "util/base/util_api.h"
#include "util/base/util_ptrbase.h"

class QEL_UTIL_API qel_CUtilPtrArrayBase {
 public:
  qel_CUtilPtrArrayBase();
  // Holds one more reference to each element of `other`.
  qel_CUtilPtrArrayBase(const qel_CUtilPtrArrayBase& other);
  // Takes references to the elements of `other`, then releases its old ones.
  qel_CUtilPtrArrayBase& operator=(const qel_CUtilPtrArrayBase& other);
  virtual ~qel_CUtilPtrArrayBase();

  // Appends one counted reference to `obj`; null appends nothing.
  void InsertBack(qel_CUtilPtrBase* obj);
  // Number of elements.
  int GetCnt() const;
  // The element at `idx` (0-based), borrowed; null when out of range.
  qel_CUtilPtrBase* GetAt(int idx) const;

 private:
  std::vector<qel_CUtilPtrBase*> m_Items;
};

template <class T>
class qel_CUtilPtrArray : public qel_CUtilPtrArrayBase {
 public:
  // Appends one counted reference to `obj`; null appends nothing.
  void InsertBack(T* obj) {
    qel_CUtilPtrArrayBase::InsertBack(static_cast<qel_CUtilPtrBase*>(obj));
  }
  // The element at `idx` (0-based), borrowed; null when out of range.
  T* GetAt(int idx) const {
    return static_cast<T*>(qel_CUtilPtrArrayBase::GetAt(idx));
  }
};

#endif
