// The string bridge (contract in gui_interf_str.h).
//
// Both directions go through 16-bit units and the engine's converter: for
// every length one count call, one buffer of count + 1 from the engine's
// array hooks, the fill call, the terminator, the result made from the
// buffer, the buffer released. With a 32-bit wchar_t the units are widened
// into the wxString's own buffer, combining surrogate pairs; the other way,
// characters are narrowed to units, a character above U+FFFF as its
// surrogate pair, into a stack buffer for short texts and an array of the
// hooks for longer ones (sys/unicode/sys_unicode_narrow.h).
#include "gui/interf/gui_interf_str.h"

#include <climits>
#include <cstddef>
#include <string>

#include "sys/sys_string.h"
#include "sys/sys_unicode.h"
#include "sys/unicode/sys_unicode_narrow.h"
#include "sys/unicode/sys_unicode_wide.h"
#include "util/base/util_ownarray.h"

namespace {

using Unit = unsigned short;
using std::size_t;

constexpr bool kWideIs16 = sizeof(wchar_t) == 2;
// wxStrings of up to this many units are narrowed to units on the stack.
constexpr size_t kShortUnits = 256;
// Engine texts of up to this many bytes are looked through for 4-byte
// sequences: without one, each unit is one character.
constexpr int kScannedBytes = 32;

// True when bytes[0..n) holds no byte F0..FF: the converter makes a
// surrogate pair only of a 4-byte sequence, so none of the units is a
// surrogate. The text is read, not the units just written. One pass with no
// early exit, which the compiler turns into vector compares.
bool NoFourByteLead(const char* bytes, int n) {
  unsigned found = 0;
  for (int i = 0; i < n; ++i) found |= static_cast<unsigned char>(bytes[i]) >= 0xF0u ? 1u : 0u;
  return found == 0;
}

// The wxString of units[0..n) (zero-terminated at n). `onePerUnit` says
// that no unit is a surrogate, so each becomes one character as it is. One
// named result on every path, so that it is built in the caller's object.
inline wxString WxStrOfUnits(const Unit* units, size_t n, bool onePerUnit) {
  wxString result;
  if (kWideIs16) {
    result = reinterpret_cast<const wchar_t*>(units);
    return result;
  }
#if wxUSE_UNICODE_WCHAR && wxUSE_STL_BASED_WXSTRING
  // The wxString keeps its characters in a std::wstring, reached here through
  // the const accessor of a non-const string: the text is written in place,
  // with no second copy.
  auto& wide = const_cast<std::wstring&>(result.ToStdWstring());
  if (onePerUnit) {
    // Widened as the string's buffer is filled: one pass, no zero fill.
    wide = std::wstring(units, units + n);
  } else {
    // Grown to n first: the string's block is had while the units just
    // written reach the cache, and the widening writes into it directly.
    wide.resize(n);
    wide.resize(qel_SysUnicodeWidenUnits(units, n, &wide[0]));
  }
#else
  std::wstring wide(n, L'\0');
  wide.resize(qel_SysUnicodeWidenUnits(units, n, &wide[0]));
  result = wide;
#endif
  return result;
}

// WxStrOfUnits for texts longer than kScannedBytes, kept out of line:
// inlined into its caller, the widening loop of a 64 KiB ASCII text
// measured 1.4 times as long (the same instructions at another place),
// while a short text gains from the inlining.
__attribute__((noinline)) wxString WxStrOfLongUnits(const Unit* units, size_t n,
                                                    bool onePerUnit) {
  return WxStrOfUnits(units, n, onePerUnit);
}

// Converts units[0..n) into `bytes`: count + 1 bytes from the array hooks,
// zero-terminated after the converted text. False when no memory can be had.
bool BytesOfUnits(const Unit* units, int n, qel_CUtilOwnArray<char>& bytes) {
  const int count = qel_SysUnicodeArrayCharOf16u(0, nullptr, n, units);
  bytes.Alloc(count + 1);
  if (bytes == nullptr) return false;
  const int filled = qel_SysUnicodeArrayCharOf16u(count, bytes, n, units);
  bytes[filled] = 0;
  return true;
}

// The contract's steps, for every length: one count call, one array of
// count + 1 bytes from the engine's array hooks, the fill, the terminator,
// the engine string made from the array, the array released.
qel_CUtilStr EngStrOfUnits(const Unit* units, int n) {
  qel_CUtilOwnArray<char> bytes;
  if (!BytesOfUnits(units, n, bytes)) return qel_CUtilStr();
  return qel_CUtilStr(static_cast<const char*>(bytes));
}

// The engine string of wide[0..n), whose units number `need`: narrowed into
// one array of exactly that many from the array hooks, which ends before the
// engine string is made.
qel_CUtilStr EngStrOfNarrowed(const wchar_t* wide, size_t n, size_t need) {
  if (need >= static_cast<size_t>(INT_MAX)) return qel_CUtilStr();
  qel_CUtilOwnArray<char> bytes;
  {
    qel_CUtilOwnArray<Unit> units;
    units.Alloc(static_cast<int>(need));
    if (units == nullptr) return qel_CUtilStr();
    qel_SysUnicodeNarrowWide(wide, n, units);
    if (!BytesOfUnits(units, static_cast<int>(need), bytes)) return qel_CUtilStr();
  }
  return qel_CUtilStr(static_cast<const char*>(bytes));
}

// The engine string of a text of more than kShortUnits characters: narrowed
// into one array of n units from the array hooks, one a character, in one
// pass. A text with a character that takes a surrogate pair is measured from
// that character on and narrowed again (EngStrOfNarrowed) after the first
// array is released, so at most two arrays are alive at a time.
qel_CUtilStr EngStrOfLongWide(const wchar_t* wide, size_t n) {
  size_t single = 0;
  {
    qel_CUtilOwnArray<char> bytes;
    {
      qel_CUtilOwnArray<Unit> units;
      units.Alloc(static_cast<int>(n));
      if (units == nullptr) return qel_CUtilStr();
      single = qel_SysUnicodeNarrowUntilPair(wide, n, units);
      if (single == n && !BytesOfUnits(units, static_cast<int>(n), bytes)) return qel_CUtilStr();
    }
    if (single == n) return qel_CUtilStr(static_cast<const char*>(bytes));
  }
  return EngStrOfNarrowed(wide, n, single + qel_SysUnicodeUnitsOfWide(wide + single, n - single));
}

}  // namespace

