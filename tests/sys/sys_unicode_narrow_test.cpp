// The narrowing of the converter (32-bit wchar_t): every path this machine
// runs against a plain reference, on texts with each character that needs
// care at every offset of lengths around the vector steps.
#include "sys/unicode/sys_unicode_narrow.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "sys_unicode_wide_support.h"

namespace {

using namespace qel_test;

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

TEST(SysUnicodeNarrow, NarrowWritesPairsAndReplacesNonScalars) {
  const wchar_t kItems[] = {0xE9, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF, 0xD800, 0xDFFF,
                            0x110000, static_cast<wchar_t>(0x80000000u)};
  ForEachUnicodePath([&] {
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
