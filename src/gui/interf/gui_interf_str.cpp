// The string bridge (contract in gui_interf_str.h).
//
// Both directions go through 16-bit units in an owning array from the
// engine's array hooks, using the engine's converter (count call, fill call).
// With a 32-bit wchar_t the units are widened straight into the wxString's
// own buffer, combining surrogate pairs; the other way, characters are
// narrowed to units, a character above U+FFFF as its surrogate pair. Runs
// that need no care take a vector path.
#include "gui/interf/gui_interf_str.h"

#include <climits>
#include <cstddef>
#include <string>

#include "sys/sys_string.h"
#include "sys/sys_unicode.h"
#include "util/base/util_ownarray.h"

#if defined(__SSE2__) || defined(_M_X64) || \
    (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#  define QEL_GUI_INTERF_STR_SSE2 1
#  include <emmintrin.h>
#endif

namespace {

using Unit = unsigned short;
using std::size_t;

constexpr bool kWideIs16 = sizeof(wchar_t) == 2;
constexpr unsigned int kReplacement = 0xFFFD;

inline bool IsSurrogate(unsigned int u) { return (u & 0xF800u) == 0xD800u; }
inline bool IsHighSurrogate(unsigned int u) { return (u & 0xFC00u) == 0xD800u; }
inline bool IsLowSurrogate(unsigned int u) { return (u & 0xFC00u) == 0xDC00u; }

#if defined(QEL_GUI_INTERF_STR_SSE2)
inline __m128i Load(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
inline void Store(void* p, __m128i v) {
  _mm_storeu_si128(static_cast<__m128i*>(p), v);
}
#endif

// Widens units[0..n) into out, stopping at the first zero unit; a surrogate
// pair becomes one character and a lone surrogate U+FFFD (the converter
// leaves none, so the wxString never holds a surrogate code point). Returns
// the characters written, at most n.
size_t WidenUnits(const Unit* units, size_t n, wchar_t* out) {
  size_t i = 0;
  size_t o = 0;
  for (;;) {
#if defined(QEL_GUI_INTERF_STR_SSE2)
    // Eight units at a time while none is zero or a surrogate.
    const __m128i zero = _mm_setzero_si128();
    const __m128i topMask = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
    while (n - i >= 8) {
      const __m128i v = Load(units + i);
      const __m128i special =
          _mm_or_si128(_mm_cmpeq_epi16(v, zero),
                       _mm_cmpeq_epi16(_mm_and_si128(v, topMask), surrogate));
      if (_mm_movemask_epi8(special) != 0) break;
      Store(out + o, _mm_unpacklo_epi16(v, zero));
      Store(out + o + 4, _mm_unpackhi_epi16(v, zero));
      i += 8;
      o += 8;
    }
#endif
    // One character, then back to the vector path.
    if (i == n) return o;
    const unsigned int u = units[i];
    if (u == 0) return o;
    if (!IsSurrogate(u)) {
      out[o++] = static_cast<wchar_t>(u);
      ++i;
    } else if (IsHighSurrogate(u) && i + 1 < n &&
               IsLowSurrogate(units[i + 1])) {
      out[o++] = static_cast<wchar_t>(0x10000u + ((u - 0xD800u) << 10) +
                                      (units[i + 1] - 0xDC00u));
      i += 2;
    } else {
      out[o++] = static_cast<wchar_t>(kReplacement);
      ++i;
    }
  }
}

// The wxString of units[0..n) (zero-terminated at or after n).
wxString WxStrOfUnits(const Unit* units, size_t n) {
  if (kWideIs16) return wxString(reinterpret_cast<const wchar_t*>(units));
  wxString result;
#if wxUSE_UNICODE_WCHAR && wxUSE_STL_BASED_WXSTRING
  // The wxString keeps its characters in a std::wstring, reached here through
  // the const accessor of a non-const string: the text is written in place,
  // with no second copy.
  auto& wide = const_cast<std::wstring&>(result.ToStdWstring());
  wide.resize(n);
  wide.resize(WidenUnits(units, n, &wide[0]));
#else
  std::wstring wide(n, L'\0');
  wide.resize(WidenUnits(units, n, &wide[0]));
  result = wide;
#endif
  return result;
}

// Where the scan for characters that are not copied as one unit (surrogate
// code points and everything above U+FFFF) can stop: the index of the first
// such character, or n.
size_t PlainPrefix(const wchar_t* wide, size_t n) {
  size_t i = 0;
#if defined(QEL_GUI_INTERF_STR_SSE2)
  if (!kWideIs16) {
    // c >> 11 is 27 for D800..DFFF and above 31 for anything above U+FFFF.
    const __m128i surrogate = _mm_set1_epi32(0x1B);
    const __m128i bmpTop = _mm_set1_epi32(0x1F);
    while (n - i >= 8) {
      const __m128i a = _mm_srli_epi32(Load(wide + i), 11);
      const __m128i b = _mm_srli_epi32(Load(wide + i + 4), 11);
      const __m128i special = _mm_or_si128(
          _mm_or_si128(_mm_cmpeq_epi32(a, surrogate), _mm_cmpgt_epi32(a, bmpTop)),
          _mm_or_si128(_mm_cmpeq_epi32(b, surrogate), _mm_cmpgt_epi32(b, bmpTop)));
      if (_mm_movemask_epi8(special) != 0) break;
      i += 8;
    }
  }
#endif
  while (i < n) {
    const unsigned int c = static_cast<unsigned int>(wide[i]);
    if (c > 0xFFFFu || IsSurrogate(c)) break;
    ++i;
  }
  return i;
}

// Copies wide[0..n), all characters below U+10000 and none a surrogate, as
// units.
void NarrowPlain(const wchar_t* wide, size_t n, Unit* out) {
  size_t i = 0;
#if defined(QEL_GUI_INTERF_STR_SSE2)
  if (!kWideIs16) {
    while (n - i >= 8) {
      // Sign-extending the low half lets the signed pack keep it exactly.
      const __m128i a =
          _mm_srai_epi32(_mm_slli_epi32(Load(wide + i), 16), 16);
      const __m128i b =
          _mm_srai_epi32(_mm_slli_epi32(Load(wide + i + 4), 16), 16);
      Store(out + i, _mm_packs_epi32(a, b));
      i += 8;
    }
  }
#endif
  for (; i < n; ++i) out[i] = static_cast<Unit>(wide[i]);
}

// Units that wide[0..n) becomes: two for a character U+10000..U+10FFFF, one
// for anything else.
size_t UnitsOfWide(const wchar_t* wide, size_t n) {
  size_t units = n;
  for (size_t i = 0; i < n; ++i) {
    const unsigned int c = static_cast<unsigned int>(wide[i]);
    if (c > 0xFFFFu && c <= 0x10FFFFu) ++units;
  }
  return units;
}

// Writes wide[0..n) as units: a character U+10000..U+10FFFF as its surrogate
// pair, a surrogate code point or anything above U+10FFFF as U+FFFD.
void NarrowAny(const wchar_t* wide, size_t n, Unit* out) {
  size_t o = 0;
  for (size_t i = 0; i < n; ++i) {
    const unsigned int c = static_cast<unsigned int>(wide[i]);
    if (c <= 0xFFFFu) {
      out[o++] = static_cast<Unit>(IsSurrogate(c) ? kReplacement : c);
    } else if (c <= 0x10FFFFu) {
      out[o++] = static_cast<Unit>(0xD800u + ((c - 0x10000u) >> 10));
      out[o++] = static_cast<Unit>(0xDC00u + ((c - 0x10000u) & 0x3FFu));
    } else {
      out[o++] = static_cast<Unit>(kReplacement);
    }
  }
}

// Engine text of units[0..n): ends at the first zero byte of the result.
qel_CUtilStr EngStrOfUnits(const Unit* units, int n) {
  const int count = qel_SysUnicodeArrayCharOf16u(0, nullptr, n, units);
  qel_CUtilOwnArray<char> bytes;
  bytes.Alloc(count + 1);
  if (bytes == nullptr) return qel_CUtilStr();
  const int filled = qel_SysUnicodeArrayCharOf16u(count, bytes, n, units);
  bytes[filled] = 0;
  return qel_CUtilStr(static_cast<const char*>(bytes));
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
  return WxStrOfUnits(units, static_cast<size_t>(filled));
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
  if (kWideIs16)
    return EngStrOfUnits(reinterpret_cast<const Unit*>(wide),
                         static_cast<int>(n));
  const size_t plain = PlainPrefix(wide, n);
  const size_t need =
      plain == n ? n : plain + UnitsOfWide(wide + plain, n - plain);
  if (need >= static_cast<size_t>(INT_MAX)) return qel_CUtilStr();
  qel_CUtilOwnArray<Unit> units;
  units.Alloc(static_cast<int>(need));
  if (units == nullptr) return qel_CUtilStr();
  NarrowPlain(wide, plain, units);
  NarrowAny(wide + plain, n - plain, units + plain);
  return EngStrOfUnits(units, static_cast<int>(need));
}
