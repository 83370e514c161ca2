// The narrowing with AVX-512 (F, BW, VL, VBMI2) and BMI2: 16 characters per
// step (sys_unicode_narrow.h). Compiled for that instruction set; the
// dispatch hands it out only to a CPU that has it.
#include <immintrin.h>

#include "sys/unicode/sys_unicode_narrow_impl.h"

namespace qel_sys_unicode {
namespace {

inline unsigned PrefixMask(size_t len) {
  return static_cast<unsigned>(_bzhi_u32(~0u, static_cast<unsigned>(len < 32 ? len : 32)));
}

size_t UnitsOfWideAvx512(const wchar_t* wide, size_t n) {
  size_t units = n;
  for (size_t i = 0; i < n; i += 16) {
    const __mmask16 in = static_cast<__mmask16>(PrefixMask(n - i));
    const __m512i c = _mm512_maskz_loadu_epi32(in, wide + i);
    const __mmask16 astral = static_cast<__mmask16>(
        _mm512_mask_cmpgt_epu32_mask(in, c, _mm512_set1_epi32(0xFFFF)) &
        _mm512_cmple_epu32_mask(c, _mm512_set1_epi32(0x10FFFF)));
    units += static_cast<size_t>(__builtin_popcount(astral));
  }
  return units;
}

// 16 characters per step; with one above U+FFFF among them, each becomes
// two 16-bit lanes (its pair, or the unit and a lane that is dropped) and
// the lanes that stay are compressed together.
size_t NarrowWideAvx512(const wchar_t* wide, size_t n, Unit* out) {
  size_t o = 0;
  for (size_t i = 0; i < n; i += 16) {
    const size_t len = n - i < 16 ? n - i : 16;
    const __mmask16 in = static_cast<__mmask16>(PrefixMask(len));
    const __m512i c = _mm512_maskz_loadu_epi32(in, wide + i);
    const __mmask16 big = _mm512_cmpgt_epu32_mask(c, _mm512_set1_epi32(0xFFFF));
    const __mmask16 surrogate = _mm512_cmpeq_epi32_mask(
        _mm512_and_si512(c, _mm512_set1_epi32(static_cast<int>(0xFFFFF800u))),
        _mm512_set1_epi32(0xD800));
    if ((big | surrogate) == 0) {
      _mm512_mask_cvtepi32_storeu_epi16(out + o, in, c);
      o += len;
      continue;
    }
    const __mmask16 astral = static_cast<__mmask16>(
        big & _mm512_cmple_epu32_mask(c, _mm512_set1_epi32(0x10FFFF)));
    const __mmask16 bad = static_cast<__mmask16>((big & ~astral) | surrogate);
    const __m512i v = _mm512_sub_epi32(c, _mm512_set1_epi32(0x10000));
    // Pair: high half in the low 16 bits of the lane, low half above it.
    const __m512i pair = _mm512_or_si512(
        _mm512_add_epi32(_mm512_srli_epi32(v, 10), _mm512_set1_epi32(0xD800)),
        _mm512_slli_epi32(_mm512_or_si512(_mm512_and_si512(v, _mm512_set1_epi32(0x3FF)),
                                          _mm512_set1_epi32(0xDC00)),
                          16));
    __m512i lanes = _mm512_mask_mov_epi32(c, bad, _mm512_set1_epi32(static_cast<int>(kReplacement)));
    lanes = _mm512_mask_mov_epi32(lanes, astral, pair);
    // Even 16-bit lanes for every character, odd ones for the low halves.
    const __mmask32 keep = static_cast<__mmask32>(
        _pdep_u32(in, 0x55555555u) | _pdep_u32(astral, 0xAAAAAAAAu));
    const size_t k = static_cast<size_t>(__builtin_popcount(keep));
    _mm512_mask_storeu_epi16(out + o, PrefixMask(k), _mm512_maskz_compress_epi16(keep, lanes));
    o += k;
  }
  return o;
}

// 32 characters per step: while all are below U+D800 they are packed as
// they are, with one permutation; otherwise surrogates and characters above
// U+10FFFF become U+FFFD, and the step stops at its first character
// U+10000..U+10FFFF. The last step's loads are masked to the input.
size_t NarrowUntilPairAvx512(const wchar_t* wide, size_t n, Unit* out) {
  alignas(64) static constexpr Unit kEven[32] = {0,  2,  4,  6,  8,  10, 12, 14, 16, 18, 20,
                                                 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42,
                                                 44, 46, 48, 50, 52, 54, 56, 58, 60, 62};
  const __m512i even = _mm512_load_si512(kEven);
  const __m512i ffff = _mm512_set1_epi32(0xFFFF);
  size_t i = 0;
  for (;;) {
    const size_t len = n - i < 32 ? n - i : 32;
    if (len == 0) return i;
    const unsigned in = PrefixMask(len);
    const __m512i a = _mm512_maskz_loadu_epi32(static_cast<__mmask16>(in), wide + i);
    const __m512i b = _mm512_maskz_loadu_epi32(static_cast<__mmask16>(in >> 16), wide + i + 16);
    if (_mm512_cmpge_epu32_mask(_mm512_max_epu32(a, b), _mm512_set1_epi32(0xD800)) == 0) {
      _mm512_mask_storeu_epi16(out + i, in, _mm512_permutex2var_epi16(a, even, b));
      i += len;
      continue;
    }
    // Lanes outside the input are zero: neither replaced nor astral.
    unsigned astral = 0;
    __m512i lanes[2] = {a, b};
    for (int h = 0; h < 2; ++h) {
      const __m512i c = lanes[h];
      const __mmask16 big = _mm512_cmpgt_epu32_mask(c, ffff);
      const __mmask16 pairs = static_cast<__mmask16>(
          big & _mm512_cmple_epu32_mask(c, _mm512_set1_epi32(0x10FFFF)));
      const __mmask16 surrogate = _mm512_cmpeq_epi32_mask(
          _mm512_and_si512(c, _mm512_set1_epi32(static_cast<int>(0xFFFFF800u))),
          _mm512_set1_epi32(0xD800));
      lanes[h] = _mm512_mask_mov_epi32(c, static_cast<__mmask16>((big & ~pairs) | surrogate),
                                       _mm512_set1_epi32(static_cast<int>(kReplacement)));
      astral |= static_cast<unsigned>(pairs) << (16 * h);
    }
    const __m512i units = _mm512_permutex2var_epi16(lanes[0], even, lanes[1]);
    if (astral != 0) {
      const size_t k = static_cast<size_t>(__builtin_ctz(astral));
      _mm512_mask_storeu_epi16(out + i, PrefixMask(k), units);
      return i + k;
    }
    _mm512_mask_storeu_epi16(out + i, in, units);
    i += len;
  }
}

}  // namespace

const Narrow kNarrowAvx512 = {UnitsOfWideAvx512, NarrowWideAvx512, NarrowUntilPairAvx512};

}  // namespace qel_sys_unicode
