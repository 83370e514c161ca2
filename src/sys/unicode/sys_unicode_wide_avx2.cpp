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

// The 32-bit lanes each 8-bit mask keeps, packed to the front (the rest 0).
struct LaneTable {
  Byte index[256][8];
  constexpr LaneTable() : index() {
    for (unsigned m = 0; m < 256; ++m) {
      unsigned k = 0;
      for (unsigned j = 0; j < 8; ++j) {
        if ((m >> j) & 1u) index[m][k++] = static_cast<Byte>(j);
      }
    }
  }
};
alignas(64) constexpr LaneTable kLanes{};

// One bit per 16-bit lane of v (its high bit).
inline unsigned LaneBits(__m256i v) {
  return static_cast<unsigned>(
      _pext_u32(static_cast<unsigned>(_mm256_movemask_epi8(v)), 0xAAAAAAAAu));
}

// The characters of the 16 units v at units[0..16), next being the units
// at units[1..17), with a surrogate among them; `carry` is 1 when the first
// unit is the low half of a pair that the step before joined, and becomes
// the same for the step after. Each character is computed as two 16-bit
// halves at its first unit's lane (a pair as 0x10000 + (h - D800) << 10 +
// (l - DC00): low half (h << 10 | l & 0x3FF) & 0xFFFF, high half
// ((h >> 6) & 0x0F) + 1; a lone surrogate U+FFFD), the halves interleaved
// into 32-bit lanes and the lanes of the pairs' low halves dropped, eight
// lanes at a time, by a permutation from kLanes. Stores 16 characters at
// out (those past the count returned are garbage); returns the count.
inline size_t WidenSixteen(__m256i v, __m256i next, unsigned& carry, wchar_t* out) {
  const __m256i pairV = _mm256_and_si256(
      _mm256_cmpeq_epi16(_mm256_and_si256(v, Units16(0xFC00)), Units16(0xD800)),
      _mm256_cmpeq_epi16(_mm256_and_si256(next, Units16(0xFC00)), Units16(0xDC00)));
  const __m256i surrogateV =
      _mm256_cmpeq_epi16(_mm256_and_si256(v, Units16(0xF800)), Units16(0xD800));
  const unsigned pair = LaneBits(pairV);
  const unsigned end = ((pair << 1) | carry) & 0xFFFFu;
  carry = pair >> 15;
  __m256i low = _mm256_blendv_epi8(
      v, _mm256_or_si256(_mm256_slli_epi16(v, 10), _mm256_and_si256(next, Units16(0x03FF))),
      pairV);
  const __m256i high = _mm256_and_si256(
      pairV, _mm256_add_epi16(_mm256_and_si256(_mm256_srli_epi16(v, 6), Units16(0x0F)),
                              Units16(1)));
  const unsigned lone = LaneBits(surrogateV) & ~(pair | end);
  if (lone != 0) {
    const __m256i bit = _mm256_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048,
                                          4096, 8192, 16384, static_cast<short>(0x8000));
    const __m256i loneV = _mm256_cmpeq_epi16(
        _mm256_and_si256(_mm256_set1_epi16(static_cast<short>(lone)), bit), bit);
    low = _mm256_blendv_epi8(low, Units16(static_cast<int>(kReplacement)), loneV);
  }
  // Characters of units 0..3 and 8..11, and of 4..7 and 12..15.
  const __m256i a = _mm256_unpacklo_epi16(low, high);
  const __m256i b = _mm256_unpackhi_epi16(low, high);
  const unsigned keep = ~end & 0xFFFFu;
  const auto lanes = [](unsigned m) {
    return _mm256_cvtepu8_epi32(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kLanes.index[m])));
  };
  const size_t k0 = static_cast<size_t>(__builtin_popcount(keep & 0xFFu));
  Store(out, _mm256_permutevar8x32_epi32(_mm256_permute2x128_si256(a, b, 0x20),
                                         lanes(keep & 0xFFu)));
  Store(out + k0, _mm256_permutevar8x32_epi32(_mm256_permute2x128_si256(a, b, 0x31),
                                              lanes(keep >> 8)));
  return static_cast<size_t>(__builtin_popcount(keep));
}

// 16 units per step: a step without a surrogate is widened as it is, one
// with a surrogate by WidenSixteen. Its stores may write up to 8 characters
// past its count: steps are taken while 32 units remain, so that the at
// least 8 characters of the 16 units after them overwrite those. The rest:
// 16 units at a time while they hold no surrogate, then the last 16 units
// again if they hold none, else one character at a time.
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
    o += WidenSixteen(v, Load(units + i + 1), skip, out + o);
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
  if (i < n && n - i < 16 && n >= 16) {
    // The last 16 units, when they hold no surrogate: one character each,
    // as those before i among them were, so the characters written again
    // are the same.
    const __m256i v = Load(units + n - 16);
    const __m256i surrogate =
        _mm256_cmpeq_epi16(_mm256_and_si256(v, Units16(0xF800)), Units16(0xD800));
    if (_mm256_testz_si256(surrogate, surrogate)) {
      wchar_t* at = out + o - (i - (n - 16));
      Store(at, _mm256_cvtepu16_epi32(_mm256_castsi256_si128(v)));
      Store(at + 8, _mm256_cvtepu16_epi32(_mm256_extracti128_si256(v, 1)));
      return o + (n - i);
    }
  }
  while (i < n) i += WidenOne(units + i, n - i, out + o++);
  return o;
}

}  // namespace

const Wide kWideAvx2 = {WidenAvx2};

}  // namespace qel_sys_unicode
