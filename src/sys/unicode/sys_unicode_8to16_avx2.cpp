// UTF-8 -> UTF-16, the AVX2 kernel's count block by block (compiled for
// AVX2 and BMI2; run only where the dispatch found them).
//
// The count (sys_unicode_8to16_avx2_count.cpp) falls back on the one here
// for a text with an error: CountCheckedAvx2 validates 32-byte blocks with
// byte-class masks (signed byte compares, one bit per byte from movemask):
// every continuation byte must be
// claimed by the lead before it, no byte may be C0, C1 or F5..FF, and E0,
// ED, F0, F4 must be followed by their narrower range; a valid block gives
// 32 - continuations + 4-byte leads units, the sequence that crosses a block
// end carried into the next. Blocks are read only while 32 bytes remain; the
// rest, and a block that is not valid, go one character at a time.
//
// The fill is in sys_unicode_8to16_avx2_fill.cpp.
#include <immintrin.h>

#include "sys/unicode/sys_unicode_avx2.h"

namespace qel_sys_unicode {
namespace {

using Mask = uint64_t;

inline __m256i Bytes(int v) { return _mm256_set1_epi8(static_cast<char>(v)); }
inline Mask MaskOf(__m256i v) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(v));
}
inline size_t PopCount(Mask m) { return static_cast<size_t>(__builtin_popcountll(m)); }

// The classes of a block's bytes. Signed byte compares: 80..BF =
// -128..-65, C2..DF = -62..-33, E0..EF = -32..-17, F0..F4 = -16..-12,
// F5..FF = -11..-1; ASCII compares above all of them.
struct Classes {
  Mask high;    // 80..FF
  Mask cont;    // 80..BF
  Mask lead;    // C2..F4
  Mask lead34;  // E0..F4
  Mask lead4;   // F0..F4
  Mask bad;     // C0, C1, F5..FF
};

inline Classes Classify(__m256i v) {
  Classes c;
  c.high = MaskOf(v);
  c.cont = MaskOf(_mm256_cmpgt_epi8(Bytes(0xC0), v));
  const Mask below = ~MaskOf(_mm256_cmpgt_epi8(v, Bytes(0xF4))) & c.high;  // 80..F4
  c.lead = MaskOf(_mm256_cmpgt_epi8(v, Bytes(0xC1))) & below;
  c.lead34 = MaskOf(_mm256_cmpgt_epi8(v, Bytes(0xDF))) & below;
  c.lead4 = MaskOf(_mm256_cmpgt_epi8(v, Bytes(0xEF))) & below;
  c.bad = c.high & ~(c.cont | c.lead);
  return c;
}

// Bytes that break the range rule of the lead before them (E0 needs A0..BF
// next, ED 80..9F, F0 90..BF, F4 80..8F). `carry` holds those four leads as
// the previous block's last byte in bits 0..3; the leads of byte 31 are
// left in it.
inline Mask RangeFaults(__m256i v, Mask& carry) {
  const Mask e0 = MaskOf(_mm256_cmpeq_epi8(v, Bytes(0xE0)));
  const Mask ed = MaskOf(_mm256_cmpeq_epi8(v, Bytes(0xED)));
  const Mask f0 = MaskOf(_mm256_cmpeq_epi8(v, Bytes(0xF0)));
  const Mask f4 = MaskOf(_mm256_cmpeq_epi8(v, Bytes(0xF4)));
  const Mask in = carry;
  carry = (e0 >> 31) | ((ed >> 31) << 1) | ((f0 >> 31) << 2) | ((f4 >> 31) << 3);
  const Mask geA0 = MaskOf(_mm256_cmpgt_epi8(v, Bytes(0x9F)));  // of 80..BF
  const Mask ge90 = MaskOf(_mm256_cmpgt_epi8(v, Bytes(0x8F)));
  const Mask block = 0xFFFFFFFFu;
  return ((((e0 << 1) | (in & 1u)) & ~geA0) | (((ed << 1) | ((in >> 1) & 1u)) & geA0) |
          (((f0 << 1) | ((in >> 2) & 1u)) & ~ge90) | (((f4 << 1) | ((in >> 3) & 1u)) & ge90)) &
         block;
}

}  // namespace

uint64_t CountCheckedAvx2(const Byte* s, size_t n) {
  uint64_t total = 0;
  size_t i = 0;
  while (n - i >= 32) {
    // From a character boundary, blocks while they are valid.
    Mask carry = 0;       // bits 0..2: continuations claimed by the last block
    Mask rangeCarry = 0;  // bits 0..3: E0, ED, F0, F4 as its last byte
    Mask lastLead = 0;
    Mask lastLead4 = 0;
    bool valid = true;
    while (n - i >= 32) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
      const Mask high = MaskOf(v);
      if ((high | carry) == 0) {
        total += 32;
        i += 32;
        rangeCarry = 0;
        lastLead = 0;
        // A run of ASCII, 128 bytes per test.
        while (n - i >= 128) {
          const __m256i* p = reinterpret_cast<const __m256i*>(s + i);
          const __m256i any =
              _mm256_or_si256(_mm256_or_si256(_mm256_loadu_si256(p), _mm256_loadu_si256(p + 1)),
                              _mm256_or_si256(_mm256_loadu_si256(p + 2), _mm256_loadu_si256(p + 3)));
          if (_mm256_movemask_epi8(any) != 0) break;
          total += 128;
          i += 128;
        }
        continue;
      }
      const Classes c = Classify(v);
      const Mask claimed = carry | (c.lead << 1) | (c.lead34 << 2) | (c.lead4 << 3);
      if (c.bad != 0 || (claimed & 0xFFFFFFFFu) != c.cont ||
          ((c.lead34 | rangeCarry) != 0 && RangeFaults(v, rangeCarry) != 0)) {
        valid = false;
        break;
      }
      total += 32 - PopCount(c.cont) + PopCount(c.lead4);
      carry = claimed >> 32;
      lastLead = c.lead;
      lastLead4 = c.lead4;
      i += 32;
    }
    // Back to the start of a sequence that crosses into the block at i,
    // whose units the last block counted.
    const size_t stop = i + 32;
    if (carry != 0) {
      const unsigned at = 63u - static_cast<unsigned>(__builtin_clzll(lastLead));
      total -= 1u + ((lastLead4 >> at) & 1u);
      i = i - 32 + at;
    }
    if (valid) break;  // fewer than 32 bytes left
    // One character at a time to the end of the block that is not valid.
    total += CountUtf16Chars(s, n, i, stop);
  }
  return total + CountUtf16Tail(s, n, i);
}

}  // namespace qel_sys_unicode
