// The widening with SSE2, the x86-64 baseline (sys_unicode_wide.h).
#include <emmintrin.h>

#include "sys/unicode/sys_unicode_wide_impl.h"

namespace qel_sys_unicode {
namespace {

inline __m128i Load(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
inline void Store(void* p, __m128i v) {
  _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

// Widens units[0..n) into out: a surrogate pair becomes one character and a
// lone surrogate U+FFFD (the converter leaves none, so the wxString never
// holds a surrogate code point). Returns the characters written, at most n.
// The units hold no zero: the engine text was read up to its first zero byte
// and the converter turns no other byte into a zero unit.
size_t WidenSse2(const Unit* units, size_t n, wchar_t* out) {
  size_t i = 0;
  size_t o = 0;
  for (;;) {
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
    // One character, then back to the vector path.
    if (i == n) return o;
    i += WidenOne(units + i, n - i, out + o++);
  }
}

}  // namespace

const Wide kWideSse2 = {WidenSse2};

}  // namespace qel_sys_unicode
