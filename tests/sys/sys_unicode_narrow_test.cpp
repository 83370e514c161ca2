// The narrowing of the converter (32-bit wchar_t): every path this machine
// runs against a plain reference, on texts with each character that needs
// care at every offset of lengths around the vector steps.
#include "sys/unicode/sys_unicode_narrow.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string>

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

bool IsAstral(wchar_t c) {
  return static_cast<unsigned int>(c) >= 0x10000u && static_cast<unsigned int>(c) <= 0x10FFFFu;
}

const wchar_t kItems[] = {0xE9, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF, 0xD800, 0xDFFF,
                          0x110000, static_cast<wchar_t>(0x80000000u)};

// Runs `check(in)` on every path for each item at every offset of texts of
// each length, with a character above U+FFFF two after it.
template <class Check>
void ForEachItemText(Check check) {
  ForEachUnicodePath([&] {
    for (wchar_t item : kItems) {
      for (std::size_t len : kLengths) {
        for (std::size_t at = 0; at < len; ++at) {
          Chars in(len, L'a');
          in[at] = item;
          if (at + 2 < len) in[at + 2] = 0x10000 + static_cast<wchar_t>(at);
          SCOPED_TRACE("len " + std::to_string(len) + " at " + std::to_string(at));
          check(in);
        }
      }
    }
  });
}

TEST(SysUnicodeNarrow, NarrowWritesPairsAndReplacesNonScalars) {
  ForEachItemText([](const Chars& in) {
    const Units want = RefNarrow(in);
    ASSERT_EQ(qel_SysUnicodeUnitsOfWide(in.data(), in.size()), want.size());
    Units out(want.size() + 4, kCanary);
    ASSERT_EQ(qel_SysUnicodeNarrowWide(in.data(), in.size(), out.data()), want.size());
    EXPECT_EQ(Units(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(want.size())),
              want);
    for (std::size_t k = want.size(); k < out.size(); ++k) ASSERT_EQ(out[k], kCanary);
  });
}

// Texts where most characters take two units, in patterns that put pairs
// at every lane of a vector step and end a text on a pair: the result is
// whole and nothing is written past it, and the units are counted.
TEST(SysUnicodeNarrow, DenseTextsOfPairs) {
  const Chars patterns[] = {
      {0x1F600},
      {0x1F600, L'a'},
      {0x10000, 0x10FFFF, L'b', 0x20AC},
      {0x1F600, 0xD800, 0x1F355, 0x110000, L'c'},
  };
  ForEachUnicodePath([&] {
    for (const Chars& pattern : patterns) {
      for (std::size_t len = 1; len <= 70; ++len) {
        Chars in;
        while (in.size() < len) in.push_back(pattern[in.size() % pattern.size()]);
        SCOPED_TRACE("len " + std::to_string(len));
        const Units want = RefNarrow(in);
        ASSERT_EQ(qel_SysUnicodeUnitsOfWide(in.data(), len), want.size());
        Units out(want.size() + 4, kCanary);
        ASSERT_EQ(qel_SysUnicodeNarrowWide(in.data(), len, out.data()), want.size());
        EXPECT_EQ(Units(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(want.size())),
                  want);
        for (std::size_t k = want.size(); k < out.size(); ++k) ASSERT_EQ(out[k], kCanary);
      }
    }
  });
}

// Texts that end where a readable page ends, narrowed into a buffer of
// exactly their units that ends where one ends too (the page after each is
// inaccessible): no path reads past the characters or writes past the units.
TEST(SysUnicodeNarrow, TextsAndBuffersEndingAtAPageEnd) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* mapped = mmap(nullptr, 4 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* base = static_cast<unsigned char*>(mapped);
  ASSERT_EQ(mprotect(base + page, page, PROT_NONE), 0);
  ASSERT_EQ(mprotect(base + 3 * page, page, PROT_NONE), 0);
  const Chars patterns[] = {{L'a'}, {0x1F600, L'a', 0xE9}, {0x10FFFF, 0xD800}};
  ForEachUnicodePath([&] {
    for (const Chars& pattern : patterns) {
      for (std::size_t len = 0; len <= 70; ++len) {
        Chars text;
        while (text.size() < len) text.push_back(pattern[text.size() % pattern.size()]);
        auto* in = reinterpret_cast<wchar_t*>(base + page) - len;
        std::copy(text.begin(), text.end(), in);
        const Units want = RefNarrow(text);
        auto* out = reinterpret_cast<Unit*>(base + 3 * page) - want.size();
        SCOPED_TRACE("len " + std::to_string(len));
        ASSERT_EQ(qel_SysUnicodeUnitsOfWide(in, len), want.size());
        ASSERT_EQ(qel_SysUnicodeNarrowWide(in, len, out), want.size());
        EXPECT_EQ(Units(out, out + want.size()), want);
        std::size_t first = 0;
        while (first < len && !IsAstral(text[first])) ++first;
        auto* single = reinterpret_cast<Unit*>(base + 3 * page) - len;
        ASSERT_EQ(qel_SysUnicodeNarrowUntilPair(in, len, single), first);
      }
    }
  });
  munmap(mapped, 4 * page);
}

// The narrowing up to the first pair writes exactly the units before it.
TEST(SysUnicodeNarrow, NarrowUntilPairStopsAtTheFirstPair) {
  ForEachItemText([](const Chars& in) {
    const std::size_t len = in.size();
    std::size_t first = 0;
    while (first < len && !IsAstral(in[first])) ++first;
    const Units want =
        RefNarrow(Chars(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(first)));
    Units out(len + 4, kCanary);
    ASSERT_EQ(qel_SysUnicodeNarrowUntilPair(in.data(), len, out.data()), first);
    EXPECT_EQ(Units(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(first)), want);
    for (std::size_t k = first; k < out.size(); ++k) ASSERT_EQ(out[k], kCanary);
  });
}

}  // namespace
