// Internal to qelcore_sys (not installed): the block encoders of the AVX2
// UTF-16 -> UTF-8 fill (sys_unicode_16to8_avx2.cpp), for that file only
// (compiled with AVX2, BMI2 and POPCNT).
//
// Each encodes 16 units in 16-bit lanes: a unit's first two bytes in one
// lane (lead byte low), its third in another, packed by byte shuffles from
// tables indexed by which units take more than one byte. Each returns the
// bytes of its result, and its stores may pass that result by up to 16.
#ifndef QEL_SYS_UNICODE_SYS_UNICODE_16TO8_AVX2_H
#define QEL_SYS_UNICODE_SYS_UNICODE_16TO8_AVX2_H

#include <immintrin.h>

#include "sys/unicode/sys_unicode_impl.h"

namespace qel_sys_unicode {
// Internal linkage, as the helpers of sys_unicode_impl.h.
namespace {

inline __m256i Units(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
inline __m256i Zero() { return _mm256_setzero_si256(); }
inline void Store16(Byte* d, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v); }
inline size_t Popcount(uint32_t m) { return static_cast<size_t>(__builtin_popcount(m)); }
// The two 16-byte rows lo and hi as one register, lo in the low lane.
inline __m256i Rows(const Byte* lo, const Byte* hi) {
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(lo))),
      _mm_load_si128(reinterpret_cast<const __m128i*>(hi)), 1);
}
// Lanes of v whose bits under `mask` are all clear.
inline __m256i NoneOf(__m256i v, int mask) {
  return _mm256_cmpeq_epi16(_mm256_and_si256(v, Units(mask)), Zero());
}
// Each lane of v moved up by one: lane j holds lane j - 1, lane 0 zero.
inline __m256i UpOne(__m256i v) {
  return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(v, v, 0x08), 14);
}

// For each eight units of one or two bytes (a bit set for those of two),
// the shuffle that packs their bytes to the front, in order, and how many
// bytes that is.
struct TwoByteTable {
  Byte index[256][16];
  Byte size[256];
  constexpr TwoByteTable() : index(), size() {
    for (unsigned m = 0; m < 256; ++m) {
      unsigned k = 0;
      for (unsigned j = 0; j < 8; ++j) {
        index[m][k++] = static_cast<Byte>(2 * j);
        if ((m >> j) & 1u) index[m][k++] = static_cast<Byte>(2 * j + 1);
      }
      size[m] = static_cast<Byte>(k);
      for (unsigned b = k; b < 16; ++b) index[m][b] = 0x80;
    }
  }
};
alignas(64) constexpr TwoByteTable kTwoBytes{};

// For each eight units of one or three bytes (a bit set for those of
// three), the shuffles that make their first 16 bytes and the 8 after, from
// a unit's first two bytes (index 2j, 2j + 1) and its third (16 + j).
struct OneThreeTable {
  Byte index[256][2][16];
  constexpr OneThreeTable() : index() {
    for (unsigned m = 0; m < 256; ++m) {
      Byte all[32] = {};
      unsigned k = 0;
      for (unsigned j = 0; j < 8; ++j) {
        all[k++] = static_cast<Byte>(2 * j);
        if ((m >> j) & 1u) {
          all[k++] = static_cast<Byte>(2 * j + 1);
          all[k++] = static_cast<Byte>(16 + j);
        }
      }
      for (unsigned b = k; b < 32; ++b) all[b] = 0x80;
      for (unsigned b = 0; b < 32; ++b) index[m][b / 16][b % 16] = all[b];
    }
  }
};
alignas(64) constexpr OneThreeTable kOneThree{};

// For each four units' codes (two bits a unit: the low one set when the
// unit takes two bytes or more, the high one when it takes three), the
// shuffle that packs the leading one, two or three bytes of four 32-bit
// lanes to the front, in order. A group's bytes number 4 + popcount(code).
struct EncodeTable {
  Byte index[256][16];
  constexpr EncodeTable() : index() {
    for (unsigned m = 0; m < 256; ++m) {
      unsigned k = 0;
      for (unsigned j = 0; j < 4; ++j) {
        const unsigned width = 1 + ((m >> (2 * j)) & 1u) + ((m >> (2 * j + 1)) & 1u);
        for (unsigned b = 0; b < width; ++b) index[m][k++] = static_cast<Byte>(4 * j + b);
      }
      for (unsigned b = k; b < 16; ++b) index[m][b] = 0x80;
    }
  }
};
alignas(64) constexpr EncodeTable kEncode{};

