// UTF-8 -> UTF-16, the AVX2 kernel's count (compiled with AVX2 and BMI2; run
// only where the dispatch found them).
//
// 32-byte windows (sys_unicode_8to16_avx2_window.h), two per step, each
// checked by the nibble tables of kUtf8Nibbles, so no window waits for the
// one before; the errors of all windows are gathered and tested once, at
// the end. A byte adds the units of its high nibble (ASCII and leads one,
// continuations none, 4-byte leads two, for the pair), looked up by a byte
// shuffle and summed in byte lanes that are added up every 63 steps (at
// most 252 a lane). A character crossing a window's end is counted by its
// lead. Two windows of ASCII whose three bytes before end their characters
// need no check. The last 0 to 63 bytes are checked as part of the text's
// last windows, and its last sequence by its last three bytes. A text with
// an error anywhere is counted again block by block (CountCheckedAvx2).
#include "sys/unicode/sys_unicode_8to16_avx2_window.h"

namespace qel_sys_unicode {
namespace {

// Units per high nibble.
alignas(16) constexpr Byte kUnitsOfNibble[16] = {1, 1, 1, 1, 1, 1, 1, 1,
                                                 0, 0, 0, 0, 1, 1, 1, 2};

inline uint64_t SumBytes(__m256i v) {
  const __m256i s = _mm256_sad_epu8(v, _mm256_setzero_si256());
  const __m128i t = _mm_add_epi64(_mm256_castsi256_si128(s), _mm256_extracti128_si256(s, 1));
  return static_cast<uint64_t>(_mm_cvtsi128_si64(t)) +
         static_cast<uint64_t>(_mm_extract_epi64(t, 1));
}

// Units of the bytes of a well-formed window in `lanes`.
inline uint64_t UnitsOf(__m256i v, uint32_t lanes) {
  const uint32_t cont = MaskOf(_mm256_cmpgt_epi8(Bytes(0xC0), v)) & lanes;
  const uint32_t lead4 = MaskOf(_mm256_cmpeq_epi8(_mm256_max_epu8(v, Bytes(0xF0)), v)) & lanes;
  return PopCount(lanes) - PopCount(cont) + PopCount(lead4);
}

}  // namespace

uint64_t CountUtf16Avx2(const Byte* s, size_t n) {
  if (n < 64) return CountCheckedAvx2(s, n);
  // The first window, with zeros before it.
  const Window first = WindowFrom(s);
  __m256i errors = Utf8Errors(first);
  uint64_t total = UnitsOf(first.v, ~0u);
  size_t i = 32;
  const __m256i units = Table(kUnitsOfNibble);
  while (n - i >= 64) {
    __m256i sum = _mm256_setzero_si256();
    for (int step = 0; step < 63 && n - i >= 64; ++step) {
      const __m256i v0 = Load(s + i);
      const __m256i v1 = Load(s + i + 32);
      if (MaskOf(_mm256_or_si256(v0, v1)) == 0 && s[i - 1] < 0xC0u && s[i - 2] < 0xE0u &&
          s[i - 3] < 0xF0u) {
        // ASCII whose three bytes before end their characters; a run of
        // it, 128 bytes per test.
        total += 64;
        i += 64;
        while (n - i >= 128) {
          const __m256i any = _mm256_or_si256(_mm256_or_si256(Load(s + i), Load(s + i + 32)),
                                              _mm256_or_si256(Load(s + i + 64), Load(s + i + 96)));
          if (MaskOf(any) != 0) break;
          total += 128;
          i += 128;
        }
        continue;
      }
      const Window a{v0, Load(s + i - 1), Load(s + i - 2), Load(s + i - 3)};
      const Window b{v1, Load(s + i + 31), Load(s + i + 30), Load(s + i + 29)};
      const __m256i aHigh = HighNibbles(v0);
      const __m256i bHigh = HighNibbles(v1);
      errors = _mm256_or_si256(errors, _mm256_or_si256(Utf8Errors(a, aHigh), Utf8Errors(b, bHigh)));
      sum = _mm256_add_epi8(sum, _mm256_add_epi8(_mm256_shuffle_epi8(units, aHigh),
                                                 _mm256_shuffle_epi8(units, bHigh)));
      i += 64;
    }
    total += SumBytes(sum);
  }
  if (n - i >= 32) {
    const Window w = WindowAt(s + i);
    errors = _mm256_or_si256(errors, Utf8Errors(w));
    total += UnitsOf(w.v, ~0u);
    i += 32;
  }
  // The rest (0 to 31 bytes): the last 32 bytes of the text checked again,
  // the units of the rest alone counted; and the last sequence whole.
  const size_t len = n - i;
  const Window last = WindowAt(s + n - 32);
  errors = _mm256_or_si256(errors, Utf8Errors(last));
  total += UnitsOf(last.v, len == 0 ? 0u : ~0u << (32 - len));
  if (s[n - 1] >= 0xC0u || s[n - 2] >= 0xE0u || s[n - 3] >= 0xF0u) return CountCheckedAvx2(s, n);
  if (!_mm256_testz_si256(errors, errors)) return CountCheckedAvx2(s, n);
  return total;
}

}  // namespace qel_sys_unicode
