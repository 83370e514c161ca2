// The string bridge between engine text and wxString: its calls to the array
// hooks, every scalar value both ways, ill-formed input, zero characters,
// exhausted memory, and a differential check against ICU on random bytes.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "gui/interf/gui_interf_str.h"
#include "support/test_heap.h"
#include "sys/sys_string.h"
#include "sys/sys_unicode.h"
#include "util/base/util_str.h"

// The engine's length and conversion functions, interposed for this test
// program: each forwards to the engine's own (the next definition) and, while
// a record is open, notes how the bridge called it.
struct qel_CTestSysCall {
  const char* fn;
  int dstCount;
  bool dstNull;
  int srcCount;
  const void* src;
  int result;
};
static std::vector<qel_CTestSysCall>* g_SysCalls = nullptr;

template <class F>
static F qel_TestNext(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

extern "C" int qel_SysStrlen(const char* chars) {
  static const auto next = qel_TestNext<int (*)(const char*)>("qel_SysStrlen");
  const int len = next(chars);
  if (g_SysCalls != nullptr)
    g_SysCalls->push_back({"strlen", 0, false, 0, chars, len});
  return len;
}

extern "C" int qel_SysUnicodeArray16uOfChar(int dstCount, unsigned short* dst,
                                            int srcCount, const char* src) {
  static const auto next =
      qel_TestNext<int (*)(int, unsigned short*, int, const char*)>(
          "qel_SysUnicodeArray16uOfChar");
  const int got = next(dstCount, dst, srcCount, src);
  if (g_SysCalls != nullptr)
    g_SysCalls->push_back(
        {"16uOfChar", dstCount, dst == nullptr, srcCount, src, got});
  return got;
}

extern "C" int qel_SysUnicodeArrayCharOf16u(int dstCount, char* dst,
                                            int srcCount,
                                            const unsigned short* src) {
  static const auto next =
      qel_TestNext<int (*)(int, char*, int, const unsigned short*)>(
          "qel_SysUnicodeArrayCharOf16u");
  const int got = next(dstCount, dst, srcCount, src);
  if (g_SysCalls != nullptr)
    g_SysCalls->push_back(
        {"CharOf16u", dstCount, dst == nullptr, srcCount, src, got});
  return got;
}

namespace {

using CodePoints = std::vector<unsigned int>;

constexpr unsigned int kFffd = 0xFFFD;

bool IsSurrogate(unsigned int cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

void AppendUtf8(std::string& out, unsigned int cp) {
  auto put = [&out](unsigned int b) { out.push_back(static_cast<char>(b)); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18));
    put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
}

std::string Utf8Of(const CodePoints& cps) {
  std::string out;
  for (unsigned int cp : cps) AppendUtf8(out, cp);
  return out;
}

// The wxString's characters as code points (wchar_t is 32-bit here).
CodePoints CharsOf(const wxString& str) {
  CodePoints out;
  for (std::size_t i = 0; i < str.Len(); ++i)
    out.push_back(static_cast<unsigned int>(str.wc_str()[i]));
  return out;
}

wxString WxOf(const CodePoints& chars) {
  std::wstring wide;
  for (unsigned int c : chars) wide.push_back(static_cast<wchar_t>(c));
  return wxString(wide);
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
    out += ' ';
  }
  return out;
}

static_assert(sizeof(wchar_t) == 4, "these tests read 32-bit wxString chars");

// ---------------------------------------------------------------------------
// The bridge's calls to the array hooks.

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// One owning array that allocates once: the empty release inside Alloc, the
// request from util_allocator.h line 97, the release of that block.
void ExpectOneArray(const std::vector<qel_CTestHeap::Call>& calls,
                    std::size_t at, unsigned int bytes) {
  ASSERT_GE(calls.size(), at + 3);
  EXPECT_EQ(calls[at].kind, qel_CTestHeap::Call::kDeleteArray);
  EXPECT_EQ(calls[at].block, nullptr);
  EXPECT_EQ(calls[at + 1].kind, qel_CTestHeap::Call::kNewArray);
  EXPECT_EQ(calls[at + 1].size, bytes);
  EXPECT_TRUE(EndsWith(calls[at + 1].file, "util_allocator.h"))
      << calls[at + 1].file;
  EXPECT_EQ(calls[at + 1].line, 97);
  EXPECT_NE(calls[at + 1].block, nullptr);
  EXPECT_EQ(calls[at + 2].kind, qel_CTestHeap::Call::kDeleteArray);
  EXPECT_EQ(calls[at + 2].block, calls[at + 1].block);
}

struct EngHookCase {
  const char* name;
  const char* chars;  // may be null
  unsigned int units;  // UTF-16 units the text converts to
};

const EngHookCase kEngHookCases[] = {
    {"null", nullptr, 0},
    {"empty", "", 0},
    {"ascii", "abc", 3},
    {"two-byte", "\xC3\xA4", 1},
    {"astral is a pair", "\xF0\x9F\x98\x80", 2},
    {"ill-formed", "\xC3\xF5\x80", 3},
    {"long ascii", "abcdefghijklmnopqrstuvwxyz0123456789", 36},
};

TEST(GuiInterfStrHooks, EngineToWxAsksOneBufferOfCountPlusOneUnits) {
  for (const EngHookCase& c : kEngHookCases) {
    SCOPED_TRACE(c.name);
    qel_CTestHeap heap;
    heap.Record();
    const wxString result = qel_GuiInterfWxStrOfEngChars(c.chars);
    const auto calls = heap.Calls();
    ASSERT_EQ(calls.size(), 3u);
    ExpectOneArray(calls, 0, (c.units + 1) * 2);
    EXPECT_EQ(heap.Live(), 0);
    EXPECT_EQ(heap.Mismatches(), 0);
    EXPECT_EQ(result.IsEmpty(), c.units == 0);
  }
}

TEST(GuiInterfStrHooks, StrAndStrBufVariantsMatchTheCharsVariant) {
  for (const EngHookCase& c : kEngHookCases) {
    SCOPED_TRACE(c.name);
    const wxString expected = qel_GuiInterfWxStrOfEngChars(c.chars);
    qel_CTestHeap heap;
    heap.Record();
    EXPECT_EQ(qel_GuiInterfWxStrOfEngStr(qel_CUtilStr(c.chars)), expected);
    EXPECT_EQ(qel_GuiInterfWxStrOfEngStrBuf(qel_CUtilStrBuf(c.chars)),
              expected);
    const auto calls = heap.Calls();
    ASSERT_EQ(calls.size(), 6u);
    ExpectOneArray(calls, 0, (c.units + 1) * 2);
    ExpectOneArray(calls, 3, (c.units + 1) * 2);
  }
}

// A count call of `fn` over n inputs that answers `count`, then a fill call
// of exactly that count over the same n inputs.
void ExpectCountThenFill(const qel_CTestSysCall& count, const qel_CTestSysCall& fill,
                         const char* fn, int n, int result) {
  EXPECT_STREQ(count.fn, fn);
  EXPECT_EQ(count.dstCount, 0);
  EXPECT_TRUE(count.dstNull);
  EXPECT_EQ(count.srcCount, n);
  EXPECT_EQ(count.result, result);
  EXPECT_STREQ(fill.fn, fn);
  EXPECT_EQ(fill.dstCount, result);
  EXPECT_FALSE(fill.dstNull);
  EXPECT_EQ(fill.srcCount, n);
  EXPECT_EQ(fill.src, count.src);
}

// Engine text to wx: the text is measured with qel_SysStrlen (never for a
// null pointer), then converted by a count call and a fill call of exactly
// that count, both given the measured length and the caller's pointer.
TEST(GuiInterfStrEngineCalls, MeasureThenCountThenFill) {
  static const char kZeroInside[] = "ab\0cd";
  const struct {
    const char* name;
    const char* chars;
    bool measured;
    int len;    // what the conversion calls are given
    int units;  // what the count call answers
  } kCases[] = {
      {"null", nullptr, false, 0, 0},
      {"empty", "", true, 0, 0},
      {"ascii", "abc", true, 3, 3},
      {"up to the first zero byte", kZeroInside, true, 2, 2},
      {"two-byte and astral", "\xC3\xA4\xF0\x9F\x98\x80", true, 6, 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<qel_CTestSysCall> calls;
    g_SysCalls = &calls;
    const wxString result = qel_GuiInterfWxStrOfEngChars(c.chars);
    g_SysCalls = nullptr;
    std::size_t at = 0;
    if (c.measured) {
      ASSERT_EQ(calls.size(), 3u);
      EXPECT_STREQ(calls[0].fn, "strlen");
      EXPECT_EQ(calls[0].src, c.chars);
      EXPECT_EQ(calls[0].result, c.len);
      at = 1;
    }
    ASSERT_EQ(calls.size(), at + 2);
    ExpectCountThenFill(calls[at], calls[at + 1], "16uOfChar", c.len, c.units);
    EXPECT_EQ(calls[at].src, c.chars);
    EXPECT_EQ(result.IsEmpty(), c.units == 0);
  }
}

struct WxHookCase {
  const char* name;
  CodePoints chars;
  // Size of the request for the 16-bit units: 0 for a text of up to 256
  // units (narrowed on the stack), else exactly its units (two for a
  // character above U+FFFF).
  unsigned int unitBytes;
  unsigned int bytes;  // UTF-8 bytes of those units
};

// n copies of the character c, then the characters of `tail`.
CodePoints Repeat(std::size_t n, unsigned int c, CodePoints tail = {}) {
  CodePoints cps(n, c);
  cps.insert(cps.end(), tail.begin(), tail.end());
  return cps;
}

const std::vector<WxHookCase> kWxHookCases = {
    {"empty", {}, 0, 0},
    {"ascii", {'a', 'b', 'c'}, 0, 3},
    {"bmp", {0xE4, 0x20AC}, 0, 5},
    {"astral", {0x1F600, 'x'}, 0, 5},
    {"two astral", {'a', 0x10000, 0x10FFFF}, 0, 9},
    {"surrogate code point", {0xD800}, 0, 3},
    {"above the last code point", {0x110000}, 0, 3},
    {"zero inside", {'a', 0, 'b'}, 0, 3},
    {"128 characters", Repeat(127, 'a', {0x1F600}), 0, 131},
    {"256 units on the stack", Repeat(254, 'a', {0x1F600}), 0, 258},
    {"257 units", Repeat(255, 'a', {0x1F600}), 514, 259},
    {"long bmp", Repeat(300, 0x20AC), 600, 900},
};

// Every length takes one byte array of count + 1 from the hooks; a text of
// more than 256 units first one array of its units, which goes back before
// the engine string is made.
TEST(GuiInterfStrHooks, WxToEngineAsksOneBufferOfCountPlusOneBytes) {
  using Call = qel_CTestHeap::Call;
  for (const WxHookCase& c : kWxHookCases) {
    SCOPED_TRACE(c.name);
    const wxString source = WxOf(c.chars);
    qel_CTestHeap heap;
    heap.Record();
    const qel_CUtilStr result = qel_GuiInterfEngStrOfWxStr(source);
    const auto calls = heap.Calls();
    EXPECT_EQ(heap.Live(), 0);
    EXPECT_EQ(heap.Mismatches(), 0);
    if (c.unitBytes == 0) {
      ASSERT_EQ(calls.size(), 3u);
      ExpectOneArray(calls, 0, c.bytes + 1);
      continue;
    }
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, Call::kDeleteArray);
    EXPECT_EQ(calls[0].block, nullptr);
    EXPECT_EQ(calls[1].kind, Call::kNewArray);
    EXPECT_EQ(calls[1].size, c.unitBytes);
    EXPECT_EQ(calls[1].line, 97);
    EXPECT_EQ(calls[2].kind, Call::kDeleteArray);
    EXPECT_EQ(calls[2].block, nullptr);
    EXPECT_EQ(calls[3].kind, Call::kNewArray);
    EXPECT_EQ(calls[3].size, c.bytes + 1);
    EXPECT_TRUE(EndsWith(calls[3].file, "util_allocator.h"));
    EXPECT_EQ(calls[3].line, 97);
    EXPECT_EQ(calls[4].kind, Call::kDeleteArray);
    EXPECT_EQ(calls[4].block, calls[1].block);
    EXPECT_EQ(calls[5].kind, Call::kDeleteArray);
    EXPECT_EQ(calls[5].block, calls[3].block);
  }
}

// A text of more than 256 characters with one above U+FFFF: one array of a
// unit a character, given back before an array of exactly its units, then
// the byte array of count + 1; never more than two alive, all given back.
TEST(GuiInterfStrHooks, WxToEngineLongTextWithAPairTakesTwoUnitArrays) {
  using Call = qel_CTestHeap::Call;
  const wxString source = WxOf(Repeat(300, 'a', {0x1F600}));
  qel_CTestHeap heap;
  heap.Record();
  const qel_CUtilStr result = qel_GuiInterfEngStrOfWxStr(source);
  EXPECT_EQ(std::string(result.GetChars()), std::string(300, 'a') + "\xF0\x9F\x98\x80");
  std::vector<unsigned int> sizes;
  std::vector<void*> alive;
  std::size_t most = 0;
  for (const Call& call : heap.Calls()) {
    if (call.kind == Call::kNewArray) {
      sizes.push_back(call.size);
      alive.push_back(call.block);
    } else if (call.kind == Call::kDeleteArray && call.block != nullptr) {
      ASSERT_FALSE(alive.empty());
      EXPECT_EQ(call.block, alive.front()) << "released in the order taken";
      alive.erase(alive.begin());
    }
    most = std::max(most, alive.size());
  }
  EXPECT_EQ(sizes, (std::vector<unsigned int>{301 * 2, 302 * 2, 305}));
  EXPECT_TRUE(alive.empty());
  EXPECT_EQ(most, 2u);
  EXPECT_EQ(heap.Live(), 0);
  EXPECT_EQ(heap.Mismatches(), 0);
}

// wx to engine: a count call over the text's units (its full length, zero
// characters included), then a fill call of exactly that count with the
// same units, for every length.
TEST(GuiInterfStrEngineCalls, WxToEngineCountsThenFills) {
  const struct {
    const char* name;
    CodePoints chars;
    int units;  // what both calls are given
    int bytes;  // what the count call answers
  } kCases[] = {
      {"empty", {}, 0, 0},
      {"ascii", {'a', 'b', 'c'}, 3, 3},
      {"zero inside", {'a', 0, 'b'}, 3, 3},
      {"astral is a pair", {0x1F600, 0xE4}, 3, 6},
      {"128 characters", Repeat(127, 'a', {0x1F600}), 129, 131},
      {"on the stack", Repeat(254, 'a', {0x1F600}), 256, 258},
      {"in a unit array", Repeat(255, 'a', {0x1F600}), 257, 259},
      {"long bmp", Repeat(300, 0x20AC), 300, 900},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const wxString source = WxOf(c.chars);
    std::vector<qel_CTestSysCall> calls;
    g_SysCalls = &calls;
    const qel_CUtilStr result = qel_GuiInterfEngStrOfWxStr(source);
    g_SysCalls = nullptr;
    ASSERT_EQ(calls.size(), 2u);
    ExpectCountThenFill(calls[0], calls[1], "CharOf16u", c.units, c.bytes);
    EXPECT_EQ(calls[1].result, c.bytes);
  }
}

// ---------------------------------------------------------------------------
// No memory from the array hook: nothing is written through the null block,
// the result is empty, and every buffer comes back, at each request.

struct ExhaustCase {
  const char* text;
  // Array requests of the wx -> engine direction: the byte array, and
  // before it the unit array of a text of more than 256 units (two for one
  // with a character above U+FFFF: one unit a character, then exactly its
  // units).
  int wxRequests;
};

// Above the 256 units a short text is narrowed to on the stack.
const std::string kLongAstral = std::string(300, 'a') + "\xF0\x90\x80\x80";

const ExhaustCase kExhaustCases[] = {
    {"", 1},
    {"a", 1},
    {"\xC3\xA4\xE2\x82\xAC", 1},
    {"\xF0\x9F\x98\x80", 1},
    {"0123456789abcdef0123456789abcdef\xF0\x90\x80\x80", 1},
    {kLongAstral.c_str(), 3}};

TEST(GuiInterfStrNoMemory, EngineToWxGivesEmpty) {
  for (const ExhaustCase& c : kExhaustCases) {
    SCOPED_TRACE(Hex(c.text));
    qel_CTestHeap heap;
    heap.FailAt(1);
    EXPECT_TRUE(qel_GuiInterfWxStrOfEngChars(c.text).IsEmpty());
    EXPECT_TRUE(heap.Fired());
    EXPECT_EQ(heap.Live(), 0);
    EXPECT_EQ(heap.Mismatches(), 0);
  }
}

TEST(GuiInterfStrNoMemory, WxToEngineGivesEmptyAtEachRequest) {
  for (const ExhaustCase& c : kExhaustCases) {
    const wxString source = wxString::FromUTF8(c.text);
    for (int nth = 1; nth <= c.wxRequests; ++nth) {
      SCOPED_TRACE(Hex(c.text) + " request " + std::to_string(nth));
      qel_CTestHeap heap;
      heap.FailAt(nth);
      EXPECT_STREQ(qel_GuiInterfEngStrOfWxStr(source).GetChars(), "");
      EXPECT_TRUE(heap.Fired());
      EXPECT_EQ(heap.Live(), 0);
      EXPECT_EQ(heap.Mismatches(), 0);
    }
  }
}

// A hook that throws (against its contract) still gets back every buffer the
// bridge took before.
TEST(GuiInterfStrNoMemory, AThrowingHookLeavesNoBufferBehind) {
  for (const ExhaustCase& c : kExhaustCases) {
    const wxString source = wxString::FromUTF8(c.text);
    {
      qel_CTestHeap heap;
      heap.ThrowAt(1);
      EXPECT_THROW(qel_GuiInterfWxStrOfEngChars(c.text), std::bad_alloc);
      EXPECT_EQ(heap.Live(), 0);
    }
    for (int nth = 1; nth <= c.wxRequests; ++nth) {
      SCOPED_TRACE(Hex(c.text) + " request " + std::to_string(nth));
      qel_CTestHeap heap;
      heap.ThrowAt(nth);
      EXPECT_THROW(qel_GuiInterfEngStrOfWxStr(source), std::bad_alloc);
      EXPECT_EQ(heap.Live(), 0);
      EXPECT_EQ(heap.Mismatches(), 0);
    }
  }
}

// ---------------------------------------------------------------------------
// Every scalar value survives engine -> wx -> engine, as one wxString
// character of its own value.

TEST(GuiInterfStrRoundTrip, EveryScalarValueInWholePlanes) {
  for (unsigned int plane = 0; plane <= 16; ++plane) {
    const unsigned int first = plane == 0 ? 1 : plane << 16;
    const unsigned int last = (plane << 16) | 0xFFFF;
    CodePoints cps;
    for (unsigned int cp = first; cp <= last; ++cp)
      if (!IsSurrogate(cp)) cps.push_back(cp);
    SCOPED_TRACE("plane " + std::to_string(plane));
    const std::string utf8 = Utf8Of(cps);
    const wxString wide = qel_GuiInterfWxStrOfEngChars(utf8.c_str());
    ASSERT_EQ(CharsOf(wide), cps);
    EXPECT_EQ(std::string(qel_GuiInterfEngStrOfWxStr(wide).GetChars()), utf8);
  }
}

TEST(GuiInterfStrRoundTrip, EveryScalarValueAlone) {
  unsigned int bad = 0;
  for (unsigned int cp = 1; cp <= 0x10FFFF; ++cp) {
    if (IsSurrogate(cp)) continue;
    std::string utf8;
    AppendUtf8(utf8, cp);
    const wxString wide = qel_GuiInterfWxStrOfEngChars(utf8.c_str());
    const bool ok = wide.Len() == 1 &&
                    static_cast<unsigned int>(wide[0].GetValue()) == cp &&
                    utf8 == qel_GuiInterfEngStrOfWxStr(wide).GetChars();
    if (!ok && bad++ < 10) ADD_FAILURE() << "U+" << std::hex << cp;
  }
  EXPECT_EQ(bad, 0u);
}

// Characters that need care at every offset of a run long enough for the
// vector paths, so each lands in a vector block and in the tail.
TEST(GuiInterfStrRoundTrip, CharactersThatNeedCareAtEveryOffset) {
  const unsigned int kSpecial[] = {0x7F,    0x80,    0x7FF,    0x800,
                                   0xD7FF,  0xE000,  0xFFFD,   0xFFFF,
                                   0x10000, 0x1F600, 0x10FFFF};
  // Lengths on both sides of the short-text buffer; offsets at the start
  // and at the end of each.
  const std::size_t kLengths[] = {40, 256, 257, 300};
  for (unsigned int special : kSpecial) {
    for (std::size_t length : kLengths) {
      for (std::size_t k = 0; k < 80; ++k) {
        const std::size_t at = k < 40 ? k : length - 80 + k;
        if (length == 40 && k >= 40) break;
        SCOPED_TRACE("U+" + std::to_string(special) + " at " +
                     std::to_string(at) + " of " + std::to_string(length));
        CodePoints cps(length, 'a');
        cps[at] = special;
        if (at + 2 < length)
          cps[at + 2] = 0x10000 + static_cast<unsigned int>(at);
        const std::string utf8 = Utf8Of(cps);
        const wxString wide = qel_GuiInterfWxStrOfEngChars(utf8.c_str());
        ASSERT_EQ(CharsOf(wide), cps);
        ASSERT_EQ(std::string(qel_GuiInterfEngStrOfWxStr(wide).GetChars()),
                  utf8);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Ill-formed engine text: one U+FFFD per maximal subpart.

struct IllFormedCase {
  const char* name;
  const char* bytes;
  CodePoints chars;
};

const std::vector<IllFormedCase> kIllFormed = {
    {"truncated two-byte", "\xC3", {kFffd}},
    {"truncated three-byte", "a\xE2\x82", {'a', kFffd}},
    {"truncated four-byte", "\xF0\x9F\x98z", {kFffd, 'z'}},
    {"truncated then valid", "\xE2\x82\xC3\xA4", {kFffd, 0xE4}},
    {"overlong two-byte", "\xC0\xAF", {kFffd, kFffd}},
    {"overlong C1", "\xC1\xBF", {kFffd, kFffd}},
    {"overlong three-byte", "\xE0\x80\xAF", {kFffd, kFffd, kFffd}},
    {"overlong four-byte", "\xF0\x80\x80\xAF", {kFffd, kFffd, kFffd, kFffd}},
    {"high surrogate", "\xED\xA0\x80", {kFffd, kFffd, kFffd}},
    {"low surrogate", "\xED\xBF\xBF", {kFffd, kFffd, kFffd}},
    {"encoded pair", "\xED\xA0\xBD\xED\xB8\x80",
     {kFffd, kFffd, kFffd, kFffd, kFffd, kFffd}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {kFffd, kFffd, kFffd, kFffd}},
    {"F5", "\xF5\x80\x80\x80", {kFffd, kFffd, kFffd, kFffd}},
    {"F8 to FF", "\xF8\xFB\xFC\xFE\xFF", {kFffd, kFffd, kFffd, kFffd, kFffd}},
    {"lone continuation", "\x80", {kFffd}},
    {"continuations", "a\xBF\x80\x9Fz", {'a', kFffd, kFffd, kFffd, 'z'}},
    {"extra continuation", "\xE2\x82\xAC\x80", {0x20AC, kFffd}},
    {"astral then continuation", "\xF0\x9F\x98\x80\x98", {0x1F600, kFffd}},
    {"lead before ascii", "\xE2(\xA1", {kFffd, '(', kFffd}},
    {"mixed", "a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d",
     {'a', kFffd, kFffd, kFffd, 'b', kFffd, 'c', kFffd, kFffd, 'd'}},
    {"at the end of a long run",
     "0123456789abcdef0123456789abcdef\xF0\x9F\x98",
     {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd',
      'e', 'f', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b',
      'c', 'd', 'e', 'f', kFffd}},
};

TEST(GuiInterfStrIllFormed, EachMaximalSubpartBecomesOneReplacement) {
  for (const IllFormedCase& c : kIllFormed) {
    SCOPED_TRACE(c.name);
    const wxString wide = qel_GuiInterfWxStrOfEngChars(c.bytes);
    EXPECT_EQ(CharsOf(wide), c.chars);
    // Back to the engine: the replacements are well-formed text now.
    EXPECT_EQ(std::string(qel_GuiInterfEngStrOfWxStr(wide).GetChars()),
              Utf8Of(c.chars));
  }
}

// ---------------------------------------------------------------------------
// wxString characters that are not scalar values, and zero characters.

struct WxCase {
  const char* name;
  CodePoints chars;
  CodePoints engine;  // code points of the engine text
};

const std::vector<WxCase> kWxCases = {
    {"empty", {}, {}},
    {"high surrogate", {0xD800}, {kFffd}},
    {"low surrogate", {'a', 0xDFFF, 'b'}, {'a', kFffd, 'b'}},
    // Two surrogate code points are two characters, never one pair.
    {"pair as two characters", {0xD83D, 0xDE00}, {kFffd, kFffd}},
    {"above U+10FFFF", {0x110000}, {kFffd}},
    {"largest wchar_t", {0x7FFFFFFF}, {kFffd}},
    {"negative wchar_t", {0xFFFFFFFF}, {kFffd}},
    {"astral", {0x10000, 0x10FFFF}, {0x10000, 0x10FFFF}},
    {"zero first", {0, 'a'}, {}},
    {"zero inside", {'a', 'b', 0, 'c'}, {'a', 'b'}},
    {"zero after astral", {0x1F600, 0, 0x1F600}, {0x1F600}},
    {"zero at the end of a long run",
     {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 0, 'b'},
     {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a'}},
};

TEST(GuiInterfStrWxToEngine, NonScalarCharactersAndZeros) {
  for (const WxCase& c : kWxCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::string(qel_GuiInterfEngStrOfWxStr(WxOf(c.chars)).GetChars()),
              Utf8Of(c.engine));
  }
}

// Characters at every offset of runs that take the vector paths: kept ones
// next to the vector limits, and replaced ones.
TEST(GuiInterfStrWxToEngine, CharactersAtEveryOffset) {
  struct Case {
    unsigned int wx;
    unsigned int engine;
  };
  const Case kCases[] = {
      {0xD7FF, 0xD7FF},  {0xE000, 0xE000},   {0xFFFF, 0xFFFF},
      {0x10000, 0x10000}, {0x10FFFF, 0x10FFFF}, {0xD800, kFffd},
      {0xDBFF, kFffd},   {0xDC00, kFffd},    {0xDFFF, kFffd},
      {0x110000, kFffd}, {0x80000000, kFffd}, {0xFFFFFFFF, kFffd}};
  for (const Case& c : kCases) {
    for (std::size_t at = 0; at < 40; ++at) {
      SCOPED_TRACE(std::to_string(c.wx) + " at " + std::to_string(at));
      CodePoints chars(40, 'x');
      chars[at] = c.wx;
      CodePoints engine = chars;
      engine[at] = c.engine;
      ASSERT_EQ(std::string(qel_GuiInterfEngStrOfWxStr(WxOf(chars)).GetChars()),
                Utf8Of(engine));
    }
  }
  // Two surrogate code points in a row, wherever a vector block cuts them.
  for (std::size_t at = 0; at + 1 < 40; ++at) {
    SCOPED_TRACE("pair at " + std::to_string(at));
    CodePoints chars(40, 'x');
    chars[at] = 0xD83D;
    chars[at + 1] = 0xDE00;
    CodePoints engine = chars;
    engine[at] = engine[at + 1] = kFffd;
    ASSERT_EQ(std::string(qel_GuiInterfEngStrOfWxStr(WxOf(chars)).GetChars()),
              Utf8Of(engine));
  }
}

TEST(GuiInterfStrEngineToWx, EmptyTextGivesEmptyString) {
  EXPECT_TRUE(qel_GuiInterfWxStrOfEngChars(nullptr).IsEmpty());
  EXPECT_TRUE(qel_GuiInterfWxStrOfEngChars("").IsEmpty());
  EXPECT_TRUE(qel_GuiInterfWxStrOfEngStr(qel_CUtilStr()).IsEmpty());
  EXPECT_TRUE(qel_GuiInterfWxStrOfEngStrBuf(qel_CUtilStrBuf()).IsEmpty());
}

// ---------------------------------------------------------------------------
// Differential check against ICU on random, mostly ill-formed bytes.

// Bytes that start, continue, break or bound sequences, and plain ASCII.
const unsigned char kAlphabet[] = {
    'a',  'Z',  0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
    0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3,
    0xF4, 0xF5, 0xF7, 0xF8, 0xFB, 0xFC, 0xFE, 0xFF};

// ICU's reading of the bytes, U+FFFD per maximal subpart, as code points.
CodePoints IcuCodePoints(const std::string& bytes) {
  std::vector<UChar> units(bytes.size() + 1);
  int32_t len = 0;
  UErrorCode err = U_ZERO_ERROR;
  u_strFromUTF8WithSub(units.data(), static_cast<int32_t>(units.size()), &len,
                       bytes.data(), static_cast<int32_t>(bytes.size()), 0xFFFD,
                       nullptr, &err);
  EXPECT_TRUE(U_SUCCESS(err)) << u_errorName(err);
  CodePoints out;
  for (int32_t i = 0; i < len; ++i) {
    const unsigned int u = units[static_cast<std::size_t>(i)];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < len) {
      const unsigned int low = units[static_cast<std::size_t>(i) + 1];
      if (low >= 0xDC00 && low <= 0xDFFF) {
        out.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    out.push_back(u);
  }
  return out;
}

TEST(GuiInterfStrIcu, RandomBytesReadAsIcuReadsThem) {
  std::mt19937 rng(20240611u);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 1);
  std::uniform_int_distribution<unsigned int> scalar(1, 0x10FFFF);
  std::uniform_int_distribution<int> len(0, 48);
  std::uniform_int_distribution<int> coin(0, 3);
  unsigned int bad = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    const int n = len(rng);
    for (int k = 0; k < n; ++k) {
      if (coin(rng) == 0) {
        // A valid character, sometimes cut short below.
        unsigned int cp = scalar(rng);
        if (IsSurrogate(cp)) cp = 0xFFFD;
        AppendUtf8(bytes, cp);
        if (coin(rng) == 0 && bytes.size() > 1) bytes.pop_back();
      } else {
        bytes.push_back(static_cast<char>(kAlphabet[pick(rng)]));
      }
    }
    const CodePoints expected = IcuCodePoints(bytes);
    const wxString wide = qel_GuiInterfWxStrOfEngChars(bytes.c_str());
    const bool ok =
        CharsOf(wide) == expected &&
        Utf8Of(expected) == qel_GuiInterfEngStrOfWxStr(wide).GetChars();
    if (!ok && bad++ < 10) ADD_FAILURE() << Hex(bytes);
  }
  EXPECT_EQ(bad, 0u);
}

}  // namespace
