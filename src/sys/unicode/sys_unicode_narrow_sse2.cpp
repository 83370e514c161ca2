// The narrowing with SSE2, the x86-64 baseline (sys_unicode_narrow.h).
#include "sys/unicode/sys_unicode_narrow_impl.h"
#include "sys/unicode/sys_unicode_sse2.h"

namespace qel_sys_unicode {
namespace {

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

size_t NarrowUntilPairSse2(const wchar_t* wide, size_t n, Unit* out) {
  size_t i = 0;
  for (;;) {
    i += NarrowPlain(wide + i, n - i, out + i);
    if (i == n || IsAstral(static_cast<uint32_t>(wide[i]))) return i;
    out[i++] = static_cast<Unit>(kReplacement);  // a surrogate, or above U+10FFFF
  }
}

}  // namespace

const Narrow kNarrowSse2 = {UnitsOfWideTail, NarrowSse2, NarrowUntilPairSse2};

}  // namespace qel_sys_unicode
