// The wide side with SSE2, the x86-64 baseline (sys_unicode_wide.h).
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

// Copies the leading characters of wide[0..n) that are one unit each (below
// U+10000 and not a surrogate) to out; returns how many.
size_t NarrowPlain(const wchar_t* wide, size_t n, Unit* out) {
  size_t i = 0;
  {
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
  for (; i < n; ++i) {
    const unsigned int c = static_cast<unsigned int>(wide[i]);
    if (c > 0xFFFFu || IsSurrogate(c)) break;
    out[i] = static_cast<Unit>(c);
  }
  return i;
}

size_t NarrowSse2(const wchar_t* wide, size_t n, Unit* out) {
  size_t i = 0;
  size_t o = 0;
  for (;;) {
    const size_t k = NarrowPlain(wide + i, n - i, out + o);
    i += k;
    o += k;
    if (i == n) return o;
    o += NarrowOne(static_cast<uint32_t>(wide[i]), out + o);
    ++i;
  }
}


}  // namespace

const Wide kWideSse2 = {WidenSse2, UnitsOfWideTail, NarrowSse2};

}  // namespace qel_sys_unicode
