// UTF-8 -> UTF-16, AVX2 kernel (with BMI2; compiled for those instruction
// sets, run only where the dispatch found them).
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
// The fill converts runs of well-formed text by FillRunsAvx2
// (sys_unicode_8to16_avx2_runs.cpp) wherever a block starts on a character;
// elsewhere, and where a run stops, it decodes the characters that start in
// 16 bytes at a time: each
// byte's value as the start of a one-, two- or three-byte sequence is
// computed in a 16-bit lane, and the lanes of the characters' first bytes
// are packed together by a byte shuffle from a table of the 256 masks of
// eight lanes. The blocks follow each other 16 bytes apart, so that no load
// waits for the block before: the last character may reach two bytes into
// the next block, whose leading continuations it then claims. A block is
// taken only when every character starting in it is well-formed (no lead
// C0, C1, F5..FF, every continuation claimed and every lead's continuations
// present, no overlong or surrogate three-byte form, no four-byte form
// outside U+10000..U+10FFFF); a four-byte character takes two lanes, its
// lead's and its first continuation's, for its surrogate pair;
// any other block goes one character at a time from its first character,
// as the scalar kernel decodes it. A block's stores may write up to 16
// units past its result; blocks are only taken while at least 32 units of
// room and 48 bytes of input remain, so that the units after them (at least
// one per 3 bytes, or up to the room) overwrite what lies past the result.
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

