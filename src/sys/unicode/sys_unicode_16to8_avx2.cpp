// UTF-16 -> UTF-8, AVX2 kernel (compiled for AVX2, run only where the
// dispatch found it).
//
// A high surrogate pairs with the low one right after it; every other
// surrogate is lone (U+FFFD, three bytes), so the count needs no state
// between blocks: 16 units give 48 bytes, less one per unit below 0x80, one
// per unit below 0x800 and two per pair, the unit after the block read for a
// pair that crosses its end (an all-ASCII block starts a run skipped 64
// units per test). Blocks are read while 17 units remain; the rest
// goes one character at a time, which counts the low half of a pair begun in
// the last block as three bytes, as the block's own units do. The fill is
// the SSE2 kernel's: without a compress instruction, wider encoding measured
// no faster than its eight-unit blocks.
#include <immintrin.h>

#include "sys/unicode/sys_unicode_impl.h"

namespace qel_sys_unicode {
namespace {

inline __m256i Units(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
// Lanes set in v, from movemask's two bits per 16-bit lane.
inline size_t LanesSet(__m256i v) {
  return static_cast<size_t>(
             __builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(v)))) / 2;
}

uint64_t Count(const Unit* s, size_t n) {
  uint64_t total = 0;
  size_t i = 0;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i half = Units(0xFC00);
  while (n - i >= 17) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i lt80 = _mm256_cmpeq_epi16(_mm256_and_si256(v, Units(0xFF80)), zero);
    if (_mm256_movemask_epi8(lt80) == -1) {
      // ASCII: then skip the run 64 units per test.
      total += 16;
      i += 16;
      while (n - i >= 64) {
        const __m256i* p = reinterpret_cast<const __m256i*>(s + i);
        const __m256i any =
            _mm256_or_si256(_mm256_or_si256(_mm256_loadu_si256(p), _mm256_loadu_si256(p + 1)),
                            _mm256_or_si256(_mm256_loadu_si256(p + 2), _mm256_loadu_si256(p + 3)));
        if (!_mm256_testz_si256(any, Units(0xFF80))) break;
        total += 64;
        i += 64;
      }
      continue;
    }
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 1));
    const __m256i lt800 = _mm256_cmpeq_epi16(_mm256_and_si256(v, Units(0xF800)), zero);
    const __m256i pair =
        _mm256_and_si256(_mm256_cmpeq_epi16(_mm256_and_si256(v, half), Units(0xD800)),
                         _mm256_cmpeq_epi16(_mm256_and_si256(next, half), Units(0xDC00)));
    total += 48 - LanesSet(lt80) - LanesSet(lt800) - 2 * LanesSet(pair);
    i += 16;
  }
  return total + CountUtf8Tail(s, n, i);
}

size_t Fill(const Unit* s, size_t n, Byte* d, size_t cap) {
  return kUtf16To8Sse2.fill(s, n, d, cap);
}

}  // namespace

const Utf16To8 kUtf16To8Avx2 = {Count, Fill};

}  // namespace qel_sys_unicode
