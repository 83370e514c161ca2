// The string bridge (contract in gui_interf_str.h).
//
// Both directions go through 16-bit units in an owning array from the
// engine's array hooks, using the engine's converter (count call, fill call).
// With a 32-bit wchar_t the units are widened into the wxString's own buffer
// (short texts through a stack buffer), combining surrogate pairs; the other
// way, characters are narrowed to units, a character above U+FFFF as its
// surrogate pair. Runs that need no care take a vector path.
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
// Texts of up to this many units are widened in a stack buffer.
constexpr size_t kShortUnits = 128;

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

// Widens units[0..n) into out: a surrogate pair becomes one character and a
// lone surrogate U+FFFD (the converter leaves none, so the wxString never
// holds a surrogate code point). Returns the characters written, at most n.
// The units hold no zero: the engine text was read up to its first zero byte
// and the converter turns no other byte into a zero unit.
size_t WidenUnits(const Unit* units, size_t n, wchar_t* out) {
  size_t i = 0;
  size_t o = 0;
  for (;;) {
#if defined(QEL_GUI_INTERF_STR_SSE2)
    // Eight units at a time; with a surrogate among them, the unit after the
    // block is read too, for a pair that straddles its end.
    const __m128i zero = _mm_setzero_si128();
    const __m128i topMask = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
    const __m128i halfMask = _mm_set1_epi16(static_cast<short>(0xFC00));
    const __m128i lowHalf = _mm_set1_epi16(static_cast<short>(0xDC00));
    // (hi << 10) + lo + kPairBias is the character of the pair hi, lo.
    const __m128i pairBias = _mm_set1_epi32(0x10000 - (0xD800 << 10) - 0xDC00);
    while (n - i >= 8) {
      const __m128i v = Load(units + i);
      const __m128i special =
          _mm_cmpeq_epi16(_mm_and_si128(v, topMask), surrogate);
      if (_mm_movemask_epi8(special) == 0) {
        Store(out + o, _mm_unpacklo_epi16(v, zero));
        Store(out + o + 4, _mm_unpackhi_epi16(v, zero));
        i += 8;
        o += 8;
        continue;
      }
      if (n - i == 8) break;
      const unsigned surr = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_packs_epi16(special, zero)));
      const __m128i next = Load(units + i + 1);
      const __m128i pairV = _mm_andnot_si128(
          _mm_cmpeq_epi16(_mm_and_si128(v, halfMask), lowHalf),
          _mm_and_si128(special,
                        _mm_cmpeq_epi16(_mm_and_si128(next, halfMask), lowHalf)));
      const unsigned pair = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_packs_epi16(pairV, zero)));
      if ((surr & ~(pair | (pair << 1))) != 0) break;  // a lone surrogate
      alignas(16) wchar_t wide[8];
      for (int h = 0; h < 2; ++h) {
        const __m128i u = h == 0 ? _mm_unpacklo_epi16(v, zero) : _mm_unpackhi_epi16(v, zero);
        const __m128i x = h == 0 ? _mm_unpacklo_epi16(next, zero) : _mm_unpackhi_epi16(next, zero);
        const __m128i m = h == 0 ? _mm_unpacklo_epi16(pairV, pairV) : _mm_unpackhi_epi16(pairV, pairV);
        const __m128i joined = _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(u, 10), x), pairBias);
        Store(wide + 4 * h, _mm_or_si128(_mm_and_si128(m, joined), _mm_andnot_si128(m, u)));
      }
      // The low half of each pair is dropped; out[o..o + 8) is room the
      // result may use (o <= i), so the stores of dropped lanes stay in it.
      const unsigned keep = ~(pair << 1);
      for (unsigned j = 0; j < 8; ++j) {
        out[o] = wide[j];
        o += (keep >> j) & 1u;
      }
      i += 8 + (pair >> 7);
    }
#endif
    // One character, then back to the vector path.
    if (i == n) return o;
    const unsigned int u = units[i];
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

// The wxString of units[0..n) (zero-terminated at n). One named
// result on every path, so that it is built in the caller's object.
wxString WxStrOfUnits(const Unit* units, size_t n) {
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
  if (n <= kShortUnits) {
    // A short text is widened on the stack and moved in, which costs less
    // than growing the string in place.
    wchar_t local[kShortUnits];
    wide = std::wstring(local, WidenUnits(units, n, local));
  } else {
    wide.resize(n);
    wide.resize(WidenUnits(units, n, &wide[0]));
  }
#else
  std::wstring wide(n, L'\0');
  wide.resize(WidenUnits(units, n, &wide[0]));
  result = wide;
#endif
  return result;
}

