// The widening of the converter (32-bit wchar_t): every path this machine
// runs against a plain reference, on texts with each unit that needs care at
// every offset of lengths around the vector steps.
#include "sys/unicode/sys_unicode_wide.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "sys_unicode_wide_support.h"

namespace {

using namespace qel_test;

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

// Widens `in` on the active path: the characters of RefWiden, and nothing
// written past them.
void ExpectWidened(const Units& in) {
  const Chars want = RefWiden(in);
  Chars out(in.size() + 4, static_cast<wchar_t>(kCanary));
  const std::size_t got = qel_SysUnicodeWidenUnits(in.data(), in.size(), out.data());
  ASSERT_EQ(got, want.size());
  EXPECT_EQ(Chars(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(got)), want);
  for (std::size_t k = got; k < out.size(); ++k) ASSERT_EQ(out[k], kCanary);
}

TEST(SysUnicodeWide, WidenJoinsPairsAndReplacesLoneSurrogates) {
  const Units kItems[] = {{0xE9}, {0xD83D, 0xDE00}, {0xDBFF, 0xDFFF}, {0xD800},
                          {0xDC00}, {0xDC00, 0xD800}, {0xD800, 0xD800, 0xDC00}, {0xFFFF}};
  ForEachUnicodePath([&] {
    for (const Units& item : kItems) {
      for (std::size_t len : kLengths) {
        for (std::size_t at = 0; at <= len; ++at) {
          Units in(len, 'a');
          in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), item.begin(), item.end());
          ASSERT_NO_FATAL_FAILURE(ExpectWidened(in)) << "len " << len << " at " << at;
        }
      }
    }
  });
}

// Texts dense with pairs and lone surrogates, of every length to past the
// vector steps of every path, from each offset of the pattern: the result
// and nothing written past it.
TEST(SysUnicodeWide, WidenDenseText) {
  const Units kPattern = {0xD83D, 0xDE00, 'a', 0xD800, 0xDBFF, 0xDFFF, 0xDC00, 0xE9,
                          0xD83C, 0xDF55, 0xD83C, 0xDF55, 'b', 0xDC00, 0xD800, 0xDC00};
  ForEachUnicodePath([&] {
    for (std::size_t offset = 0; offset < kPattern.size(); ++offset) {
      for (std::size_t len = 0; len <= 100; ++len) {
        Units in;
        for (std::size_t k = 0; k < len; ++k) in.push_back(kPattern[(offset + k) % kPattern.size()]);
        ASSERT_NO_FATAL_FAILURE(ExpectWidened(in)) << "len " << len << " offset " << offset;
      }
    }
  });
}

}  // namespace
