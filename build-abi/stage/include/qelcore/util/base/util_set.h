// qel_CUtilSet<T>: a set of values kept in ascending order (operator<).
//
// GetAt walks the set in that order, so a set prints the same way every time.
// Insert is linear in the number of elements; lookups are logarithmic.
#ifndef QEL_UTIL_BASE_UTIL_SET_H
#define QEL_UTIL_BASE_UTIL_SET_H

#include <algorithm>
#include <vector>

#include "sys/sys_assert.h"

template <class T>
class qel_CUtilSet {
 public:
  // Adds a copy of `item`; answers whether it was new.
  bool Insert(const T& item) {
    auto pos = std::lower_bound(m_Items.begin(), m_Items.end(), item);
    if (pos != m_Items.end() && !(item < *pos)) return false;
    m_Items.insert(pos, item);
    return true;
  }
  // Whether an element equal to `item` is in the set.
  bool Has(const T& item) const {
    return std::binary_search(m_Items.begin(), m_Items.end(), item);
  }
  // Number of elements.
  int GetCnt() const { return static_cast<int>(m_Items.size()); }
  // The idx-th smallest element, 0-based. `idx` must be in range (checked by a
  // debug assertion).
  const T& GetAt(int idx) const {
#ifndef NDEBUG
    if (idx < 0 || idx >= GetCnt())
      qel_SysAssertFunc(__FILE__, __LINE__, "set index out of range");
#endif
    return m_Items[static_cast<std::size_t>(idx)];
  }

 private:
  std::vector<T> m_Items;
};

#endif
