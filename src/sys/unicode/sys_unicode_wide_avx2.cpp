// The widening with AVX2 and BMI2: 16 units per step (sys_unicode_wide.h).
// Compiled for AVX2 and BMI2; the dispatch hands it out only to a CPU that
// has them.
#include <immintrin.h>

#include "sys/unicode/sys_unicode_wide_impl.h"

namespace qel_sys_unicode {
namespace {

inline __m256i Units16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
inline __m256i Load(const void* p) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}
inline void Store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
inline __m128i Load8(const Unit* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline __m256i Lanes32(int v) { return _mm256_set1_epi32(v); }

// The characters of the 8 units at units[0..8): u the units and next the
// unit after each, as 32-bit lanes; `skip` is 1 when the first unit is the
// low half of a pair that the step before joined, and becomes the same for
// the step after. A pair becomes one character at its high half's lane, a
// lone surrogate U+FFFD, and the lanes that stay are packed to the front by
// a permutation whose indexes are the kept lanes' numbers, taken out of
// 0..7 with pext. Stores 8 characters at out (those past the count
// returned are garbage); returns the count.
inline size_t WidenEight(__m256i u, __m256i next, unsigned& skip, wchar_t* out) {
  const __m256i pairV = _mm256_and_si256(
      _mm256_cmpeq_epi32(_mm256_and_si256(u, Lanes32(0xFC00)), Lanes32(0xD800)),
      _mm256_cmpeq_epi32(_mm256_and_si256(next, Lanes32(0xFC00)), Lanes32(0xDC00)));
  const __m256i surrogate =
      _mm256_cmpeq_epi32(_mm256_and_si256(u, Lanes32(0xF800)), Lanes32(0xD800));
  const __m256i joined = _mm256_add_epi32(
      _mm256_add_epi32(_mm256_slli_epi32(u, 10), next),
      Lanes32(static_cast<int>(0x10000u - (0xD800u << 10) - 0xDC00u)));
  const __m256i c = _mm256_blendv_epi8(
      _mm256_blendv_epi8(u, Lanes32(static_cast<int>(kReplacement)), surrogate), joined, pairV);
  const unsigned pair = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(pairV)));
  const unsigned keep = ~((pair << 1) | skip) & 0xFFu;
  skip = pair >> 7;
  const uint64_t lanes = _pext_u64(0x0706050403020100ull, _pdep_u64(keep, 0x0101010101010101ull) * 0xFF);
  const __m256i index = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(lanes)));
  Store(out, _mm256_permutevar8x32_epi32(c, index));
  return static_cast<size_t>(__builtin_popcount(keep));
}

// 16 units per step: a step without a surrogate is widened as it is, one
// with a surrogate 8 units at a time by WidenEight. Its stores may write up
// to 7 characters past its count: steps are taken while 32 units remain, so
// that the at least 8 characters of the 16 units after them overwrite those.
// The rest: 16 units at a time while they hold no surrogate, then one
// character at a time.
size_t WidenAvx2(const Unit* units, size_t n, wchar_t* out) {
  size_t i = 0;
  size_t o = 0;
  unsigned skip = 0;
  while (n - i >= 32) {
    const __m256i v = Load(units + i);
    const __m256i surrogate =
        _mm256_cmpeq_epi16(_mm256_and_si256(v, Units16(0xF800)), Units16(0xD800));
    if (_mm256_testz_si256(surrogate, surrogate)) {
      // No surrogate: no low half either, so skip is 0.
      Store(out + o, _mm256_cvtepu16_epi32(_mm256_castsi256_si128(v)));
      Store(out + o + 8, _mm256_cvtepu16_epi32(_mm256_extracti128_si256(v, 1)));
      i += 16;
      o += 16;
      continue;
    }
    o += WidenEight(_mm256_cvtepu16_epi32(_mm256_castsi256_si128(v)),
                    _mm256_cvtepu16_epi32(Load8(units + i + 1)), skip, out + o);
    o += WidenEight(_mm256_cvtepu16_epi32(_mm256_extracti128_si256(v, 1)),
                    _mm256_cvtepu16_epi32(Load8(units + i + 9)), skip, out + o);
    i += 16;
  }
  i += skip;  // the low half of a pair already joined
  while (n - i >= 16) {
    const __m256i v = Load(units + i);
    const __m256i surrogate =
        _mm256_cmpeq_epi16(_mm256_and_si256(v, Units16(0xF800)), Units16(0xD800));
    if (!_mm256_testz_si256(surrogate, surrogate)) break;
    Store(out + o, _mm256_cvtepu16_epi32(_mm256_castsi256_si128(v)));
    Store(out + o + 8, _mm256_cvtepu16_epi32(_mm256_extracti128_si256(v, 1)));
    i += 16;
    o += 16;
  }
  while (i < n) i += WidenOne(units + i, n - i, out + o++);
  return o;
}

}  // namespace

const Wide kWideAvx2 = {WidenAvx2};

}  // namespace qel_sys_unicode
