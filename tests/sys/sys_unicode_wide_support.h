// What the tests of the wide side share: the paths of the converter this
// machine runs, one after another (the tests compile a copy of the converter
// into themselves), and the texts' units and characters.
#ifndef QEL_TESTS_SYS_SYS_UNICODE_WIDE_SUPPORT_H
#define QEL_TESTS_SYS_SYS_UNICODE_WIDE_SUPPORT_H

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "sys/unicode/sys_unicode_dispatch.h"

namespace qel_test {

using Unit = unsigned short;
using Units = std::vector<Unit>;
using Chars = std::vector<wchar_t>;

inline bool IsSurrogate(unsigned int u) { return (u & 0xF800u) == 0xD800u; }

// Text lengths around the vector steps of every path.
inline constexpr std::size_t kLengths[] = {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 70};
// What the output holds past the result: no kernel writes there.
constexpr Unit kCanary = 0xA55A;

// Runs `check` once per path this machine has, the path named in the trace.
template <class Check>
void ForEachUnicodePath(Check check) {
  static_assert(sizeof(wchar_t) == 4, "the wide side exists for a 32-bit wchar_t");
  for (qel_ESysUnicodePath path : {qel_ESysUnicodePath::Scalar, qel_ESysUnicodePath::Sse2,
                                   qel_ESysUnicodePath::Avx2, qel_ESysUnicodePath::Avx512}) {
    if (!qel_SysUnicodeUsePath(path)) continue;
    SCOPED_TRACE(qel_SysUnicodePathName(path));
    check();
  }
}

}  // namespace qel_test

#endif
