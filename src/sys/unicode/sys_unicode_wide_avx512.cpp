// The widening with AVX-512 (F, BW, VL, VBMI2) and BMI2: 32 units per step
// (sys_unicode_wide.h). Compiled for that instruction
// set; the dispatch hands it out only to a CPU that has it.
#include <immintrin.h>

#include "sys/unicode/sys_unicode_wide_impl.h"

namespace qel_sys_unicode {
namespace {

inline unsigned PrefixMask(size_t len) {
  return static_cast<unsigned>(_bzhi_u32(~0u, static_cast<unsigned>(len < 32 ? len : 32)));
}

// Widens 16 units: the high half of each pair in `pair` becomes its
// character (the unit after it, in `next`, is the low half), each unit in
// `lone` U+FFFD, and the lanes in `keep` are compressed together and stored
// at out, exactly as many as there are.
inline void WidenSixteen(__m256i units, __m256i next, __mmask16 pair, __mmask16 lone,
                                    __mmask16 keep, wchar_t* out) {
  const __m512i u = _mm512_cvtepu16_epi32(units);
  const __m512i joined = _mm512_add_epi32(
      _mm512_add_epi32(_mm512_slli_epi32(u, 10), _mm512_cvtepu16_epi32(next)),
      _mm512_set1_epi32(static_cast<int>(0x10000u - (0xD800u << 10) - 0xDC00u)));
  __m512i c = _mm512_mask_mov_epi32(u, lone, _mm512_set1_epi32(static_cast<int>(kReplacement)));
  c = _mm512_mask_mov_epi32(c, pair, joined);
  const size_t k = static_cast<size_t>(__builtin_popcount(keep));
  _mm512_mask_storeu_epi32(out, static_cast<__mmask16>(PrefixMask(k)),
                           _mm512_maskz_compress_epi32(keep, c));
}

// Widens the 32 units in u (the unit after each in next; lanes outside `in`
// are zero in both) into out; `skip` is 1 when u's first unit is the low
// half of a pair that the step before joined. Returns the characters
// written; `skip` becomes the same for the step after.
inline size_t WidenThirtyTwo(__m512i u, __m512i next, unsigned in, unsigned surrogate,
                                        unsigned& skip, wchar_t* out) {
  const __m512i top6 = _mm512_set1_epi16(static_cast<short>(0xFC00));
  const unsigned pair =
      _mm512_cmpeq_epi16_mask(_mm512_and_si512(u, top6), _mm512_set1_epi16(static_cast<short>(0xD800))) &
      _mm512_cmpeq_epi16_mask(_mm512_and_si512(next, top6), _mm512_set1_epi16(static_cast<short>(0xDC00))) &
      in;
  const unsigned pairLow = (pair << 1) | skip;
  const unsigned lone = surrogate & ~(pair | pairLow);
  const unsigned keep = in & ~pairLow;
  WidenSixteen(_mm512_castsi512_si256(u), _mm512_castsi512_si256(next), static_cast<__mmask16>(pair),
               static_cast<__mmask16>(lone), static_cast<__mmask16>(keep), out);
  if ((in >> 16) != 0) {
    WidenSixteen(_mm512_extracti64x4_epi64(u, 1), _mm512_extracti64x4_epi64(next, 1),
                 static_cast<__mmask16>(pair >> 16), static_cast<__mmask16>(lone >> 16),
                 static_cast<__mmask16>(keep >> 16),
                 out + __builtin_popcount(keep & 0xFFFFu));
  }
  skip = pair >> 31;
  return static_cast<size_t>(__builtin_popcount(keep));
}

// 32 units per step, as 16-bit lanes: a step without a surrogate is widened
// as it is; otherwise each unit becomes a 32-bit lane, the high half of a
// pair its character and the low half nothing, and the lanes that stay are
// compressed together and stored, exactly as many as there are. The unit
// after a step is read with it (a second load one unit on) while it lies in
// the input; the last step's loads are masked to the input.
size_t WidenAvx512(const Unit* units, size_t n, wchar_t* out) {
  size_t i = 0;
  size_t o = 0;
  unsigned skip = 0;
  const __m512i top5 = _mm512_set1_epi16(static_cast<short>(0xF800));
  const __m512i high = _mm512_set1_epi16(static_cast<short>(0xD800));
  for (;;) {
    const size_t len = n - i;
    const bool last = len <= 32;
    const unsigned in = last ? PrefixMask(len) : ~0u;
    const __m512i u = _mm512_maskz_loadu_epi16(in, units + i);
    const unsigned surrogate = _mm512_mask_cmpeq_epi16_mask(in, _mm512_and_si512(u, top5), high);
    if ((surrogate | skip) == 0) {
      _mm512_mask_storeu_epi32(out + o, static_cast<__mmask16>(in),
                               _mm512_cvtepu16_epi32(_mm512_castsi512_si256(u)));
      if ((in >> 16) != 0) {
        _mm512_mask_storeu_epi32(out + o + 16, static_cast<__mmask16>(in >> 16),
                                 _mm512_cvtepu16_epi32(_mm512_extracti64x4_epi64(u, 1)));
      }
      if (last) return o + len;
      i += 32;
      o += 32;
      continue;
    }
    const __m512i next = _mm512_maskz_loadu_epi16(last ? in >> 1 : ~0u, units + i + 1);
    o += WidenThirtyTwo(u, next, in, surrogate, skip, out + o);
    if (last) return o;
    i += 32;
  }
}

}  // namespace

const Wide kWideAvx512 = {WidenAvx512};

}  // namespace qel_sys_unicode
