// UTF-8 -> UTF-16, the AVX2 kernel's count (compiled with AVX2 and BMI2; run
// only where the dispatch found them).
//
// 32-byte blocks, each checked by the nibble tables of kUtf8Nibbles with the
// three bytes before it loaded as they are (zeros before the text), so no
// block waits for the one before; the errors of all blocks are gathered and
// tested once, at the end. A valid block adds 32 - continuations + 4-byte
// leads units (a character crossing a block end is counted by its lead).
// The last 0 to 31 bytes are checked as part of the text's last 32, and
// its last sequence by its last three bytes. A text with an error
// anywhere is counted again block by block (CountCheckedAvx2).
#include "sys/unicode/sys_unicode_avx2.h"

namespace qel_sys_unicode {
namespace {

inline __m256i Bytes(int v) { return _mm256_set1_epi8(static_cast<char>(v)); }
inline __m256i Load(const Byte* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
inline __m256i Table(const Byte* t) {
  return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(t)));
}

// Non-zero where a byte of v breaks a rule of kUtf8Nibbles; p1, p2, p3 are
// the bytes one, two and three places before each byte of v.
inline __m256i Utf8Errors(__m256i v, __m256i p1, __m256i p2, __m256i p3) {
  const __m256i nibble = Bytes(0x0F);
  const __m256i a = _mm256_shuffle_epi8(Table(kUtf8Nibbles.prevHigh),
                                        _mm256_and_si256(_mm256_srli_epi16(p1, 4), nibble));
  const __m256i b = _mm256_shuffle_epi8(Table(kUtf8Nibbles.prevLow), _mm256_and_si256(p1, nibble));
  const __m256i c = _mm256_shuffle_epi8(Table(kUtf8Nibbles.curHigh),
                                        _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble));
  const __m256i broken = _mm256_and_si256(_mm256_and_si256(a, b), c);
  // 0x80 or more where p2 >= E0 or p3 >= F0: this byte must be a continuation.
  const __m256i must = _mm256_or_si256(_mm256_subs_epu8(p2, Bytes(0xE0 - 0x80)),
                                       _mm256_subs_epu8(p3, Bytes(0xF0 - 0x80)));
  return _mm256_xor_si256(broken, _mm256_and_si256(must, Bytes(0x80)));
}

// Units of the `len` bytes of a well-formed block in `lanes`.
inline uint64_t UnitsOf(__m256i v, size_t len, uint32_t lanes = ~0u) {
  const uint32_t cont =
      static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(Bytes(0xC0), v))) & lanes;
  const uint32_t lead4 = static_cast<uint32_t>(_mm256_movemask_epi8(
                             _mm256_cmpeq_epi8(_mm256_max_epu8(v, Bytes(0xF0)), v))) &
                         lanes;
  return len - static_cast<unsigned>(__builtin_popcount(cont)) +
         static_cast<unsigned>(__builtin_popcount(lead4));
}

}  // namespace

uint64_t CountUtf16Avx2(const Byte* s, size_t n) {
  if (n < 64) return CountCheckedAvx2(s, n);
  // The first block, with zeros before it.
  const __m256i v0 = Load(s);
  const __m256i low = _mm256_permute2x128_si256(v0, v0, 0x08);
  __m256i errors = Utf8Errors(v0, _mm256_alignr_epi8(v0, low, 15), _mm256_alignr_epi8(v0, low, 14),
                              _mm256_alignr_epi8(v0, low, 13));
  uint64_t total = UnitsOf(v0, 32);
  size_t i = 32;
  while (n - i >= 32) {
    const __m256i v = Load(s + i);
    // ASCII whose three bytes before end their characters: nothing to check.
    if (_mm256_movemask_epi8(v) == 0 && s[i - 1] < 0xC0u && s[i - 2] < 0xE0u &&
        s[i - 3] < 0xF0u) {
      total += 32;
      i += 32;
      // A run of ASCII, 128 bytes per test.
      while (n - i >= 128) {
        const __m256i any = _mm256_or_si256(_mm256_or_si256(Load(s + i), Load(s + i + 32)),
                                            _mm256_or_si256(Load(s + i + 64), Load(s + i + 96)));
        if (_mm256_movemask_epi8(any) != 0) break;
        total += 128;
        i += 128;
      }
      continue;
    }
    errors = _mm256_or_si256(
        errors, Utf8Errors(v, Load(s + i - 1), Load(s + i - 2), Load(s + i - 3)));
    total += UnitsOf(v, 32);
    i += 32;
  }
  // The rest (0 to 31 bytes): the last 32 bytes of the text checked again,
  // the units of the rest alone counted; and the last sequence whole.
  const size_t len = n - i;
  const Byte* end = s + n - 32;
  const __m256i v = Load(end);
  errors = _mm256_or_si256(errors, Utf8Errors(v, Load(end - 1), Load(end - 2), Load(end - 3)));
  total += UnitsOf(v, len, len == 0 ? 0u : ~0u << (32 - len));
  if (s[n - 1] >= 0xC0u || s[n - 2] >= 0xE0u || s[n - 3] >= 0xF0u) return CountCheckedAvx2(s, n);
  if (!_mm256_testz_si256(errors, errors)) return CountCheckedAvx2(s, n);
  return total;
}

}  // namespace qel_sys_unicode
