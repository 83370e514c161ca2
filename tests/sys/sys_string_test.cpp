/*
 * Checks that the string length is counted in bytes up to the first zero, with 0 for both null and
 * empty input, so "ab\0cd" gives 2.
 */
#include <gtest/gtest.h>

#include "sys/sys_string.h"

namespace {

TEST(SysStrlen, CountsBytesBeforeTheFirstZero) {
  static const char kEmbedded[] = "ab\0cd";
  const struct {
    const char* chars;
    int len;
  } kCases[] = {
      {nullptr, 0},
      {"", 0},
      {"a", 1},
      {"engine", 6},
      {kEmbedded, 2},
      {"\xC3\xA4\xE2\x82\xAC", 5},  // UTF-8 counts bytes, not characters
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.chars != nullptr ? c.chars : "(null)");
    EXPECT_EQ(qel_SysStrlen(c.chars), c.len);
  }
}

}  // namespace
