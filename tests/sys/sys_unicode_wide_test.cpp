// The wide side of the converter (32-bit wchar_t): every path this machine
// runs against a plain reference, on texts with each character that needs
// care at every offset of lengths around the vector steps.
#include "sys/unicode/sys_unicode_wide.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "sys/unicode/sys_unicode_dispatch.h"

namespace {

using Unit = unsigned short;
using Units = std::vector<Unit>;
using Chars = std::vector<wchar_t>;

bool IsSurrogate(unsigned int u) { return (u & 0xF800u) == 0xD800u; }

Chars RefWiden(const Units& u) {
  Chars out;
  for (std::size_t i = 0; i < u.size(); ++i) {
    const unsigned int c = u[i];
    if ((c & 0xFC00u) == 0xD800u && i + 1 < u.size() && (u[i + 1] & 0xFC00u) == 0xDC00u) {
      out.push_back(static_cast<wchar_t>(0x10000u + ((c - 0xD800u) << 10) + (u[i + 1] - 0xDC00u)));
      ++i;
    } else {
      out.push_back(static_cast<wchar_t>(IsSurrogate(c) ? 0xFFFDu : c));
    }
  }
  return out;
}

Units RefNarrow(const Chars& w) {
  Units out;
  for (wchar_t ch : w) {
    const unsigned int c = static_cast<unsigned int>(ch);
    if (c >= 0x10000u && c <= 0x10FFFFu) {
      out.push_back(static_cast<Unit>(0xD800u + ((c - 0x10000u) >> 10)));
      out.push_back(static_cast<Unit>(0xDC00u + ((c - 0x10000u) & 0x3FFu)));
    } else {
      out.push_back(static_cast<Unit>(c > 0xFFFFu || IsSurrogate(c) ? 0xFFFDu : c));
    }
  }
  return out;
}

// Runs `check` once per path this machine has, the path named in the trace.
template <class Check>
void ForEachPath(Check check) {
  static_assert(sizeof(wchar_t) == 4, "the wide side exists for a 32-bit wchar_t");
  for (qel_ESysUnicodePath path : {qel_ESysUnicodePath::Scalar, qel_ESysUnicodePath::Sse2,
                                   qel_ESysUnicodePath::Avx2, qel_ESysUnicodePath::Avx512}) {
    if (!qel_SysUnicodeUsePath(path)) continue;
    SCOPED_TRACE(qel_SysUnicodePathName(path));
    check();
  }
}

const std::size_t kLengths[] = {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 70};
constexpr Unit kCanary = 0xA55A;

TEST(SysUnicodeWide, WidenJoinsPairsAndReplacesLoneSurrogates) {
  const Units kItems[] = {{0xE9}, {0xD83D, 0xDE00}, {0xDBFF, 0xDFFF}, {0xD800},
                          {0xDC00}, {0xDC00, 0xD800}, {0xD800, 0xD800, 0xDC00}, {0xFFFF}};
  ForEachPath([&] {
    for (const Units& item : kItems) {
      for (std::size_t len : kLengths) {
        for (std::size_t at = 0; at <= len; ++at) {
          Units in(len, 'a');
          in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), item.begin(), item.end());
          const Chars want = RefWiden(in);
          Chars out(in.size() + 4, static_cast<wchar_t>(kCanary));
          const std::size_t got = qel_SysUnicodeWidenUnits(in.data(), in.size(), out.data());
          ASSERT_EQ(got, want.size()) << "len " << len << " at " << at;
          EXPECT_EQ(Chars(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(got)), want);
          for (std::size_t k = got; k < out.size(); ++k) ASSERT_EQ(out[k], kCanary);
        }
      }
    }
  });
}

TEST(SysUnicodeWide, NarrowWritesPairsAndReplacesNonScalars) {
  const wchar_t kItems[] = {0xE9, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF, 0xD800, 0xDFFF,
                            0x110000, static_cast<wchar_t>(0x80000000u)};
  ForEachPath([&] {
    for (wchar_t item : kItems) {
      for (std::size_t len : kLengths) {
        for (std::size_t at = 0; at < len; ++at) {
          Chars in(len, L'a');
          in[at] = item;
          if (at + 2 < len) in[at + 2] = 0x10000 + static_cast<wchar_t>(at);
          const Units want = RefNarrow(in);
          ASSERT_EQ(qel_SysUnicodeUnitsOfWide(in.data(), in.size()), want.size());
          Units out(want.size() + 4, kCanary);
          ASSERT_EQ(qel_SysUnicodeNarrowWide(in.data(), in.size(), out.data()),
                    want.size());
          EXPECT_EQ(Units(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(want.size())),
                    want) << "len " << len << " at " << at;
          for (std::size_t k = want.size(); k < out.size(); ++k) ASSERT_EQ(out[k], kCanary);
        }
      }
    }
  });
}

}  // namespace
