// The widening with AVX2: 16 units per step (sys_unicode_wide.h). A step
// with a surrogate unit goes one character at a time, and the next step
// starts after it. Compiled for AVX2; the dispatch hands it out only to a CPU that has it.
#include <immintrin.h>

#include "sys/unicode/sys_unicode_wide_impl.h"

namespace qel_sys_unicode {
namespace {

inline __m256i Units16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
inline __m256i Load(const void* p) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}
inline void Store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }

size_t WidenAvx2(const Unit* units, size_t n, wchar_t* out) {
  size_t i = 0;
  size_t o = 0;
  while (n - i >= 16) {
    const __m256i v = Load(units + i);
    const __m256i surrogate =
        _mm256_cmpeq_epi16(_mm256_and_si256(v, Units16(0xF800)), Units16(0xD800));
    if (_mm256_testz_si256(surrogate, surrogate)) {
      Store(out + o, _mm256_cvtepu16_epi32(_mm256_castsi256_si128(v)));
      Store(out + o + 8, _mm256_cvtepu16_epi32(_mm256_extracti128_si256(v, 1)));
      i += 16;
      o += 16;
      continue;
    }
    // The 16 units one character at a time, a pair that crosses their end
    // with them.
    const size_t stop = i + 16;
    while (i < stop) i += WidenOne(units + i, n - i, out + o++);
  }
  while (i < n) i += WidenOne(units + i, n - i, out + o++);
  return o;
}

}  // namespace

const Wide kWideAvx2 = {WidenAvx2};

}  // namespace qel_sys_unicode