// The first two bytes of each unit of two bytes (u < 0x800), and of three.
inline __m256i TwoLead(__m256i u) {
  return _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi16(u, 6),
                                         _mm256_and_si256(_mm256_slli_epi16(u, 8), Units(0x3F00))),
                         Units(0x80C0));
}
inline __m256i ThreeLead(__m256i u) {
  return _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi16(u, 12),
                                         _mm256_and_si256(_mm256_slli_epi16(u, 2), Units(0x3F00))),
                         Units(0x80E0));
}
// The last byte of each unit of two or three bytes.
inline __m256i LastByte(__m256i u) {
  return _mm256_or_si256(_mm256_and_si256(u, Units(0x3F)), Units(0x80));
}

// The surrogate pairs of a block v whose units after each are `next`: the
// high halves followed by a low one, the low halves that follow a high one
// (none at lane 0: a step never begins inside a pair), and v with every
// other surrogate made U+FFFD.
struct Pairs {
  __m256i high;
  __m256i low;
  __m256i units;
};
inline Pairs FindPairs(__m256i v, __m256i next) {
  const __m256i half = Units(0xFC00);
  const __m256i isHigh = _mm256_cmpeq_epi16(_mm256_and_si256(v, half), Units(0xD800));
  const __m256i isLow = _mm256_cmpeq_epi16(_mm256_and_si256(v, half), Units(0xDC00));
  const __m256i nextLow = _mm256_cmpeq_epi16(_mm256_and_si256(next, half), Units(0xDC00));
  Pairs p;
  p.high = _mm256_and_si256(isHigh, nextLow);
  p.low = _mm256_and_si256(isLow, UpOne(isHigh));
  const __m256i lone =
      _mm256_andnot_si256(_mm256_or_si256(p.high, p.low), _mm256_or_si256(isHigh, isLow));
  p.units = _mm256_blendv_epi8(v, Units(0xFFFD), lone);
  return p;
}

// w0 with each half of a pair of v made its two of the pair's four bytes.
// The character c = 0x10000 + ((hi & 0x3FF) << 10) + (lo & 0x3FF) has
// c >> 10 = (hi & 0x3FF) + 0x40 = hi - 0xD7C0 = q: the high half writes F0 | q >> 8 and
// 80 | (q >> 2 & 0x3F), the low half 80 | (q & 3) << 4 | (lo >> 6 & 0xF) and
// 80 | (lo & 0x3F), where q & 3 = hi & 3.
inline __m256i WithPairBytes(__m256i w0, __m256i v, const Pairs& p) {
  const __m256i q = _mm256_sub_epi16(v, Units(0xD7C0));  // high halves: q
  const __m256i high = _mm256_or_si256(
      _mm256_or_si256(_mm256_srli_epi16(q, 8),
                      _mm256_and_si256(_mm256_slli_epi16(q, 6), Units(0x3F00))),
      Units(0x80F0));
  const __m256i low = _mm256_or_si256(
      _mm256_or_si256(UpOne(_mm256_and_si256(_mm256_slli_epi16(v, 4), Units(0x30))),
                      _mm256_and_si256(_mm256_srli_epi16(v, 6), Units(0xF))),
      _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(v, 8), Units(0x3F00)), Units(0x8080)));
  return _mm256_blendv_epi8(_mm256_blendv_epi8(w0, high, p.high), low, p.low);
}

// Writes 16 units of one or two bytes each (w0: their bytes, ascii: those
// of one) at d; writes 32 bytes at the most.
inline size_t EncodeTwoBytes(__m256i w0, __m256i ascii, Byte* d) {
  // Bit j of each half: unit j of the half takes two bytes.
  const unsigned wide = ~static_cast<unsigned>(_mm256_movemask_epi8(_mm256_packs_epi16(ascii, Zero())));
  const unsigned m0 = wide & 0xFFu;
  const unsigned m1 = (wide >> 16) & 0xFFu;
  const __m256i packed = _mm256_shuffle_epi8(w0, Rows(kTwoBytes.index[m0], kTwoBytes.index[m1]));
  const size_t first = kTwoBytes.size[m0];
  Store16(d, _mm256_castsi256_si128(packed));
  Store16(d + first, _mm256_extracti128_si256(packed, 1));
  return first + kTwoBytes.size[m1];
}

