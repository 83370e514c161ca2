// UTF-8 -> UTF-16, the AVX-512 kernel's count pass (compiled with AVX-512 F,
// BW, VL, VBMI, VBMI2 and BMI2; run only where the dispatch found them).
//
// 64-byte blocks, always 64 bytes on: a block is validated by the nibble
// tables of Utf8Errors, with the three bytes before it taken from the block
// before, so no block waits for the one before to find where it starts. A
// valid block adds 64 - continuations + 4-byte leads units (a character
// crossing a block end is counted by its lead). Loads are masked to the
// input; a masked-off byte reads as zero, which ends any sequence it would
// continue, as the end of the input does. A block with an error goes one
// character at a time from the start of the character crossing into it.
#include "sys/unicode/sys_unicode_avx512.h"

namespace qel_sys_unicode {
namespace {

// CountUtf16Avx512 of a text of up to kShortBytes bytes: one block, whose
// zeros after the text check its last sequence, and no loop.
uint64_t CountShort(const Byte* s, size_t n) {
  const __m512i v = _mm512_maskz_loadu_epi8(Prefix(n), s);
  if (_mm512_movepi8_mask(v) == 0) return n;
  const __m512i errors = Utf8Errors(v, BytesBefore(v, 1), BytesBefore(v, 2), BytesBefore(v, 3));
  if (_mm512_test_epi8_mask(errors, errors) != 0) return CountUtf16Tail(s, n, 0);
  const Mask cont = _mm512_cmplt_epi8_mask(v, Bytes(0xC0));  // 80..BF, signed
  const Mask lead4 = _mm512_cmpge_epu8_mask(v, Bytes(0xF0));
  return n - PopCount(cont) + PopCount(lead4);
}

// CountUtf16Avx512 of a longer text with an error: block by block, each
// tested, a block with an error one character at a time from the start of
// the character crossing into it.
__attribute__((noinline)) uint64_t CountCheckedBlocks(const Byte* s, size_t n) {
  uint64_t total = 0;
  size_t i = 0;
  size_t from = 0;  // where the blocks start again after one character at a time
  // The block before (zero before `from`) and whether it had a non-ASCII
  // byte, whose sequence the next block must check even if it is ASCII.
  __m512i prev = _mm512_setzero_si512();
  bool prevHigh = false;
  const __m512i iota = ByteIndexes();
  const __m512i back1 = _mm512_sub_epi8(iota, Bytes(1));
  const __m512i back2 = _mm512_sub_epi8(iota, Bytes(2));
  const __m512i back3 = _mm512_sub_epi8(iota, Bytes(3));
  for (;;) {
    // Past the end, one block of zeros still checks the last sequences.
    const size_t len = Min(n - i, 64);
    const __m512i v = _mm512_maskz_loadu_epi8(Prefix(len), s + i);
    const Mask high = _mm512_movepi8_mask(v);
    if (high == 0 && !prevHigh) {
      if (i >= n) return total;
      total += len;
      i += len;
      // A run of ASCII, 128 bytes per test.
      while (n - i >= 128 &&
             _mm512_movepi8_mask(_mm512_or_si512(_mm512_loadu_si512(s + i),
                                                 _mm512_loadu_si512(s + i + 64))) == 0) {
        total += 128;
        i += 128;
      }
      prev = _mm512_setzero_si512();
      continue;
    }
    // Byte j - k of the block, from the block before for j < k.
    const __m512i errors = Utf8Errors(v, _mm512_permutex2var_epi8(v, back1, prev),
                                      _mm512_permutex2var_epi8(v, back2, prev),
                                      _mm512_permutex2var_epi8(v, back3, prev));
    if (_mm512_test_epi8_mask(errors, errors) == 0) {
      if (i >= n) return total;
      const Mask cont = _mm512_cmplt_epi8_mask(v, Bytes(0xC0));  // 80..BF, signed
      const Mask lead4 = _mm512_cmpge_epu8_mask(v, Bytes(0xF0));
      total += len - PopCount(cont) + PopCount(lead4);
      prev = v;
      prevHigh = high != 0;
      i += len;
      // The block of zeros is needed only when one of the last three bytes
      // begins a sequence that would go on past the end.
      if (i >= n && s[n - 1] < 0xC0u && (n < 2 || s[n - 2] < 0xE0u) &&
          (n < 3 || s[n - 3] < 0xF0u)) {
        return total;
      }
      continue;
    }
    // Back to the start of the character that crosses into this block (its
    // lead is one to three bytes back), whose lead the block before counted;
    // then one character at a time to the end of this block.
    size_t start = i;
    while (start > from && start + 2 > i && IsContinuation(s[start - 1])) --start;
    if (start > from && s[start - 1] >= 0xC0u) {
      --start;
      total -= 1u + (s[start] >= 0xF0u ? 1u : 0u);
      i = start;
    }
    total += CountUtf16Chars(s, n, i, Min(n, i + 64));
    if (i >= n) return total;
    from = i;
    prev = _mm512_setzero_si512();
    prevHigh = false;
  }
}

// Units of the whole 64-byte blocks from s[i] (i >= 3) while 64 bytes
// remain, or none when one of them is not well-formed: the bytes before
// each block are loaded as they are, so no block waits for the one before,
// and the errors of all blocks are gathered and tested once at the end.
// Returns with i after the last block.
inline uint64_t CountWholeBlocks(const Byte* s, size_t n, size_t& i, bool& wellFormed) {
  uint64_t total = 0;
  __m512i errors = _mm512_setzero_si512();
  while (n - i >= 64) {
    const __m512i v = _mm512_loadu_si512(s + i);
    // ASCII whose three bytes before end their characters: nothing to check.
    if (_mm512_movepi8_mask(v) == 0 && s[i - 1] < 0xC0u && s[i - 2] < 0xE0u &&
        s[i - 3] < 0xF0u) {
      total += 64;
      i += 64;
      // A run of ASCII, 128 bytes per test.
      while (n - i >= 128 &&
             _mm512_movepi8_mask(_mm512_or_si512(_mm512_loadu_si512(s + i),
                                                 _mm512_loadu_si512(s + i + 64))) == 0) {
        total += 128;
        i += 128;
      }
      continue;
    }
    errors = _mm512_or_si512(errors, Utf8Errors(v, _mm512_loadu_si512(s + i - 1),
                                                _mm512_loadu_si512(s + i - 2),
                                                _mm512_loadu_si512(s + i - 3)));
    const Mask cont = _mm512_cmplt_epi8_mask(v, Bytes(0xC0));  // 80..BF, signed
    const Mask lead4 = _mm512_cmpge_epu8_mask(v, Bytes(0xF0));
    total += 64 - PopCount(cont) + PopCount(lead4);
    i += 64;
  }
  wellFormed = _mm512_test_epi8_mask(errors, errors) == 0;
  return total;
}

// CountUtf16Avx512 of a longer text, by blocks (kept out of line: its set-up
// would otherwise be paid by short texts too). The first block is checked
// with zeros before it; then whole blocks; then the rest of the text, and a
// zero after it, in one masked block, which checks the last sequence. A
// text with an error anywhere is counted again by CountCheckedBlocks.
__attribute__((noinline)) uint64_t CountBlocks(const Byte* s, size_t n) {
  const __m512i v0 = _mm512_loadu_si512(s);  // n > 64
  __m512i errors = Utf8Errors(v0, BytesBefore(v0, 1), BytesBefore(v0, 2), BytesBefore(v0, 3));
  uint64_t total = 64 - PopCount(_mm512_cmplt_epi8_mask(v0, Bytes(0xC0))) +
                   PopCount(_mm512_cmpge_epu8_mask(v0, Bytes(0xF0)));
  size_t i = 64;
  bool wellFormed = true;
  total += CountWholeBlocks(s, n, i, wellFormed);
  // The rest (0 to 63 bytes) and the zeros after it.
  const size_t len = n - i;
  const __m512i v = _mm512_maskz_loadu_epi8(Prefix(len), s + i);
  errors = _mm512_or_si512(
      errors, Utf8Errors(v, _mm512_maskz_loadu_epi8(Prefix(len + 1), s + i - 1),
                         _mm512_maskz_loadu_epi8(Prefix(len + 2), s + i - 2),
                         _mm512_maskz_loadu_epi8(Prefix(len + 3), s + i - 3)));
  total += len - PopCount(_mm512_cmplt_epi8_mask(v, Bytes(0xC0))) +
           PopCount(_mm512_cmpge_epu8_mask(v, Bytes(0xF0)));
  if (!wellFormed || _mm512_test_epi8_mask(errors, errors) != 0) return CountCheckedBlocks(s, n);
  return total;
}

}  // namespace

uint64_t CountUtf16Avx512(const Byte* s, size_t n) {
  const uint64_t total = n <= kShortBytes ? CountShort(s, n)
                         : n <= 64        ? CountCheckedBlocks(s, n)
                                          : CountBlocks(s, n);
  ClearUpperHalves();
  return total;
}

}  // namespace qel_sys_unicode