wxString qel_GuiInterfWxStrOfEngChars(const char* chars) {
  const int len = chars != nullptr ? qel_SysStrlen(chars) : 0;
  const int count = qel_SysUnicodeArray16uOfChar(0, nullptr, len, chars);
  qel_CUtilOwnArray<unsigned short> units;
  units.Alloc(count + 1);
  if (units == nullptr) return wxString();
  const int filled = qel_SysUnicodeArray16uOfChar(count, units, len, chars);
  units[count] = 0;
  // As many units as bytes: every byte was ASCII or one U+FFFD, so no unit
  // is a surrogate.
  const size_t n = static_cast<size_t>(filled);
  if (len > kScannedBytes) return WxStrOfLongUnits(units, n, count == len);
  return WxStrOfUnits(units, n, count == len || NoFourByteLead(chars, len));
}

wxString qel_GuiInterfWxStrOfEngStr(const qel_CUtilStr& str) {
  return qel_GuiInterfWxStrOfEngChars(str.GetChars());
}

wxString qel_GuiInterfWxStrOfEngStrBuf(const qel_CUtilStrBuf& buf) {
  return qel_GuiInterfWxStrOfEngChars(buf.GetChars());
}

qel_CUtilStr qel_GuiInterfEngStrOfWxStr(const wxString& str) {
  const wchar_t* wide = str.wc_str();
  const size_t n = str.Len();
  if (n >= static_cast<size_t>(INT_MAX)) return qel_CUtilStr();
  if (kWideIs16) return EngStrOfUnits(reinterpret_cast<const Unit*>(wide), static_cast<int>(n));
  // With a 32-bit wchar_t the characters are first narrowed to units, one a
  // character up to the first that takes a surrogate pair: on the stack for
  // a text of up to kShortUnits units, else into an array from the hooks.
  if (n > kShortUnits) return EngStrOfLongWide(wide, n);
  Unit local[kShortUnits];
  const size_t single = qel_SysUnicodeNarrowUntilPair(wide, n, local);
  if (single == n) return EngStrOfUnits(local, static_cast<int>(n));
  const size_t need = single + qel_SysUnicodeUnitsOfWide(wide + single, n - single);
  if (need > kShortUnits) return EngStrOfNarrowed(wide, n, need);
  qel_SysUnicodeNarrowWide(wide + single, n - single, local + single);
  return EngStrOfUnits(local, static_cast<int>(need));
}
