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

// CountUtf16Avx512 of a longer text, by blocks (kept out of line: its set-up
// would otherwise be paid by short texts too).
__attribute__((noinline)) uint64_t CountBlocks(const Byte* s, size_t n) {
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

}  // namespace

uint64_t CountUtf16Avx512(const Byte* s, size_t n) {
  const uint64_t total = n <= kShortBytes ? CountShort(s, n) : CountBlocks(s, n);
  ClearUpperHalves();
  return total;
}

}  // namespace qel_sys_unicode
