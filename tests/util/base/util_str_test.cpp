/*
 * Checks the string value type, its byte order as used by a sorted set, and the growing string
 * buffer. Null and empty input give the same empty text with a non-null pointer. Sources that
 * point into the object's own text are tried for both types, since replacing or growing the
 * storage could destroy the characters being read. Copies are followed by a change to the
 * original, which must not show in them.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/base/util_set.h"
#include "util/base/util_str.h"

namespace {

TEST(UtilStr, NullAndEmptyAreTheEmptyText) {
  const qel_CUtilStr byDefault;
  const qel_CUtilStr fromNull(static_cast<const char*>(nullptr));
  const qel_CUtilStr fromEmpty("");
  // Starts with text, so assigning null has something to clear.
  qel_CUtilStr assignedNull("text");
  assignedNull = static_cast<const char*>(nullptr);
  for (const qel_CUtilStr* s : {&byDefault, &fromNull, &fromEmpty,
                                static_cast<const qel_CUtilStr*>(&assignedNull)}) {
    ASSERT_NE(s->GetChars(), nullptr);
    EXPECT_STREQ(s->GetChars(), "");
    EXPECT_EQ(s->GetLen(), 0);
    EXPECT_EQ(*s, byDefault);
  }
}

TEST(UtilStr, CopiesAreIndependentValues) {
  char source[] = "original";
  qel_CUtilStr s(source);
  source[0] = 'X';  // the string copied the bytes
  EXPECT_STREQ(s.GetChars(), "original");

  qel_CUtilStr copy(s);
  qel_CUtilStr assigned;
  assigned = s;
  // Changes the source after both copies; shared characters would show here.
  s = "changed";
  EXPECT_STREQ(copy.GetChars(), "original");
  EXPECT_STREQ(assigned.GetChars(), "original");
  EXPECT_STREQ(s.GetChars(), "changed");
  EXPECT_EQ(s.GetLen(), 7);
}

TEST(UtilStr, SelfAssignmentKeepsTheText) {
  qel_CUtilStr s("keep me");
  const qel_CUtilStr& alias = s;
  s = alias;
  EXPECT_STREQ(s.GetChars(), "keep me");

  // From its own characters, whole and as a suffix.
  s = s.GetChars();
  EXPECT_STREQ(s.GetChars(), "keep me");
  // Offset 5 skips "keep " and leaves "me". The source lies in the text being replaced, so it has
  // to be read before that storage is reused or freed.
  s = s.GetChars() + 5;
  EXPECT_STREQ(s.GetChars(), "me");
  EXPECT_EQ(s.GetLen(), 2);
}

TEST(UtilStr, EqualityAndByteOrder) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
    bool less;  // a < b
  } kCases[] = {
      {"", "", true, false},
      {"", "a", false, true},
      {"a", "b", false, true},
      {"ab", "a", false, false},
      {"a", "ab", false, true},
      {"Z", "a", false, true},
      // Bytes compare unsigned: a UTF-8 lead byte sorts after ASCII.
      {"z", "\xC3\xA4", false, true},
      {"\xE2\x82\xAC", "\xC3\xA4", false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const qel_CUtilStr a(c.a), b(c.b);
    EXPECT_EQ(a == b, c.equal);
    EXPECT_EQ(a != b, !c.equal);
    EXPECT_EQ(a < b, c.less);
    // Both directions true at once would break the order the set sorts by; equal texts give false
    // twice.
    EXPECT_FALSE(a < b && b < a);
  }
}

TEST(UtilStr, SetOfStringsIsSortedAndUnique) {
  qel_CUtilSet<qel_CUtilStr> set;
  EXPECT_TRUE(set.Insert("b"));
  // Inserted second but ends at index 3: its lead byte 0xC3 is above the letters only when bytes
  // compare as unsigned.
  EXPECT_TRUE(set.Insert("\xC3\xA4"));
  EXPECT_TRUE(set.Insert("a"));
  EXPECT_FALSE(set.Insert("b"));
  EXPECT_TRUE(set.Insert(""));
  ASSERT_EQ(set.GetCnt(), 4);
  EXPECT_STREQ(set.GetAt(0).GetChars(), "");
  EXPECT_STREQ(set.GetAt(1).GetChars(), "a");
  EXPECT_STREQ(set.GetAt(2).GetChars(), "b");
  EXPECT_STREQ(set.GetAt(3).GetChars(), "\xC3\xA4");
  EXPECT_TRUE(set.Has("a"));
  EXPECT_FALSE(set.Has("c"));
}

TEST(UtilStrBuf, AppendsAndIgnoresNull) {
  qel_CUtilStrBuf buf(static_cast<const char*>(nullptr));
  EXPECT_STREQ(buf.GetChars(), "");
  buf.Append("ab");
  buf.Append(nullptr);
  buf.Append("");
  buf.Append("c");
  EXPECT_STREQ(buf.GetChars(), "abc");
  EXPECT_EQ(buf.GetLen(), 3);

  const qel_CUtilStrBuf started("x");
  EXPECT_STREQ(started.GetChars(), "x");
  const qel_CUtilStrBuf empty;
  ASSERT_NE(empty.GetChars(), nullptr);
  EXPECT_EQ(empty.GetLen(), 0);
}

TEST(UtilStrBuf, AppendsItsOwnText) {
  qel_CUtilStrBuf buf("abc");
  buf.Append(buf.GetChars());
  EXPECT_STREQ(buf.GetChars(), "abcabc");
  // Offset 4 of "abcabc" is "bc", which makes eight characters.
  buf.Append(buf.GetChars() + 4);
  EXPECT_STREQ(buf.GetChars(), "abcabcbc");
  // Growth past any small-buffer size keeps earlier text intact.
  for (int i = 0; i < 6; ++i) buf.Append(buf.GetChars());
  // Each pass doubles the length, 8 to 16 and on to 512 after six.
  EXPECT_EQ(buf.GetLen(), 8 << 6);
  EXPECT_EQ(std::string(buf.GetChars()).substr(0, 16), "abcabcbcabcabcbc");
}

TEST(UtilStrBuf, CopyIsIndependent) {
  qel_CUtilStrBuf buf("one");
  qel_CUtilStrBuf copy(buf);
  buf.Append("two");
  EXPECT_STREQ(copy.GetChars(), "one");
  // Replaces "one" with "onetwo"; the later append reaches buf alone.
  copy = buf;
  buf.Append("three");
  EXPECT_STREQ(copy.GetChars(), "onetwo");
}

}  // namespace
