// qel_CUtilArray<T>: a growable array of values.
//
// Elements are copies owned by the array. Indices count from 0 and must be in
// range: that is the caller's precondition, checked by a debug assertion (see
// sys/sys_assert.h); there is no element to answer for an index outside.
#ifndef QEL_UTIL_BASE_UTIL_ARRAY_H
#define QEL_UTIL_BASE_UTIL_ARRAY_H

#include <vector>

#include "sys/sys_assert.h"

template <class T>
class qel_CUtilArray {
 public:
  // Number of elements.
  int GetCnt() const { return static_cast<int>(m_Items.size()); }
  // Element `idx`; valid until the array changes size.
  T& operator[](int idx) { return m_Items[Checked(idx)]; }
  // Element `idx`, read-only; valid until the array changes size.
  const T& operator[](int idx) const { return m_Items[Checked(idx)]; }
  // Appends a copy of `item`.
  void InsertBack(const T& item) { m_Items.push_back(item); }
  // Removes every element.
  void Clear() { m_Items.clear(); }

 private:
  std::size_t Checked(int idx) const {
#ifndef NDEBUG
    if (idx < 0 || idx >= GetCnt())
      qel_SysAssertFunc(__FILE__, __LINE__, "array index out of range");
#endif
    return static_cast<std::size_t>(idx);
  }

  std::vector<T> m_Items;
};

#endif