// Writes 16 units of one or three bytes each (none a surrogate) at d; writes
// 48 bytes at the most. Each eight units' bytes (up to 24) are shuffled
// from the first two bytes and the third bytes of their lane.
inline size_t EncodeOneThree(__m256i u, Byte* d) {
  const __m256i ascii = NoneOf(u, 0xFF80);
  const __m256i first2 = _mm256_blendv_epi8(ThreeLead(u), u, ascii);
  const __m256i last = LastByte(u);
  const __m256i third = _mm256_packus_epi16(last, last);
  const unsigned three = ~static_cast<unsigned>(_mm256_movemask_epi8(_mm256_packs_epi16(ascii, Zero())));
  const unsigned m0 = three & 0xFFu;
  const unsigned m1 = (three >> 16) & 0xFFu;
  const __m256i lead = Rows(kOneThree.index[m0][0], kOneThree.index[m1][0]);
  const __m256i rest = Rows(kOneThree.index[m0][1], kOneThree.index[m1][1]);
  // Indexes 16 and on pick from `third` (bit 4 moved to bit 7 selects it).
  const __m256i a = _mm256_blendv_epi8(_mm256_shuffle_epi8(first2, lead),
                                       _mm256_shuffle_epi8(third, lead), _mm256_slli_epi16(lead, 3));
  const __m256i b = _mm256_blendv_epi8(_mm256_shuffle_epi8(first2, rest),
                                       _mm256_shuffle_epi8(third, rest), _mm256_slli_epi16(rest, 3));
  const size_t k0 = 8 + 2 * Popcount(m0);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_permute2x128_si256(a, b, 0x20));
  Store16(d + k0, _mm256_extracti128_si256(a, 1));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d + k0 + 16), _mm256_extracti128_si256(b, 1));
  return k0 + 8 + 2 * Popcount(m1);
}

// Writes the 16 units of v (each 0x800 or more, none a surrogate) as their
// 48 bytes at d; writes 56 bytes. Each half's eight units are spread to 24
// bytes by byte shuffles of their first two bytes and of their last.
inline void ThreeBytesEach(__m256i v, Byte* d) {
  const __m256i lead = ThreeLead(v);
  const __m256i last = LastByte(v);
  const char z = static_cast<char>(0x80);
  const __m256i leadFirst = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(0, 1, z, 2, 3, z, 4, 5, z, 6, 7, z, 8, 9, z, 10));
  const __m256i lastFirst = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(z, z, 0, z, z, 2, z, z, 4, z, z, 6, z, z, 8, z));
  const __m256i leadRest = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(11, z, 12, 13, z, 14, 15, z, z, z, z, z, z, z, z, z));
  const __m256i lastRest = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(z, 10, z, z, 12, z, z, 14, z, z, z, z, z, z, z, z));
  const __m256i first = _mm256_or_si256(_mm256_shuffle_epi8(lead, leadFirst),
                                        _mm256_shuffle_epi8(last, lastFirst));
  const __m256i rest = _mm256_or_si256(_mm256_shuffle_epi8(lead, leadRest),
                                       _mm256_shuffle_epi8(last, lastRest));
  Store16(d, _mm256_castsi256_si128(first));
  Store16(d + 16, _mm256_castsi256_si128(rest));
  Store16(d + 24, _mm256_extracti128_si256(first, 1));
  Store16(d + 40, _mm256_extracti128_si256(rest, 1));
}

// Writes 16 units of one, two or three bytes each at d, from u (no
// surrogate but the halves of pairs `p`, whose bytes w0 already holds when
// `pairs`); writes 60 bytes at the most. Each unit's bytes are interleaved
// into a 32-bit lane and each four lanes packed by a shuffle from kEncode.
template <bool pairs>
inline size_t EncodeMixed(__m256i u, __m256i w0, const Pairs* p, Byte* d) {
  const __m256i ascii = NoneOf(u, 0xFF80);
  __m256i below800 = NoneOf(u, 0xF800);
  if (pairs) below800 = _mm256_or_si256(below800, _mm256_or_si256(p->high, p->low));
  // Two bits a unit, in order: set when not ASCII, set when not below 0x800.
  const uint32_t code = ~static_cast<uint32_t>(_mm256_movemask_epi8(
      _mm256_blendv_epi8(ascii, below800, Units(static_cast<int>(0xFF00)))));
  const __m256i w1 = LastByte(u);
  const __m256i first = _mm256_unpacklo_epi16(w0, w1);   // units 0-3, 8-11
  const __m256i second = _mm256_unpackhi_epi16(w0, w1);  // units 4-7, 12-15
  const __m256i a = _mm256_shuffle_epi8(
      first, Rows(kEncode.index[code & 0xFFu], kEncode.index[(code >> 16) & 0xFFu]));
  const __m256i b = _mm256_shuffle_epi8(
      second, Rows(kEncode.index[(code >> 8) & 0xFFu], kEncode.index[code >> 24]));
  Store16(d, _mm256_castsi256_si128(a));
  Store16(d + 4 + Popcount(code & 0xFFu), _mm256_castsi256_si128(b));
  Store16(d + 8 + Popcount(code & 0xFFFFu), _mm256_extracti128_si256(a, 1));
  Store16(d + 12 + Popcount(code & 0xFFFFFFu), _mm256_extracti128_si256(b, 1));
  return 16 + Popcount(code);
}

// The first two bytes of every unit of u (none a surrogate) by its width.
inline __m256i LeadBytes(__m256i u) {
  return _mm256_blendv_epi8(_mm256_blendv_epi8(ThreeLead(u), TwoLead(u), NoneOf(u, 0xF800)), u,
                            NoneOf(u, 0xFF80));
}

}  // namespace
}  // namespace qel_sys_unicode

#endif