namespace {


inline __m128i Load16(const Byte* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline __m256i Lanes(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
inline void StoreUnits(Unit* d, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), v);
}
inline void StoreUnits(Unit* d, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
}

// Steps past the continuations at s[i] that the block before decoded,
// writing the low half it owes, if any; the block before checked them.
inline void FinishCarried(const Byte* s, size_t& i, Unit* d, size_t& o, uint32_t& carry,
                          uint32_t& carryLow) {
  if (carryLow != 0) {
    d[o++] = static_cast<Unit>(0xDC00u | ((s[i + 1] & 0x0Fu) << 6) | (s[i + 2] & 0x3Fu));
  }
  i += PopCount(carry);
  carry = 0;
  carryLow = 0;
}

size_t Fill(const Byte* s, size_t n, Unit* d, size_t cap) {
  size_t i = 0;
  size_t o = 0;
  // Continuations at s[i..i + 3) that the block before decoded, and whether
  // the first of them still owes its low half (a four-byte character whose
  // lead was that block's last byte).
  uint32_t carry = 0;
  uint32_t carryLow = 0;
  while (n - i >= 48 && cap - o >= 32) {
    const __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const uint32_t high = static_cast<uint32_t>(_mm256_movemask_epi8(raw));
    // An ASCII start means no carry: the block before checked that its
    // carried bytes are continuations.
    if (high == 0) {
      StoreUnits(d + o, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(raw)));
      StoreUnits(d + o + 16, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(raw, 1)));
      i += 32;
      o += 32;
      continue;
    }
    if ((carry | carryLow) == 0) {
      // On a character: runs of whole windows first.
      const size_t at = i;
      FillRunsAvx2(s, n, i, d, cap, o);
      if (i != at) continue;
    }
    // Byte classes, by signed compares (80..BF = -128..-65, C2 = -62,
    // E0 = -32, F0 = -16, F5 = -11; ASCII compares above all, so `high`
    // bounds them).
    const uint32_t cont = static_cast<uint32_t>(MaskOf(_mm256_cmpgt_epi8(Bytes(0xC0), raw)));
    const uint32_t ge2 = static_cast<uint32_t>(MaskOf(_mm256_cmpgt_epi8(raw, Bytes(0xC1)))) & high;
    const uint32_t ge3 = static_cast<uint32_t>(MaskOf(_mm256_cmpgt_epi8(raw, Bytes(0xDF)))) & high;
    const uint32_t ge4 = static_cast<uint32_t>(MaskOf(_mm256_cmpgt_epi8(raw, Bytes(0xEF)))) & high;
    const uint32_t ge5 = static_cast<uint32_t>(MaskOf(_mm256_cmpgt_epi8(raw, Bytes(0xF4)))) & high;
    const uint32_t lead2 = ge2 & ~ge3 & 0xFFFFu;
    const uint32_t lead3 = ge3 & ~ge4 & 0xFFFFu;
    const uint32_t lead4 = ge4 & ~ge5 & 0xFFFFu;
    const uint32_t bad = ((high & ~cont & ~ge2) | ge5) & 0xFFFFu;
    const uint32_t expected = (lead2 << 1) | (lead3 << 1) | (lead3 << 2) | (lead4 << 1) |
                              (lead4 << 2) | (lead4 << 3) | carry;
    // A four-byte character is its pair: the high half in its lead's lane,
    // the low half in the lane of its first continuation, which may be this
    // block's first lane.
    const uint32_t lowHalf = ((lead4 << 1) | carryLow) & 0xFFFFu;
    bool whole = bad == 0 && (expected & ~cont) == 0 && (cont & 0xFFFFu) == (expected & 0xFFFFu);
    if (whole) {
      const __m256i b0 = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(raw));
      const __m256i b1 = _mm256_and_si256(_mm256_cvtepu8_epi16(Load16(s + i + 1)), Lanes(0x3F));
      const __m256i v2 = _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(b0, Lanes(0x1F)), 6), b1);
      __m256i value = _mm256_blendv_epi8(b0, v2, _mm256_cmpgt_epi16(b0, Lanes(0xBF)));
      if ((lead3 | lead4 | lowHalf) != 0) {
        const __m256i b2 =
            _mm256_and_si256(_mm256_cvtepu8_epi16(Load16(s + i + 2)), Lanes(0x3F));
        const __m256i is4 = _mm256_cmpgt_epi16(b0, Lanes(0xEF));
        const __m256i is3 = _mm256_andnot_si256(is4, _mm256_cmpgt_epi16(b0, Lanes(0xDF)));
        const __m256i v3 = _mm256_or_si256(
            _mm256_or_si256(_mm256_slli_epi16(b0, 12), _mm256_slli_epi16(b1, 6)), b2);
        const __m256i top = _mm256_and_si256(v3, Lanes(0xF800));
        __m256i wrong = _mm256_and_si256(
            is3, _mm256_or_si256(_mm256_cmpeq_epi16(top, _mm256_setzero_si256()),
                                 _mm256_cmpeq_epi16(top, Lanes(0xD800))));
        value = _mm256_blendv_epi8(value, v3, is3);
        if ((lead4 | lowHalf) != 0) {
          // High half: 0xD800 + (c >> 10) - 0x40, c >> 10 being the lead's
          // three bits, the first continuation and the second's top four.
          const __m256i top10 = _mm256_or_si256(
              _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(b0, Lanes(0x07)), 8),
                              _mm256_slli_epi16(b1, 2)),
              _mm256_srli_epi16(b2, 4));
          // The plane, c >> 16, must be 1..16.
          const __m256i plane = _mm256_srli_epi16(top10, 6);
          wrong = _mm256_or_si256(
              wrong, _mm256_and_si256(is4, _mm256_or_si256(
                                               _mm256_cmpeq_epi16(plane, _mm256_setzero_si256()),
                                               _mm256_cmpgt_epi16(plane, Lanes(16)))));
          value = _mm256_blendv_epi8(value, _mm256_add_epi16(top10, Lanes(0xD7C0)), is4);
          // Low half, in a continuation's lane: the two bytes after it.
          const __m256i bit = _mm256_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024,
                                                2048, 4096, 8192, 16384,
                                                static_cast<short>(0x8000));
          const __m256i isLow = _mm256_cmpeq_epi16(
              _mm256_and_si256(_mm256_set1_epi16(static_cast<short>(lowHalf)), bit), bit);
          const __m256i low = _mm256_or_si256(
              _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(b1, Lanes(0x0F)), 6), b2),
              Lanes(0xDC00));
          value = _mm256_blendv_epi8(value, low, isLow);
        }
        whole = _mm256_testz_si256(wrong, wrong) != 0;
      }
      if (whole) {
        const uint32_t keep = (~cont | lowHalf) & 0xFFFFu;
        const __m256i shuffle = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_load_si128(
                reinterpret_cast<const __m128i*>(kPack.index[keep & 0xFFu]))),
            _mm_load_si128(reinterpret_cast<const __m128i*>(kPack.index[keep >> 8])), 1);
        const __m256i packed = _mm256_shuffle_epi8(value, shuffle);
        const size_t k0 = PopCount(keep & 0xFFu);
        StoreUnits(d + o, _mm256_castsi256_si128(packed));
        StoreUnits(d + o + k0, _mm256_extracti128_si256(packed, 1));
        o += k0 + PopCount(keep >> 8);
        i += 16;
        carry = expected >> 16;
        carryLow = lead4 >> 15;
        continue;
      }
    }
    // One character at a time past the block, from its first character: at
    // most 19 bytes, so at most 20 units (with a low half owed), each read
    // and write within the bounds of the loop.
    const size_t stop = i + 16;
    FinishCarried(s, i, d, o, carry, carryLow);
    while (i < stop) {
      if (s[i] < 0x80u) {
        d[o++] = s[i++];
      } else {
        DecodeInRound(s, n, i, d, o);
      }
    }
  }
  FinishCarried(s, i, d, o, carry, carryLow);
  return o + kUtf8To16Sse2.fill(s + i, n - i, d + o, cap - o);
}

}  // namespace

const Utf8To16 kUtf8To16Avx2 = {CountUtf16Avx2, Fill};

}  // namespace qel_sys_unicode
