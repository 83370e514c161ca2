// The narrowing with AVX2: 16 characters per step (sys_unicode_narrow.h).
// A step with a character that is not one unit goes one character at a time.
// Compiled for AVX2; the dispatch hands it out only to a CPU that has it.
#include <immintrin.h>

#include "sys/unicode/sys_unicode_narrow_impl.h"

namespace qel_sys_unicode {
namespace {

inline __m256i Lanes32(int v) { return _mm256_set1_epi32(v); }
inline __m256i Load(const void* p) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}
inline void Store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }

// Lanes of the eight characters in c that take two units.
inline unsigned AstralLanes(__m256i c) {
  const __m256i x = _mm256_sub_epi32(c, Lanes32(0x10000));
  const __m256i astral = _mm256_and_si256(_mm256_cmpgt_epi32(x, Lanes32(-1)),
                                          _mm256_cmpgt_epi32(Lanes32(0x100000), x));
  return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(astral)));
}

size_t UnitsOfWideAvx2(const wchar_t* wide, size_t n) {
  size_t units = n;
  size_t i = 0;
  for (; n - i >= 8; i += 8) {
    units += static_cast<size_t>(__builtin_popcount(AstralLanes(Load(wide + i))));
  }
  return units + UnitsOfWideTail(wide + i, n - i) - (n - i);
}

// Lanes of the eight characters in c that are a surrogate code point or
// above U+FFFF: c >> 11 is 27 for D800..DFFF and above 31 above U+FFFF (as
// an unsigned shift, a negative wchar_t too).
inline __m256i Special(__m256i c) {
  const __m256i top = _mm256_srli_epi32(c, 11);
  return _mm256_or_si256(_mm256_cmpeq_epi32(top, Lanes32(0x1B)),
                         _mm256_cmpgt_epi32(top, Lanes32(0x1F)));
}

// Stores wide[0..16) at out as one unit each when all are one unit as they
// are (below U+10000, no surrogate); false, and nothing written, when not.
inline bool NarrowSixteen(const wchar_t* wide, Unit* out) {
  const __m256i a = Load(wide);
  const __m256i b = Load(wide + 8);
  const __m256i special = _mm256_or_si256(Special(a), Special(b));
  if (!_mm256_testz_si256(special, special)) return false;
  // Every lane is 0..0xFFFF, which the unsigned saturating pack keeps.
  Store(out, _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8));
  return true;
}

size_t NarrowAvx2(const wchar_t* wide, size_t n, Unit* out) {
  size_t i = 0;
  size_t o = 0;
  while (n - i >= 16) {
    if (NarrowSixteen(wide + i, out + o)) {
      i += 16;
      o += 16;
      continue;
    }
    for (const size_t stop = i + 16; i < stop; ++i) {
      o += NarrowOne(static_cast<uint32_t>(wide[i]), out + o);
    }
  }
  for (; i < n; ++i) o += NarrowOne(static_cast<uint32_t>(wide[i]), out + o);
  return o;
}

// 32 characters a step when all are below U+D800 (their unsigned maximum
// is), else 16 as NarrowSixteen takes them, else one at a time.
size_t NarrowUntilPairAvx2(const wchar_t* wide, size_t n, Unit* out) {
  size_t i = 0;
  const __m256i below = Lanes32(0xD7FF);
  while (n - i >= 16) {
    if (n - i >= 32) {
      const __m256i a = Load(wide + i);
      const __m256i b = Load(wide + i + 8);
      const __m256i c = Load(wide + i + 16);
      const __m256i e = Load(wide + i + 24);
      const __m256i top = _mm256_max_epu32(_mm256_max_epu32(a, b), _mm256_max_epu32(c, e));
      if (_mm256_testc_si256(_mm256_cmpeq_epi32(_mm256_max_epu32(top, below), below),
                             Lanes32(-1))) {
        Store(out + i, _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8));
        Store(out + i + 16, _mm256_permute4x64_epi64(_mm256_packus_epi32(c, e), 0xD8));
        i += 32;
        continue;
      }
    }
    if (NarrowSixteen(wide + i, out + i)) {
      i += 16;
      continue;
    }
    const size_t stop = i + 16;
    i = NarrowUntilPairTail(wide, i, stop, out);
    if (i < stop) return i;
  }
  return NarrowUntilPairTail(wide, i, n, out);
}

}  // namespace

const Narrow kNarrowAvx2 = {UnitsOfWideAvx2, NarrowAvx2, NarrowUntilPairAvx2};

}  // namespace qel_sys_unicode
