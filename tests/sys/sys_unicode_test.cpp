// Tests of the UTF-8 <-> UTF-16 conversion in qelcore_sys.
//
// The same source is built three times: against the library (the path it
// chooses here), against a copy of the converter run once per path (named by
// QEL_SYS_UNICODE_TEST_PATH), and against the portable scalar build; every
// build and path must pass unchanged.
#include "sys/sys_unicode.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#if defined(__linux__)
#  include <sys/mman.h>
#  include <unistd.h>
#endif

#if defined(QEL_SYS_UNICODE_TEST_PATHS)
#  include <cstdlib>
#  include <cstring>

#  include "sys/unicode/sys_unicode_dispatch.h"
#endif

namespace {

#if defined(QEL_SYS_UNICODE_TEST_PATHS)
// PathEnvironment and the dispatch test both walk this list, so a path missing from it is reported
// as unknown by the one and passed over by the other.
const qel_ESysUnicodePath kAllPaths[] = {
    qel_ESysUnicodePath::Scalar, qel_ESysUnicodePath::Sse2,
    qel_ESysUnicodePath::Avx2, qel_ESysUnicodePath::Avx512};

// Forces the path named by QEL_SYS_UNICODE_TEST_PATH before any test runs.
class PathEnvironment : public ::testing::Environment {
 public:
  // An unset variable keeps the path the dispatch chose. A known path that this machine cannot run
  // leads to a skip, while a name that matches nothing is a failure, so a misspelt setting cannot
  // pass for a run of the wanted path.
  void SetUp() override {
    const char* name = std::getenv("QEL_SYS_UNICODE_TEST_PATH");
    if (name == nullptr) return;  // the path the dispatch chooses
    for (qel_ESysUnicodePath path : kAllPaths) {
      if (std::strcmp(name, qel_SysUnicodePathName(path)) != 0) continue;
      if (!qel_SysUnicodeUsePath(path)) {
        GTEST_SKIP() << "path " << name << " not available on this machine";
      }
      // Confirms that the switch took effect, not just that it was accepted.
      ASSERT_EQ(qel_SysUnicodeActivePath(), path);
      return;
    }
    FAIL() << "unknown path " << name;
  }
};

::testing::Environment* const g_PathEnvironment =
    ::testing::AddGlobalTestEnvironment(new PathEnvironment);

// The dispatch chooses the widest path the machine runs; a path it cannot
// run is refused and leaves the active one as it was.
TEST(SysUnicodeDispatch, ChoosesAmongAvailablePaths) {
  const qel_ESysUnicodePath active = qel_SysUnicodeActivePath();
  EXPECT_TRUE(qel_SysUnicodePathAvailable(active));
  EXPECT_TRUE(qel_SysUnicodePathAvailable(qel_ESysUnicodePath::Scalar));
  for (qel_ESysUnicodePath path : kAllPaths) {
    // Only unavailable paths are requested, so a path forced by PathEnvironment stays in force for
    // the tests that follow.
    if (!qel_SysUnicodePathAvailable(path)) {
      EXPECT_FALSE(qel_SysUnicodeUsePath(path)) << qel_SysUnicodePathName(path);
      EXPECT_EQ(qel_SysUnicodeActivePath(), active);
    }
  }
}
#endif

using Units = std::vector<unsigned short>;

constexpr unsigned short R = 0xFFFD;  // replacement character, one unit
// The same character in UTF-8. A single lone surrogate unit thus turns into three bytes of output.
const std::string kR8 = "\xEF\xBF\xBD";

// Buffers are filled with these values beforehand and get kGuard extra items past the counted
// length. An item there that no longer holds its canary was written by the converter.
constexpr unsigned short kCanary16 = 0xA55A;
constexpr char kCanary8 = '\x5A';
constexpr int kGuard = 8;

// Byte string from a literal, embedded zero bytes included.
template <std::size_t N>
std::string B(const char (&s)[N]) {
  // N includes the literal's own terminator, which is left out here: B("a\0b\0") has N = 5 and
  // gives 4 bytes.
  return std::string(s, N - 1);
}

int Size(const std::string& s) { return static_cast<int>(s.size()); }
int Size(const Units& u) { return static_cast<int>(u.size()); }

// Comparisons go through this text so that a failure shows readable bytes. Two digits, a space and
// the terminator fill `buf` exactly.
std::string Hex(const std::string& s) {
  std::string out;
  char buf[4];
  for (char c : s) {
    // Where char is signed, a byte from 0x80 up would be sign-extended without the cast and print
    // as FFFFFFC3 instead of C3.
    std::snprintf(buf, sizeof buf, "%02X ", static_cast<unsigned char>(c));
    out += buf;
  }
  return out;
}

std::string Hex(const Units& u) {
  std::string out;
  char buf[6];
  for (unsigned short c : u) {
    std::snprintf(buf, sizeof buf, "%04X ", c);
    out += buf;
  }
  return out;
}

// Independent reference encoders for scalar values.
void AppendUtf8(std::string& out, char32_t cp) {
  auto b = [&out](std::uint32_t v) { out.push_back(static_cast<char>(v)); };
  const std::uint32_t c = cp;
  // `cp` must be a scalar value. A surrogate is not refused here and would come out as three
  // bytes, which the converter counts as malformed.
  if (c < 0x80) {
    b(c);
  } else if (c < 0x800) {
    b(0xC0 | (c >> 6));
    b(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC, for example: 0xE0 | 0x2 is E2, 0x80 | 0x02 is 82, and 0x80 | 0x2C is AC.
    b(0xE0 | (c >> 12));
    b(0x80 | ((c >> 6) & 0x3F));
    b(0x80 | (c & 0x3F));
  } else {
    // U+1F600, for example: the top bits are 0 and give F0, then 0x1F gives 9F, 0x18 gives 98 and
    // 0 gives 80.
    b(0xF0 | (c >> 18));
    b(0x80 | ((c >> 12) & 0x3F));
    b(0x80 | ((c >> 6) & 0x3F));
    b(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(Units& out, char32_t cp) {
  const std::uint32_t c = cp;
  if (c < 0x10000) {
    out.push_back(static_cast<unsigned short>(c));
  } else {
    // Taking off 0x10000 leaves 20 bits. For U+1F600 that is 0xF600, whose upper ten bits, 0x3D,
    // give D83D and whose lower ten, 0x200, give DE00. The low half needs no subtraction, because
    // 0x10000 has no bit among the lower ten.
    out.push_back(static_cast<unsigned short>(0xD800 | ((c - 0x10000) >> 10)));
    out.push_back(static_cast<unsigned short>(0xDC00 | (c & 0x3FF)));
  }
}

// Converts with the count-then-fill protocol and checks the protocol: the
// fill with exactly `count` units returns `count` and leaves a guard zone
// after the buffer untouched.
Units To16(const std::string& in) {
  // A null destination of size 0 asks for the count alone.
  const int count = qel_SysUnicodeArray16uOfChar(0, nullptr, Size(in), in.data());
  // The guard units also keep buf.data() non-null when the count is 0, so the second call stays a
  // fill and does not become another count.
  Units buf(static_cast<std::size_t>(count + kGuard), kCanary16);
  const int written =
      qel_SysUnicodeArray16uOfChar(count, buf.data(), Size(in), in.data());
  EXPECT_EQ(written, count) << "input " << Hex(in);
  for (std::size_t i = static_cast<std::size_t>(count); i < buf.size(); ++i) {
    EXPECT_EQ(buf[i], kCanary16) << "guard overwritten at " << i;
  }
  // EXPECT lets the function go on after a mismatch, so a negative return has to be clamped before
  // it is used as a size.
  buf.resize(static_cast<std::size_t>(written < 0 ? 0 : written));
  return buf;
}

std::string To8(const Units& in) {
  // The count is in bytes, not units: {0xD83D, 0xDE00} needs 4 and a lone 0xD800 needs 3.
  const int count = qel_SysUnicodeArrayCharOf16u(0, nullptr, Size(in), in.data());
  std::string buf(static_cast<std::size_t>(count + kGuard), kCanary8);
  const int written =
      qel_SysUnicodeArrayCharOf16u(count, &buf[0], Size(in), in.data());
  EXPECT_EQ(written, count) << "input " << Hex(in);
  for (std::size_t i = static_cast<std::size_t>(count); i < buf.size(); ++i) {
    EXPECT_EQ(buf[i], kCanary8) << "guard overwritten at " << i;
  }
  buf.resize(static_cast<std::size_t>(written < 0 ? 0 : written));
  return buf;
}

// ---------------------------------------------------------------------------
// Fixed cases

struct Utf8Case {
  const char* name;
  std::string in;
  Units out;
  bool wellFormed;  // then converting `out` back must give `in`
};

// The malformed cases follow one rule. The longest run of bytes that could still begin a valid
// sequence becomes one U+FFFD, and a byte that can begin nothing becomes one of its own. So F0 9F
// 98 before an A gives one replacement, while E0 80 80 gives three, because 80 cannot follow E0
// and then stands alone twice.
const std::vector<Utf8Case>& Utf8Cases() {
  static const std::vector<Utf8Case> cases = {
      {"ascii", "Hello, world", {'H', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd'}, true},
      {"zero bytes", B("a\0b\0"), {'a', 0, 'b', 0}, true},
      {"only zero", B("\0"), {0}, true},
      {"del", "\x7F", {0x7F}, true},
      {"2-byte min", "\xC2\x80", {0x80}, true},
      {"2-byte", "\xC3\xA9", {0xE9}, true},
      {"2-byte max", "\xDF\xBF", {0x7FF}, true},
      {"3-byte min", "\xE0\xA0\x80", {0x800}, true},
      {"3-byte", "\xE2\x82\xAC", {0x20AC}, true},
      {"before surrogates", "\xED\x9F\xBF", {0xD7FF}, true},
      {"after surrogates", "\xEE\x80\x80", {0xE000}, true},
      {"encoded replacement", "\xEF\xBF\xBD", {0xFFFD}, true},
      {"3-byte max", "\xEF\xBF\xBF", {0xFFFF}, true},
      {"4-byte min", "\xF0\x90\x80\x80", {0xD800, 0xDC00}, true},
      {"4-byte", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}, true},
      {"4-byte F3", "\xF3\xBF\xBF\xBF", {0xDBBF, 0xDFFF}, true},
      {"4-byte max", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}, true},
      {"mixed", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z",
       {'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, 'z'}, true},

      {"lone continuation", "\x80", {R}, false},
      {"continuations", "a\x80\xBF" "b", {'a', R, R, 'b'}, false},
      {"overlong C0", "\xC0\x80", {R, R}, false},
      {"overlong C1", "\xC1\xBF", {R, R}, false},
      {"overlong E0 80", "\xE0\x80\x80", {R, R, R}, false},
      {"overlong E0 9F", "\xE0\x9F\xBF", {R, R, R}, false},
      {"overlong F0 80", "\xF0\x80\x80\x80", {R, R, R, R}, false},
      {"overlong F0 8F", "\xF0\x8F\xBF\xBF", {R, R, R, R}, false},
      {"surrogate ED A0", "\xED\xA0\x80", {R, R, R}, false},
      {"surrogate ED BF", "\xED\xBF\xBF", {R, R, R}, false},
      {"encoded pair", "\xED\xA0\xBD\xED\xB8\x80", {R, R, R, R, R, R}, false},
      {"above max F4 90", "\xF4\x90\x80\x80", {R, R, R, R}, false},
      {"above max F7", "\xF7\xBF\xBF\xBF", {R, R, R, R}, false},
      {"F5", "\xF5", {R}, false},
      {"5-byte form", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}, false},
      {"6-byte form", "\xFC\x84\x80\x80\x80\x80", {R, R, R, R, R, R}, false},
      {"FE FF", "\xFE\xFF", {R, R}, false},

      {"end after C3", "\xC3", {R}, false},
      {"end after E2", "\xE2", {R}, false},
      {"end after E2 82", "\xE2\x82", {R}, false},
      {"end after F0", "\xF0", {R}, false},
      {"end after F0 9F", "\xF0\x9F", {R}, false},
      {"end after F0 9F 98", "\xF0\x9F\x98", {R}, false},
      {"end after F4 8F BF", "ab\xF4\x8F\xBF", {'a', 'b', R}, false},
      {"end after F4 90", "\xF4\x90", {R, R}, false},
      {"cut by ascii 2", "\xC3" "A", {R, 'A'}, false},
      {"cut by ascii 3", "\xE2\x82" "A", {R, 'A'}, false},
      {"cut by ascii 4", "\xF0\x9F\x98" "A", {R, 'A'}, false},
      {"cut by zero", B("\xF0\x9F\x98\0"), {R, 0}, false},
      {"cut by lead 2", "\xC3\xC3\xA9", {R, 0xE9}, false},
      {"cut by lead 3", "\xE2\x82\xE2\x82\xAC", {R, 0x20AC}, false},
      {"cut by lead 4", "\xF0\x9F\xF0\x9F\x98\x80", {R, 0xD83D, 0xDE00}, false},

      // Sequences from the Unicode standard's examples of maximal subparts.
      {"subparts 1", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       {0x61, R, R, R, 0x62, R, 0x63, R, R, 0x64}, false},
      {"subparts 2", "\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41",
       {R, R, R, R, R, R, R, R, 0x41}, false},
      {"subparts 3", "\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41",
       {R, R, R, R, R, R, R, R, 0x41}, false},
      {"subparts 4", "\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42",
       {R, R, R, R, R, 0x41, R, R, 0x42}, false},
      {"subparts 5", "\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41",
       {R, R, R, R, 0x41}, false},
  };
  return cases;
}

struct Utf16Case {
  const char* name;
  Units in;
  std::string out;
  bool wellFormed;
};

// A high surrogate without a low one right after it, and a low one without a high one right before
// it, each become one U+FFFD. The unit that broke the pair is then looked at afresh, so {D800,
// D800, DC00} gives one replacement followed by the whole character F0 90 80 80.
const std::vector<Utf16Case>& Utf16Cases() {
  // Being local to the function, the table is built at the first call from a test, when the
  // namespace-level kR8 it uses has already been constructed.
  static const std::vector<Utf16Case> cases = {
      {"ascii", {'a', 'b', 'c'}, "abc", true},
      {"zero units", {'a', 0, 'b', 0}, B("a\0b\0"), true},
      {"del", {0x7F}, "\x7F", true},
      {"2-byte min", {0x80}, "\xC2\x80", true},
      {"2-byte max", {0x7FF}, "\xDF\xBF", true},
      {"3-byte min", {0x800}, "\xE0\xA0\x80", true},
      {"before surrogates", {0xD7FF}, "\xED\x9F\xBF", true},
      {"after surrogates", {0xE000}, "\xEE\x80\x80", true},
      {"noncharacter FFFE", {0xFFFE}, "\xEF\xBF\xBE", true},
      {"3-byte max", {0xFFFF}, "\xEF\xBF\xBF", true},
      {"pair min", {0xD800, 0xDC00}, "\xF0\x90\x80\x80", true},
      {"pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80", true},
      {"pair max", {0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF", true},
      {"mixed", {'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, 'z'},
       "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", true},

      {"lone high at end", {'a', 0xD800}, "a" + kR8, false},
      {"lone high max at end", {0xDBFF}, kR8, false},
      {"lone high before ascii", {0xD800, 'A'}, kR8 + "A", false},
      {"lone high before zero", {0xD800, 0}, kR8 + B("\0"), false},
      {"lone high before bmp", {0xD800, 0xE9}, kR8 + "\xC3\xA9", false},
      {"lone low", {0xDC00}, kR8, false},
      {"lone low max", {'a', 0xDFFF, 'b'}, "a" + kR8 + "b", false},
      {"reversed pair", {0xDC00, 0xD800}, kR8 + kR8, false},
      {"high high low", {0xD800, 0xD800, 0xDC00}, kR8 + "\xF0\x90\x80\x80", false},
      {"high low low", {0xD800, 0xDC00, 0xDC00}, "\xF0\x90\x80\x80" + kR8, false},
      {"two highs", {0xDBFF, 0xDBFF}, kR8 + kR8, false},
  };
  return cases;
}

TEST(SysUnicodeFixed, Utf8ToUtf16) {
  for (const Utf8Case& c : Utf8Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Hex(To16(c.in)), Hex(c.out));
    // The way back is checked for well-formed input only, since a replacement character no longer
    // tells which bytes it stood for.
    if (c.wellFormed) {
      EXPECT_EQ(Hex(To8(c.out)), Hex(c.in));
    }
  }
}

TEST(SysUnicodeFixed, Utf16ToUtf8) {
  for (const Utf16Case& c : Utf16Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Hex(To8(c.in)), Hex(c.out));
    if (c.wellFormed) {
      EXPECT_EQ(Hex(To16(c.out)), Hex(c.in));
    }
  }
}

// ---------------------------------------------------------------------------
// Arguments

TEST(SysUnicodeArgs, RejectedCallsReturnZeroAndWriteNothing) {
  const std::string src8 = "abc";
  const Units src16 = {'a', 'b', 'c'};
  struct Call {
    const char* name;
    int dstCount;
    // False passes a null destination. With dstCount 0 that is the count form, and with any other
    // dstCount the call is refused.
    bool withDst;
    int srcCount;
    bool withSrc;
  };
  const Call calls[] = {
      {"negative dstCount", -1, true, 3, true},
      {"INT_MIN dstCount", INT_MIN, true, 3, true},
      {"negative dstCount, count form", -1, false, 3, true},
      {"negative srcCount, count form", 0, false, -1, true},
      {"negative srcCount, fill form", 8, true, -5, true},
      {"INT_MIN srcCount", 8, true, INT_MIN, true},
      {"null src, count form", 0, false, 3, false},
      {"null src, fill form", 8, true, 3, false},
      {"null dst with capacity", 8, false, 3, true},
      {"empty source, count form", 0, false, 0, false},
      {"empty null source, fill form", 8, true, 0, false},
      {"empty source, fill form", 8, true, 0, true},
      // A destination with no room is a fill of nothing, not a count call.
      {"zero capacity fill", 0, true, 3, true},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    // Sixteen items are more than the largest dstCount in the table, 8, so the comparison below
    // also covers space beyond the stated capacity. New buffers in each round tie a stray write to
    // its case.
    Units buf16(16, kCanary16);
    std::string buf8(16, kCanary8);
    EXPECT_EQ(qel_SysUnicodeArray16uOfChar(c.dstCount, c.withDst ? buf16.data() : nullptr,
                                           c.srcCount, c.withSrc ? src8.data() : nullptr),
              0);
    EXPECT_EQ(qel_SysUnicodeArrayCharOf16u(c.dstCount, c.withDst ? &buf8[0] : nullptr,
                                           c.srcCount, c.withSrc ? src16.data() : nullptr),
              0);
    EXPECT_EQ(buf16, Units(16, kCanary16));
    EXPECT_EQ(buf8, std::string(16, kCanary8));
  }
}

// Only the first srcCount inputs are read, even inside a longer buffer.
TEST(SysUnicodeArgs, SourceIsBoundedBySrcCount) {
  // The literal is split after A9 because a hex escape takes in every hex digit that follows, and
  // c and d are hex digits.
  const std::string s8 = "ab\xC3\xA9" "cd";
  EXPECT_EQ(Hex(To16(s8.substr(0, 3))), Hex(Units{'a', 'b', R}));
  Units buf(8, kCanary16);
  // Three bytes end between C3 and A9, so the result is a, b and one U+FFFD, although the byte
  // that would complete the character comes next in memory.
  EXPECT_EQ(qel_SysUnicodeArray16uOfChar(8, buf.data(), 3, s8.data()), 3);
  EXPECT_EQ(buf[2], R);

  const Units s16 = {'a', 0xD83D, 0xDE00, 'b'};
  std::string out(8, kCanary8);
  // Two units end after the high surrogate 0xD83D. One byte for a and three for U+FFFD make 4; a
  // converter that looked at the 0xDE00 behind the end would give 5.
  EXPECT_EQ(qel_SysUnicodeArrayCharOf16u(0, nullptr, 2, s16.data()), 4);
  EXPECT_EQ(qel_SysUnicodeArrayCharOf16u(8, &out[0], 2, s16.data()), 4);
  EXPECT_EQ(out.substr(0, 4), "a" + kR8);
}

// ---------------------------------------------------------------------------
// Short destinations: whole characters only, nothing past the result touched

// Largest character boundary <= cap in a UTF-16 output without lone
// surrogates.
int Boundary16(const Units& full, int cap) {
  // With {D83D, DE00} and cap 1, k starts at 1, the unit before it is a high surrogate, and k
  // drops to 0. The mask keeps the top six bits, which are the same from D800 to DBFF. When k is
  // the full length nothing is cut and no step back is needed.
  int k = cap < Size(full) ? cap : Size(full);
  if (k > 0 && k < Size(full) && (full[static_cast<std::size_t>(k - 1)] & 0xFC00) == 0xD800) --k;
  return k;
}

int Boundary8(const std::string& full, int cap) {
  // Steps back while the byte at k is a continuation, so k ends at the first byte of a character.
  // With E2 82 AC and cap 2, the bytes at 2 and 1 are both continuations and k falls to 0. `full`
  // has to be well-formed UTF-8 for this to find a boundary.
  int k = cap < Size(full) ? cap : Size(full);
  while (k > 0 && k < Size(full) &&
         (static_cast<unsigned char>(full[static_cast<std::size_t>(k)]) & 0xC0) == 0x80) {
    --k;
  }
  return k;
}

// The inputs below use it with an 18-byte piece and 11 repeats: 198 bytes, six more than three
// blocks of 64.
std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += piece;
  return out;
}

const std::vector<std::string>& ShortFillInputs() {
  static const std::vector<std::string> inputs = {
      "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ",
      "abcdefghijklmnopqrstu\xC3\xA9xyz\xE2\x82\xAC" "0123456789abcdefghij"
      "\xF0\x9F\x98\x80k\x80\xE2\x82" "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
      "\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xF0\x9F\x98\x82\xF0\x9F\x98\x83"
      "\xF0\x9F\x98\x84\xF0\x9F\x98\x85\xF0\x9F\x98\x86\xF0\x9F\x98\x87",
      "\xE4\xB8\xAD\xE6\x96\x87\xE2\x82\xAC\xC3\xA9\xC3\xA9\xE4\xB8\xAD"
      "\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE2\x82\xAC\xE2\x82\xAC",
      "\xFF\x80\xE0\x80\xED\xA0\x80\xF4\x90\x80\x80" "abc\xC3",
      // No ASCII over three 64-byte blocks: every block starts inside a
      // character, and the fill stops in each.
      Repeat("\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xD0\xB6\xE2\x82\xAC\xF4\x8F\xBF\xBF", 11),
      // Runs of one width over several blocks of the widest path, cut in
      // each: ASCII, two-byte, three-byte, and pairs that start at odd units
      // so that some cross a block's end.
      Repeat("abcdefgh", 25),
      Repeat("\xCE\xB1", 70) + "z" + Repeat("\xD0\xB6", 40),
      Repeat("\xE4\xB8\xAD", 70) + "z" + Repeat("\xEA\xB0\x80", 40),
      "a" + Repeat("\xF0\x9F\x98\x80", 40) + Repeat("ab\xF0\x9F\x8D\x95", 20),
  };
  return inputs;
}

TEST(SysUnicodeShortFill, Utf8ToUtf16WritesWholeCharactersOnly) {
  for (const std::string& in : ShortFillInputs()) {
    // The reference is the converter's own full output, whose content the fixed and ICU tests
    // check. This test is about where a fill stops and what it leaves untouched.
    const Units full = To16(in);
    // The caps run two past the full size, so an exact fit and a roomy buffer are covered along
    // with every cut. At cap 0 the buffer pointer is still non-null, which makes the call a fill
    // of nothing.
    for (int cap = 0; cap <= Size(full) + 2; ++cap) {
      SCOPED_TRACE(Hex(in) + " cap " + std::to_string(cap));
      Units buf(static_cast<std::size_t>(cap + kGuard), kCanary16);
      const int r = qel_SysUnicodeArray16uOfChar(cap, buf.data(), Size(in), in.data());
      // An ASSERT, because the ranges built from r below are valid only when r stays within both
      // `cap` and `full`.
      ASSERT_EQ(r, Boundary16(full, cap));
      EXPECT_EQ(Hex(Units(buf.begin(), buf.begin() + r)),
                Hex(Units(full.begin(), full.begin() + r)));
      for (std::size_t i = static_cast<std::size_t>(r); i < buf.size(); ++i) {
        ASSERT_EQ(buf[i], kCanary16) << "written past the result at " << i;
      }
    }
  }
}

TEST(SysUnicodeShortFill, Utf16ToUtf8WritesWholeCharactersOnly) {
  std::vector<Units> inputs;
  for (const std::string& in : ShortFillInputs()) inputs.push_back(To16(in));
  // To16 replaces damage with U+FFFD, so the inputs made by it hold no lone surrogate. This one
  // adds D800, DC00 and DBFF on their own, each needing three output bytes that must not be split.
  inputs.push_back({'a', 0xD800, 'b', 0xDC00, 0xD83D, 0xDE00, 0xDBFF, 0x20AC, 'c',
                    'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 0x7FF});
  for (const Units& in : inputs) {
    const std::string full = To8(in);
    for (int cap = 0; cap <= Size(full) + 2; ++cap) {
      SCOPED_TRACE(Hex(in) + " cap " + std::to_string(cap));
      std::string buf(static_cast<std::size_t>(cap + kGuard), kCanary8);
      const int r = qel_SysUnicodeArrayCharOf16u(cap, &buf[0], Size(in), in.data());
      // For U+1F600 alone, caps 1, 2 and 3 would give 0, and cap 4 gives 4.
      ASSERT_EQ(r, Boundary8(full, cap));
      EXPECT_EQ(Hex(buf.substr(0, static_cast<std::size_t>(r))),
                Hex(full.substr(0, static_cast<std::size_t>(r))));
      for (std::size_t i = static_cast<std::size_t>(r); i < buf.size(); ++i) {
        ASSERT_EQ(buf[i], kCanary8) << "written past the result at " << i;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Vector block boundaries: one non-ASCII item at every position of ASCII text
// of every length up to two blocks of the widest path (64 bytes) and a
// tail.
constexpr int kBlockSpan = 136;

// As 37 is odd, 128 positions in a row give all 128 ASCII values, zero included, before the
// sequence repeats. Neighbours differ, so a shifted or swapped copy shows up. Positions 0, 1 and 4
// give 11, 48 and 31.
char AsciiAt(int i) { return static_cast<char>((i * 37 + 11) & 0x7F); }

TEST(SysUnicodeBlocks, Utf8ItemAtEveryPosition) {
  struct Item {
    std::string bytes;
    Units units;
  };
  const Item items[] = {
      {"\xC3\xA9", {0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
      {"\x80", {R}},
      {"\xE2\x82", {R}},  // cut by the ASCII that follows, or by the end
      {"\xFF", {R}},
  };
  for (const Item& item : items) {
    for (int len = 0; len <= kBlockSpan; ++len) {
      for (int pos = 0; pos <= len; ++pos) {
        std::string in;
        Units expected;
        for (int i = 0; i < len; ++i) {
          if (i == pos) {
            in += item.bytes;
            expected.insert(expected.end(), item.units.begin(), item.units.end());
          }
          in += AsciiAt(i);
          expected.push_back(static_cast<unsigned short>(AsciiAt(i)));
        }
        // The loop stops before i can reach `len`, so an item at the very end is added here. With
        // len 0 the item is the whole input.
        if (pos == len) {
          in += item.bytes;
          expected.insert(expected.end(), item.units.begin(), item.units.end());
        }
        const Units got = To16(in);
        ASSERT_EQ(Hex(got), Hex(expected)) << "len " << len << " pos " << pos;
        // ASCII only, without the item.
        if (pos == len) {
          // The item comes last in this round, so the first `len` bytes and units are the plain
          // ASCII text. The condition holds once for each length, which avoids repeating the same
          // check at every position.
          const std::string ascii = in.substr(0, static_cast<std::size_t>(len));
          ASSERT_EQ(Hex(To16(ascii)),
                    Hex(Units(expected.begin(), expected.begin() + len)));
        }
      }
    }
  }
}

TEST(SysUnicodeBlocks, Utf16ItemAtEveryPosition) {
  struct Item {
    Units units;
    std::string bytes;
  };
  // The lone surrogates stay lone wherever they are put, because their neighbours are ASCII
  // characters or the ends of the text.
  const Item items[] = {
      {{0x80}, "\xC2\x80"},
      {{0x20AC}, "\xE2\x82\xAC"},
      {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
      {{0xD800}, kR8},
      {{0xDC00}, kR8},
      {{0xFF00}, "\xEF\xBC\x80"},  // negative as a signed 16-bit lane
      {{0x0100}, "\xC4\x80"},      // saturates when packed to bytes
  };
  for (const Item& item : items) {
    for (int len = 0; len <= kBlockSpan; ++len) {
      for (int pos = 0; pos <= len; ++pos) {
        Units in;
        std::string expected;
        for (int i = 0; i < len; ++i) {
          if (i == pos) {
            in.insert(in.end(), item.units.begin(), item.units.end());
            expected += item.bytes;
          }
          in.push_back(static_cast<unsigned short>(AsciiAt(i)));
          expected += AsciiAt(i);
        }
        if (pos == len) {
          in.insert(in.end(), item.units.begin(), item.units.end());
          expected += item.bytes;
        }
        ASSERT_EQ(Hex(To8(in)), Hex(expected)) << "len " << len << " pos " << pos;
      }
    }
  }
}

// Runs of units in each width class long enough for the vector count.
TEST(SysUnicodeBlocks, Utf16LongRunsOfEachWidth) {
  // The first four samples take one, two, three and four bytes; 0x7FF, 0x800 and 0xFFFF sit at the
  // edges of the 2- and 3-byte ranges.
  const char32_t samples[] = {0x41, 0x3B1, 0x4E2D, 0x1F600, 0xFFFF, 0x7FF, 0x800};
  for (char32_t a : samples) {
    for (char32_t b : samples) {
      Units in;
      std::string expected;
      // Every fifth character is b, at i = 4, 9 and so on to 34: seven of them among 30 of a. When
      // both samples are the same the run is uniform.
      for (int i = 0; i < 37; ++i) {
        const char32_t cp = (i % 5 == 4) ? b : a;
        AppendUtf16(in, cp);
        AppendUtf8(expected, cp);
      }
      ASSERT_EQ(Hex(To8(in)), Hex(expected));
      ASSERT_EQ(Hex(To16(expected)), Hex(in));
    }
  }
}

// ---------------------------------------------------------------------------
// Every scalar value

TEST(SysUnicodeAllScalars, RoundTripIsIdentity) {
  std::string all8;
  Units all16;
  all8.reserve(4u << 20);
  all16.reserve(2u << 20);
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates are not scalar values; the converter would replace them and the round trip could
    // not hold. That leaves 0x110000 - 0x800 = 1,112,064 characters.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    AppendUtf8(all8, cp);
    AppendUtf16(all16, cp);
  }
  const Units got16 = To16(all8);
  ASSERT_EQ(got16.size(), all16.size());
  // Compared item by item, so that a failure names the first differing unit instead of printing
  // millions of them.
  for (std::size_t i = 0; i < all16.size(); ++i) {
    ASSERT_EQ(got16[i], all16[i]) << "UTF-8 -> UTF-16 differs at unit " << i;
  }
  const std::string got8 = To8(got16);
  ASSERT_EQ(got8.size(), all8.size());
  for (std::size_t i = 0; i < all8.size(); ++i) {
    ASSERT_EQ(got8[i], all8[i]) << "UTF-16 -> UTF-8 differs at byte " << i;
  }
}

// ---------------------------------------------------------------------------
// Differential test against ICU with U+FFFD substitution

Units Icu16(const std::string& in) {
  UErrorCode err = U_ZERO_ERROR;
  int32_t len = 0;
  u_strFromUTF8WithSub(nullptr, 0, &len, in.data(), Size(in), 0xFFFD, nullptr, &err);
  std::u16string out(static_cast<std::size_t>(len), u'\0');
  // The sizing call has no room for its result and reports a buffer overflow along with the
  // length. The status must be cleared, since ICU functions do nothing when they are handed a
  // failure.
  err = U_ZERO_ERROR;
  u_strFromUTF8WithSub(&out[0], len, &len, in.data(), Size(in), 0xFFFD, nullptr, &err);
  // The buffer has no room for a terminator, which ICU reports as a warning. U_FAILURE does not
  // count warnings.
  EXPECT_FALSE(U_FAILURE(err)) << u_errorName(err);
  return Units(out.begin(), out.end());
}

std::string Icu8(const Units& in) {
  // Copied because the ICU call is given char16_t and not unsigned short. The string also gives a
  // non-null pointer when `in` is empty.
  const std::u16string src(in.begin(), in.end());
  UErrorCode err = U_ZERO_ERROR;
  int32_t len = 0;
  u_strToUTF8WithSub(nullptr, 0, &len, src.data(), Size(in), 0xFFFD, nullptr, &err);
  std::string out(static_cast<std::size_t>(len), '\0');
  err = U_ZERO_ERROR;
  u_strToUTF8WithSub(&out[0], len, &len, src.data(), Size(in), 0xFFFD, nullptr, &err);
  EXPECT_FALSE(U_FAILURE(err)) << u_errorName(err);
  return out;
}

// Fixed, so that the seed and iteration in a failure message lead back to the same input. This
// holds for one standard library, as uniform_int_distribution may give other numbers in another.
constexpr unsigned kSeed = 20240611u;
constexpr int kIterations = 15000;

class Gen {
 public:
  explicit Gen(unsigned seed) : rng_(seed) {}

  // Both ends can come up, and `lo` must not exceed `hi`. Callers that pick an index pass the size
  // minus one and must first make sure that the text is not empty.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // Values at the borders of the UTF-8 byte classes, which uniform bytes would seldom hit
  // together. 8F and 90 meet at the second-byte limit for F4 and F0, 9F and A0 at the one for ED
  // and E0; C2 and F4 are the lowest and highest leads of a valid sequence.
  unsigned char EdgeByte() {
    static const unsigned char edges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                          0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1,
                                          0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3,
                                          0xF4, 0xF5, 0xF7, 0xF8, 0xFE, 0xFF};
    return edges[Int(0, static_cast<int>(sizeof edges) - 1)];
  }

  char32_t Scalar() {
    // The width class is chosen first. A uniform draw over all scalar values would give a 4-byte
    // character about 94 times in 100.
    switch (Int(0, 5)) {
      case 0: return static_cast<char32_t>(Int(0, 0x7F));
      case 1: return static_cast<char32_t>(Int(0x80, 0x7FF));
      case 2: {
        // Draws from a range shortened by the 0x800 surrogates, then moves the upper part past
        // them: 0xD7FF stays, 0xD800 becomes 0xE000 and the highest draw, 0xF7FF, becomes 0xFFFF.
        // No surrogate can come out, and each value is equally likely.
        const int c = Int(0x800, 0xFFFF - 0x800);
        return static_cast<char32_t>(c >= 0xD800 ? c + 0x800 : c);
      }
      case 3: return static_cast<char32_t>(Int(0x10000, 0x10FFFF));
      case 4: {
        static const char32_t edges[] = {0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000,
                                         0xFFFD, 0xFFFF, 0x10000, 0x10FFFF};
        // The bounds match the ten entries of `edges` and have to change with them.
        return edges[Int(0, 9)];
      }
      default: return static_cast<char32_t>(Int(0x20, 0x7E));
    }
  }

  // Text with ASCII runs long enough to reach the vector paths.
  std::vector<char32_t> Text() {
    std::vector<char32_t> cps;
    // No pieces at all gives an empty text, which is a wanted input. About one piece in three is
    // an ASCII run of up to 40, and the others are 1 to 6 characters of mixed width.
    const int pieces = Int(0, 12);
    for (int p = 0; p < pieces; ++p) {
      if (Int(0, 2) == 0) {
        const int run = Int(0, 40);
        for (int i = 0; i < run; ++i) cps.push_back(static_cast<char32_t>(Int(0, 0x7F)));
      } else {
        const int run = Int(1, 6);
        for (int i = 0; i < run; ++i) cps.push_back(Scalar());
      }
    }
    return cps;
  }

  std::string RandomBytes() {
    std::string s(static_cast<std::size_t>(Int(0, 64)), '\0');
    for (char& c : s) {
      const int k = Int(0, 3);
      // One byte in four is an edge byte, one in four is ASCII and the rest can be any value.
      const int v = k == 0 ? EdgeByte() : (k == 1 ? Int(0, 0x7F) : Int(0, 0xFF));
      c = static_cast<char>(v);
    }
    return s;
  }

  std::string CorruptedUtf8() {
    std::string s;
    for (char32_t cp : Text()) AppendUtf8(s, cp);
    const int edits = Int(0, 3);
    // An erase or a cut at 0 can empty the string, and the index range would then be 0 to -1. The
    // condition is therefore tested before each edit. With no edits the text stays valid, so
    // intact input is covered too.
    for (int e = 0; e < edits && !s.empty(); ++e) {
      const std::size_t at = static_cast<std::size_t>(Int(0, Size(s) - 1));
      switch (Int(0, 3)) {
        case 0: s[at] = static_cast<char>(EdgeByte()); break;
        case 1: s.erase(at, 1); break;
        case 2: s.insert(at, 1, static_cast<char>(EdgeByte())); break;
        // Cuts the text off at `at`, which may fall inside a character and leave a sequence broken
        // by the end of the input.
        default: s.resize(at); break;
      }
    }
    return s;
  }

  // Long runs of 2- and 3-byte characters (E0 and ED leads included) with
  // some ASCII and 4-byte ones, then a few corrupted bytes: exercises the
  // block paths and sequences crossing block ends.
  std::string LongUtf8() {
    std::string s;
    const int chars = Int(8, 120);
    for (int c = 0; c < chars; ++c) {
      char32_t cp = 0;
      switch (Int(0, 9)) {
        case 0: case 1: cp = static_cast<char32_t>(Int(0x20, 0x7E)); break;
        case 2: case 3: case 4: cp = static_cast<char32_t>(Int(0x80, 0x7FF)); break;
        case 5: cp = static_cast<char32_t>(Int(0x800, 0xFFF)); break;     // E0 lead
        case 6: cp = static_cast<char32_t>(Int(0xD000, 0xD7FF)); break;   // ED lead
        case 7: cp = static_cast<char32_t>(Int(0xE000, 0xFFFF)); break;
        case 8: cp = static_cast<char32_t>(Int(0x1000, 0xCFFF)); break;
        // A quarter of this one case in ten is a 4-byte character, about one character in 40
        // overall. The rest are 2-byte ones from 0x400 to 0x4FF.
        default: cp = Int(0, 3) == 0 ? static_cast<char32_t>(Int(0x10000, 0x10FFFF))
                                     : static_cast<char32_t>(Int(0x400, 0x4FF));
      }
      AppendUtf8(s, cp);
    }
    const int edits = Int(0, 2);
    for (int e = 0; e < edits && !s.empty(); ++e) {
      const std::size_t at = static_cast<std::size_t>(Int(0, Size(s) - 1));
      if (Int(0, 1) == 0) {
        s[at] = static_cast<char>(EdgeByte());
      } else {
        // Removing one byte can break a character and also shifts all later ones against the block
        // ends.
        s.erase(at, 1);
      }
    }
    return s;
  }

  Units LongUtf16() {
    Units u;
    for (char32_t cp : Text()) AppendUtf16(u, cp);
    const std::string more = LongUtf8();
    // ICU makes these units, not the code under test, so a fault in the converter cannot shape its
    // own input. Damaged bytes in `more` arrive as 0xFFFD, and the lone surrogates are added
    // afterwards.
    Units tail = Icu16(more);
    u.insert(u.end(), tail.begin(), tail.end());
    const int lone = Int(0, 2);
    for (int e = 0; e < lone && !u.empty(); ++e) {
      // The unit replaced may be half of a pair, which can leave its partner alone as well.
      u[static_cast<std::size_t>(Int(0, Size(u) - 1))] =
          static_cast<unsigned short>(Int(0xD800, 0xDFFF));
    }
    return u;
  }

  Units RandomUnits() {
    Units u(static_cast<std::size_t>(Int(0, 64)));
    for (unsigned short& c : u) {
      int v = 0;
      // High and low surrogates have a case each, so neighbouring draws form real pairs as well as
      // lone halves. A uniform draw would give a surrogate only once in 32 units.
      switch (Int(0, 5)) {
        case 0: v = Int(0, 0x7F); break;
        case 1: v = Int(0xD800, 0xDBFF); break;
        case 2: v = Int(0xDC00, 0xDFFF); break;
        case 3: v = Int(0x80, 0x7FF); break;
        default: v = Int(0, 0xFFFF); break;
      }
      c = static_cast<unsigned short>(v);
    }
    return u;
  }

  Units CorruptedUtf16() {
    Units u;
    for (char32_t cp : Text()) AppendUtf16(u, cp);
    const int edits = Int(0, 3);
    for (int e = 0; e < edits && !u.empty(); ++e) {
      const std::size_t at = static_cast<std::size_t>(Int(0, Size(u) - 1));
      switch (Int(0, 2)) {
        case 0: u[at] = static_cast<unsigned short>(Int(0xD800, 0xDFFF)); break;
        case 1: u.erase(u.begin() + static_cast<std::ptrdiff_t>(at)); break;
        default:
          // Swapping the halves of a pair puts the low one first, which makes both malformed. The
          // last unit has no neighbour, and the edit then does nothing.
          if (at + 1 < u.size()) std::swap(u[at], u[at + 1]);
          break;
      }
    }
    return u;
  }

 private:
  // The methods share this state, so adding or removing a draw anywhere changes the inputs that
  // follow it for the same seed.
  std::mt19937 rng_;
};

TEST(SysUnicodeIcu, Utf8ToUtf16MatchesIcu) {
  Gen gen(kSeed);
  for (int it = 0; it < kIterations; ++it) {
    // The three generators take turns, so each supplies 5,000 of the 15,000 inputs.
    const std::string in = (it % 3 == 0)   ? gen.RandomBytes()
                           : (it % 3 == 1) ? gen.CorruptedUtf8()
                                           : gen.LongUtf8();
    const Units got = To16(in);
    const Units want = Icu16(in);
    // The units are compared directly and turned into hex only for a failure message.
    if (got != want) {
      FAIL() << "seed " << kSeed << " iteration " << it << "\ninput " << Hex(in)
             << "\ngot   " << Hex(got) << "\nICU   " << Hex(want);
    }
  }
}

TEST(SysUnicodeIcu, Utf16ToUtf8MatchesIcu) {
  Gen gen(kSeed + 1);
  for (int it = 0; it < kIterations; ++it) {
    const Units in = (it % 3 == 0)   ? gen.RandomUnits()
                     : (it % 3 == 1) ? gen.CorruptedUtf16()
                                     : gen.LongUtf16();
    const std::string got = To8(in);
    const std::string want = Icu8(in);
    if (got != want) {
      FAIL() << "seed " << kSeed + 1 << " iteration " << it << "\ninput " << Hex(in)
             << "\ngot   " << Hex(got) << "\nICU   " << Hex(want);
    }
  }
}

// Long text, as handled by the block passes: 2- and 3-byte characters with
// some ASCII, and 2-, 3- and 4-byte characters with none (no block starts on
// a character there). A bad byte at every offset, and every prefix
// (sequences cut at each block end).
TEST(SysUnicodeIcu, DamageAtEveryOffsetOfLongText) {
  const std::vector<char32_t> texts[] = {
      {0x3B1, 0x20, 0x0915, 0xD55C, 0x4E2D, 0x7FF, 0x800, 0xFFF, 0xD7FF, 0xE000, 0xFFFD, 0x41,
       0x42, 0x43, 0x436, 0x44},
      {0x3B1, 0x1F600, 0x4E2D, 0x10000, 0x7FF, 0x10FFFF, 0xD7FF, 0x80, 0xE000, 0x1F355, 0x800,
       0xFFFD},
  };
  // 0x41 is valid by itself and does harm only by cutting the character it lands in. The leads
  // among these bytes can also start a new sequence with the bytes that follow.
  const unsigned char bad[] = {0x80, 0x8F, 0x90, 0xBF, 0xC0, 0xC2, 0xE0, 0xED,
                               0xF0, 0xF4, 0xF5, 0xFF, 0x41};
  for (const std::vector<char32_t>& cps : texts) {
    std::string base;
    // Four repeats make 140 bytes of the first text and 148 of the second, more than two blocks of
    // 64. One repeat takes 35 or 37 bytes, so the block ends fall at different places of the text.
    for (int r = 0; r < 4; ++r) {
      for (char32_t cp : cps) AppendUtf8(base, cp);
    }
    for (std::size_t at = 0; at < base.size(); ++at) {
      for (unsigned char b : bad) {
        std::string in = base;
        // Overwrites one byte instead of inserting it, so the length and the offsets of all other
        // characters stay the same.
        in[at] = static_cast<char>(b);
        ASSERT_EQ(Hex(To16(in)), Hex(Icu16(in))) << "byte " << at << " set to " << int(b);
      }
      const std::string prefix = base.substr(0, at);
      ASSERT_EQ(Hex(To16(prefix)), Hex(Icu16(prefix))) << "prefix " << at;
      // The units come from ICU, so this check of To8 does not depend on the result of To16.
      const Units units = Icu16(prefix);
      ASSERT_EQ(Hex(To8(units)), Hex(Icu8(units))) << "prefix " << at;
    }
  }
}

// A lead that breaks its range rule, followed by the continuations a good
// one would take, at every offset of texts of the lengths around the end of
// the vector blocks, after an early error that sends the passes through the
// one-at-a-time rules: where the vector steps resume, the continuations
// must not be taken for the rest of a character.
TEST(SysUnicodeIcu, BrokenLeadAfterEarlyErrorAtEveryOffset) {
  const std::string items[] = {"\xED\xBF\xBF", "\xE0\x80\x80", "\xF0\x80\x80\x80",
                               "\xF4\x90\x80\x80", "\xC0\xAF", "\xBF\xBF\xBF"};
  const std::string fills[] = {"a", "\xC3\xA9"};
  for (const std::string& fill : fills) {
    for (std::size_t len = 36; len <= 136; ++len) {
      std::string base = "ab\xFF";
      while (base.size() < len) base += fill;
      for (const std::string& item : items) {
        for (std::size_t at = 3; at + item.size() <= base.size(); ++at) {
          std::string in = base;
          in.replace(at, item.size(), item);
          ASSERT_EQ(Hex(To16(in)), Hex(Icu16(in))) << "length " << len << " offset " << at;
        }
      }
    }
  }
}

// Text of 3-byte characters with a lone ASCII byte now and then (as Thai
// has): a bad byte at every offset, and an overlong or surrogate form in
// place of each character, so that a block of 3-byte characters stops at
// each of its lanes.
TEST(SysUnicodeIcu, ThreeByteTextWithSpacesDamagedAtEveryOffset) {
  std::string base;
  for (int k = 0; k < 70; ++k) {
    AppendUtf8(base, static_cast<char32_t>(k % 5 == 4 ? 0xD55C : 0x0E01 + k));
    if (k % 23 == 22) base += ' ';
  }
  const unsigned char bad[] = {0x20, 0x80, 0xBF, 0xC3, 0xE0, 0xED, 0xF0, 0xFF};
  for (std::size_t at = 0; at < base.size(); ++at) {
    for (unsigned char b : bad) {
      std::string in = base;
      in[at] = static_cast<char>(b);
      ASSERT_EQ(Hex(To16(in)), Hex(Icu16(in))) << "byte " << at << " set to " << int(b);
    }
    if ((static_cast<unsigned char>(base[at]) & 0xF0u) == 0xE0u) {
      for (const char* form : {"\xE0\x80\x80", "\xED\xA0\x80", "\xE0\x9F\xBF", "\xED\xBF\xBF"}) {
        std::string in = base;
        in.replace(at, 3, form);
        ASSERT_EQ(Hex(To16(in)), Hex(Icu16(in))) << "form at " << at;
      }
    }
  }
}

// A 3- or 4-byte character cut after each of its bytes, at every offset of
// text with no ASCII block (2-byte characters, one ASCII byte for odd
// offsets), at the end of the input or followed by more text: the cut may
// fall on any block end, with the lead in the block before.
TEST(SysUnicodeIcu, CutSequenceAtEveryOffsetOfDenseText) {
  const std::string items[] = {"\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"};
  // With no tail the sequence is cut by the end of the input, with the second by a lead byte and
  // with the third by ASCII.
  const std::string tails[] = {"", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "zz"};
  for (std::size_t at = 0; at <= 140; ++at) {
    // Two-byte characters alone reach only even sizes, so an odd offset starts with one ASCII byte
    // and the head is exactly `at` bytes long. Offset 5 gives one a and two characters.
    std::string head = at % 2 != 0 ? "a" : "";
    while (head.size() < at) head += "\xC3\xA9";
    for (const std::string& item : items) {
      // The last cut equals the size of the item and leaves the character whole, so the intact
      // sequence is checked at each offset too.
      for (std::size_t cut = 1; cut <= item.size(); ++cut) {
        for (const std::string& tail : tails) {
          const std::string in = head + item.substr(0, cut) + tail;
          ASSERT_EQ(Hex(To16(in)), Hex(Icu16(in))) << "offset " << at << " cut " << cut;
        }
      }
    }
  }
}

// Each lead with a range rule (E0, ED, F0, F4) and a plain one of each width,
// followed by every byte value and then the continuations its length needs,
// at every position of texts on both sides of the short-text length (32
// bytes): the second byte decides between a character and U+FFFD, as ICU
// does.
TEST(SysUnicodeIcu, LeadWithEverySecondByteAtEveryPosition) {
  const unsigned char leads[] = {0xC2, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF1, 0xF4};
  for (unsigned char lead : leads) {
    for (int second = 0; second < 256; ++second) {
      for (int pos = 0; pos <= 34; ++pos) {
        std::string in;
        for (int i = 0; i < pos; ++i) in += AsciiAt(i);
        in += static_cast<char>(lead);
        in += static_cast<char>(second);
        in.append(lead >= 0xF0 ? 2 : lead >= 0xE0 ? 1 : 0, '\x80');
        ASSERT_EQ(Hex(To16(in)), Hex(Icu16(in))) << "input " << Hex(in);
      }
    }
  }
}

// A lead (well-formed or not) and every second byte where a long text's
// blocks meet, after and before 2-byte characters, so that the vector
// kernels reach the pair in the middle of a run of non-ASCII blocks: a
// sequence cut by a block's end, or a byte that no lead may precede, must
// give what ICU gives.
TEST(SysUnicodeIcu, LeadWithEverySecondByteWhereBlocksMeet) {
  const unsigned char leads[] = {0x80, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xED,
                                 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF};
  const int positions[] = {28, 29, 30, 31, 32, 33, 60, 61, 62, 63, 64, 65, 66,
                           124, 125, 126, 127, 128, 129};
  for (unsigned char lead : leads) {
    for (int second = 0; second < 256; ++second) {
      for (int pos : positions) {
        std::string in;
        while (static_cast<int>(in.size()) + 2 <= pos) in += "\xCE\xB1";  // U+03B1
        if (static_cast<int>(in.size()) < pos) in += 'a';
        in += static_cast<char>(lead);
        in += static_cast<char>(second);
        in.append(lead >= 0xF0 ? 2 : lead >= 0xE0 ? 1 : 0, '\x80');
        for (int k = 0; k < 40; ++k) in += "\xCE\xB1";
        ASSERT_EQ(Hex(To16(in)), Hex(Icu16(in))) << "input " << Hex(in);
      }
    }
  }
}

#if defined(__linux__)
// Two pages, the second inaccessible: a text or buffer placed to end where
// the first ends faults on any read or write past it.
class GuardedPage {
 public:
  GuardedPage() : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
    void* p = mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    base_ = static_cast<unsigned char*>(p);
    if (mprotect(base_ + page_, page_, PROT_NONE) != 0) {
      munmap(base_, 2 * page_);
      base_ = nullptr;
    }
  }
  ~GuardedPage() {
    if (base_ != nullptr) munmap(base_, 2 * page_);
  }
  GuardedPage(const GuardedPage&) = delete;
  GuardedPage& operator=(const GuardedPage&) = delete;
  // The first byte of the last `bytes` bytes before the inaccessible page.
  unsigned char* End(std::size_t bytes) const { return base_ + page_ - bytes; }
  bool Usable() const { return base_ != nullptr; }
  std::size_t Size() const { return page_; }

 private:
  std::size_t page_;
  unsigned char* base_ = nullptr;
};

// Texts of every length to past the vector blocks of every path, each
// ending where a readable page ends, converted into a buffer that ends where
// one ends too: the count and the fill read only the text and write only
// the units counted, and give what ICU gives (texts cut in a character
// included).
TEST(SysUnicodeBounds, TextsAndBuffersEndingAtAPageEnd) {
  GuardedPage in;
  GuardedPage out;
  ASSERT_TRUE(in.Usable() && out.Usable());
  const std::string samples[] = {
      "plain ASCII text, ",
      "\xCE\xA3\xCE\xAE\xCE\xBC\xCE\xB5\xCF\x81\xCE\xB1 ",  // Greek
      "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE5\xAD\x97",    // CJK
      "chat \xF0\x9F\x98\x80 ok \xF0\x9F\x8D\x95",
      "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",  // every width in turn
      "bad \xC0\xAF \xED\xA0\x80 \xF5 \xE2\x82",
  };
  for (const std::string& sample : samples) {
    std::string text;
    while (text.size() < 400) text += sample;
    for (std::size_t len = 0; len <= 400; ++len) {
      const std::string cut = text.substr(0, len);
      unsigned char* src = in.End(len);
      std::copy(cut.begin(), cut.end(), src);
      const char* chars = reinterpret_cast<const char*>(src);
      const int count = qel_SysUnicodeArray16uOfChar(0, nullptr, static_cast<int>(len), chars);
      ASSERT_LE(static_cast<std::size_t>(count) * 2, out.Size());
      auto* dst = reinterpret_cast<unsigned short*>(out.End(static_cast<std::size_t>(count) * 2));
      const int filled = qel_SysUnicodeArray16uOfChar(count, dst, static_cast<int>(len), chars);
      ASSERT_EQ(filled, count) << "length " << len << " of " << Hex(sample);
      ASSERT_EQ(Hex(Units(dst, dst + filled)), Hex(Icu16(cut))) << "length " << len;
    }
  }
}

// The same the other way: UTF-16 texts of every length to past the vector
// steps of every path (pairs, lone halves and each width among them), each
// ending where a readable page ends, converted into a buffer of exactly the
// counted bytes that ends where one ends too.
TEST(SysUnicodeBounds, Utf16TextsAndBuffersEndingAtAPageEnd) {
  GuardedPage in;
  GuardedPage out;
  ASSERT_TRUE(in.Usable() && out.Usable());
  const Units samples[] = {
      {'p', 'l', 'a', 'i', 'n', ' '},
      {0x3A3, 0x3AE, 'a', 0x3BC},
      {0xD55C, 0xAE00, ' ', 0x4E2D},
      {'c', 'h', 'a', 't', ' ', 0xD83D, 0xDE00, ' ', 0xD83C, 0xDF55},
      {'a', 0xE9, 0x20AC, 0xD83D, 0xDE00},
      {'b', 0xD800, 'c', 0xDC00, 0xDBFF, 0x7FF, 0xD83D},
  };
  for (const Units& sample : samples) {
    Units text;
    while (text.size() < 200) text.insert(text.end(), sample.begin(), sample.end());
    for (std::size_t len = 0; len <= 200; ++len) {
      auto* src = reinterpret_cast<unsigned short*>(in.End(len * 2));
      std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(len), src);
      const int n = static_cast<int>(len);
      const int count = qel_SysUnicodeArrayCharOf16u(0, nullptr, n, src);
      ASSERT_LE(static_cast<std::size_t>(count), out.Size());
      auto* dst = reinterpret_cast<char*>(out.End(static_cast<std::size_t>(count)));
      const int filled = qel_SysUnicodeArrayCharOf16u(count, dst, n, src);
      ASSERT_EQ(filled, count) << "length " << len;
      ASSERT_EQ(Hex(std::string(dst, dst + filled)),
                Hex(Icu8(Units(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(len)))))
          << "length " << len;
    }
  }
}
#endif

// ---------------------------------------------------------------------------
// Results near INT_MAX
//
// These read gigabytes, so they are disabled in the default run and have a
// ctest entry of their own that runs them. Sources cost little memory: zero
// bytes come from untouched anonymous pages, a repeated pattern from one small
// memory file mapped many times. Destinations are reserved, never touched.

#if defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__))
class Mapping {
 public:
  // Zero-filled anonymous memory.
  explicit Mapping(std::size_t bytes) : size_(bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    data_ = p == MAP_FAILED ? nullptr : static_cast<unsigned char*>(p);
  }
  // `pattern` (its size a multiple of the page size) repeated to `bytes`.
  Mapping(std::size_t bytes, const std::string& pattern) : size_(bytes) {
    const std::size_t chunk = pattern.size();
    size_ = (bytes + chunk - 1) / chunk * chunk;
    const int fd = memfd_create("qel_unicode_test", 0);
    if (fd < 0) return;
    void* base = MAP_FAILED;
    if (write(fd, pattern.data(), chunk) == static_cast<ssize_t>(chunk)) {
      base = mmap(nullptr, size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    }
    if (base != MAP_FAILED) {
      unsigned char* p = static_cast<unsigned char*>(base);
      bool ok = true;
      for (std::size_t at = 0; ok && at < size_; at += chunk) {
        ok = mmap(p + at, chunk, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0) != MAP_FAILED;
      }
      if (ok) {
        data_ = p;
      } else {
        munmap(base, size_);
      }
    }
    close(fd);
  }
  ~Mapping() {
    if (data_ != nullptr) munmap(data_, size_);
  }
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  unsigned char* data() const { return data_; }

 private:
  std::size_t size_;
  unsigned char* data_ = nullptr;
};

// INT_MAX - 1 is the largest result; INT_MAX is refused, and a fill that
// would produce it writes nothing.
TEST(SysUnicodeLimits, DISABLED_Utf8ToUtf16AtIntMax) {
  Mapping src(static_cast<std::size_t>(INT_MAX));
  Mapping dst(static_cast<std::size_t>(INT_MAX) * 2);
  ASSERT_NE(src.data(), nullptr);
  ASSERT_NE(dst.data(), nullptr);
  const char* s = reinterpret_cast<const char*>(src.data());
  // A zero byte is a valid character and gives one unit, so the result equals srcCount and the
  // limit can be met exactly.
  EXPECT_EQ(qel_SysUnicodeArray16uOfChar(0, nullptr, INT_MAX - 1, s), INT_MAX - 1);
  EXPECT_EQ(qel_SysUnicodeArray16uOfChar(0, nullptr, INT_MAX, s), 0);
  unsigned short* d = reinterpret_cast<unsigned short*>(dst.data());
  // One canary at the start stands for the whole buffer. Filling all of it would commit almost 4
  // GiB.
  d[0] = kCanary16;
  EXPECT_EQ(qel_SysUnicodeArray16uOfChar(INT_MAX, d, INT_MAX, s), 0);
  EXPECT_EQ(d[0], kCanary16);
}

// Three bytes per unit: the total passes INT_MAX with a third as many units,
// and a fill with dstCount INT_MAX is refused before writing.
TEST(SysUnicodeLimits, DISABLED_Utf16ToUtf8AtIntMax) {
  std::string pattern;
  // The length is given because the first byte is zero and would end a C string at once. The bytes
  // are in little-endian order, low byte first.
  for (int k = 0; k < (1 << 19); ++k) pattern.append("\x00\x08", 2);  // U+0800, 1 MiB
  // 715,827,882 units give 2,147,483,646 bytes, which is INT_MAX - 1. `units` is one more and
  // would give 2,147,483,649, which no int can hold.
  const std::size_t units = static_cast<std::size_t>(INT_MAX) / 3 + 1;
  Mapping src(units * 2, pattern);
  Mapping dst(static_cast<std::size_t>(INT_MAX));
  ASSERT_NE(src.data(), nullptr);
  ASSERT_NE(dst.data(), nullptr);
  const unsigned short* s = reinterpret_cast<const unsigned short*>(src.data());
  // Reading the last unit confirms the byte order of the pattern and that the mapping reaches this
  // far.
  ASSERT_EQ(s[units - 1], 0x800);
  EXPECT_EQ(qel_SysUnicodeArrayCharOf16u(0, nullptr, static_cast<int>(units - 1), s),
            INT_MAX - 1);
  EXPECT_EQ(qel_SysUnicodeArrayCharOf16u(0, nullptr, static_cast<int>(units), s), 0);
  char* d = reinterpret_cast<char*>(dst.data());
  d[0] = kCanary8;
  EXPECT_EQ(qel_SysUnicodeArrayCharOf16u(INT_MAX, d, static_cast<int>(units), s), 0);
  EXPECT_EQ(d[0], kCanary8);
}
#endif

}  // namespace