// Copies the leading characters of wide[0..n) that are one unit each (below
// U+10000 and not a surrogate) to out; returns how many.
size_t NarrowPlain(const wchar_t* wide, size_t n, Unit* out) {
  size_t i = 0;
#if defined(QEL_GUI_INTERF_STR_SSE2)
  if (!kWideIs16) {
    // Sixteen characters at a time while all are below U+D800: an unsigned
    // compare, made signed by flipping the top bit. Packing them less 0x8000
    // keeps them exact; adding 0x8000 back restores them.
    const __m128i flip = _mm_set1_epi32(static_cast<int>(0x80000000u));
    const __m128i below = _mm_set1_epi32(static_cast<int>(0x8000D800u));
    const __m128i bias32 = _mm_set1_epi32(0x8000);
    const __m128i bias16 = _mm_set1_epi16(static_cast<short>(0x8000));
    while (n - i >= 16) {
      const __m128i a = Load(wide + i);
      const __m128i b = Load(wide + i + 4);
      const __m128i c = Load(wide + i + 8);
      const __m128i d = Load(wide + i + 12);
      const __m128i ok = _mm_and_si128(
          _mm_and_si128(_mm_cmplt_epi32(_mm_xor_si128(a, flip), below),
                        _mm_cmplt_epi32(_mm_xor_si128(b, flip), below)),
          _mm_and_si128(_mm_cmplt_epi32(_mm_xor_si128(c, flip), below),
                        _mm_cmplt_epi32(_mm_xor_si128(d, flip), below)));
      if (_mm_movemask_epi8(ok) != 0xFFFF) break;
      Store(out + i, _mm_add_epi16(_mm_packs_epi32(_mm_sub_epi32(a, bias32),
                                                   _mm_sub_epi32(b, bias32)),
                                   bias16));
      Store(out + i + 8,
            _mm_add_epi16(_mm_packs_epi32(_mm_sub_epi32(c, bias32),
                                          _mm_sub_epi32(d, bias32)),
                          bias16));
      i += 16;
    }
    // Then eight at a time, any character up to U+FFFF but a surrogate:
    // c >> 11 is 27 for D800..DFFF and above 31 for anything above U+FFFF.
    const __m128i surrogate = _mm_set1_epi32(0x1B);
    const __m128i bmpTop = _mm_set1_epi32(0x1F);
    while (n - i >= 8) {
      const __m128i a = Load(wide + i);
      const __m128i b = Load(wide + i + 4);
      const __m128i ta = _mm_srli_epi32(a, 11);
      const __m128i tb = _mm_srli_epi32(b, 11);
      const __m128i special =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(ta, surrogate),
                                    _mm_cmpgt_epi32(ta, bmpTop)),
                       _mm_or_si128(_mm_cmpeq_epi32(tb, surrogate),
                                    _mm_cmpgt_epi32(tb, bmpTop)));
      if (_mm_movemask_epi8(special) != 0) break;
      // Sign-extending the low half lets the signed pack keep it exactly.
      const __m128i la = _mm_srai_epi32(_mm_slli_epi32(a, 16), 16);
      const __m128i lb = _mm_srai_epi32(_mm_slli_epi32(b, 16), 16);
      Store(out + i, _mm_packs_epi32(la, lb));
      i += 8;
    }
  }
#endif
  for (; i < n; ++i) {
    const unsigned int c = static_cast<unsigned int>(wide[i]);
    if (c > 0xFFFFu || IsSurrogate(c)) break;
    out[i] = static_cast<Unit>(c);
  }
  return i;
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

// Converts units[0..n) into `bytes`: count + 1 bytes, zero-terminated after
// the converted text. False when no memory can be had.
bool BytesOfUnits(const Unit* units, int n, qel_CUtilOwnArray<char>& bytes) {
  const int count = qel_SysUnicodeArrayCharOf16u(0, nullptr, n, units);
  bytes.Alloc(count + 1);
  if (bytes == nullptr) return false;
  const int filled = qel_SysUnicodeArrayCharOf16u(count, bytes, n, units);
  bytes[filled] = 0;
  return true;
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
  qel_CUtilOwnArray<char> bytes;
  if (kWideIs16) {
    if (!BytesOfUnits(reinterpret_cast<const Unit*>(wide), static_cast<int>(n),
                      bytes))
      return qel_CUtilStr();
  } else {
    // One unit per character is the common case; a character above U+FFFF
    // asks the buffer anew at its full size. The unit buffer ends before the
    // engine string is made, so at most two buffers are alive at a time.
    qel_CUtilOwnArray<Unit> units;
    units.Alloc(static_cast<int>(n));
    if (units == nullptr) return qel_CUtilStr();
    const size_t plain = NarrowPlain(wide, n, units);
    size_t need = n;
    if (plain < n) {
      need = plain + UnitsOfWide(wide + plain, n - plain);
      if (need >= static_cast<size_t>(INT_MAX)) return qel_CUtilStr();
      if (need != n) {
        units.Alloc(static_cast<int>(need));
        if (units == nullptr) return qel_CUtilStr();
        NarrowPlain(wide, plain, units);
      }
      NarrowAny(wide + plain, n - plain, units + plain);
    }
    if (!BytesOfUnits(units, static_cast<int>(need), bytes))
      return qel_CUtilStr();
  }
  return qel_CUtilStr(static_cast<const char*>(bytes));
}
