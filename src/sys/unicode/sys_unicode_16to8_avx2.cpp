// UTF-16 -> UTF-8, AVX2 kernel (compiled for AVX2, run only where the
// dispatch found it).
//
// A high surrogate pairs with the low one right after it; every other
// surrogate is lone (U+FFFD, three bytes), so the count needs no state
// between blocks: a unit gives one byte and one more per bound it reaches
// (0x80, 0x800), a pair two fewer.
//
// The fill encodes 16 units per step. Units below 0x800 are built as one or
// two bytes in 16-bit lanes, and eight lanes at a time are packed together
// by a byte shuffle from a table indexed by which of them take two bytes.
// Otherwise each unit's one, two or three bytes
// are built in a 32-bit lane, and four lanes at a time are packed together
// by a byte shuffle from a table indexed by their four widths; each half
// of a surrogate pair takes two of its four bytes, so no width passes three.
// An ASCII block is narrowed as it is; a block that ends in the high half of
// a pair leaves that unit to the next; a block with a lone surrogate goes
// one character at a time. A block's stores may
// write up to 16 bytes past its result; blocks are written in place only
// while at least 80 bytes of room and 32 units remain, so that the bytes
// after them (at least one per unit, or up to the room less one character)
// overwrite what lies past the result, and near the end into a buffer of
// their own, copied when their whole result fits.
#include <immintrin.h>

#include <cstring>

#include "sys/unicode/sys_unicode_impl.h"

namespace qel_sys_unicode {
namespace {

inline __m256i Units(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
// Lanes set in v, from movemask's two bits per 16-bit lane.
inline size_t LanesSet(__m256i v) {
  return static_cast<size_t>(
             __builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(v)))) / 2;
}

// Bytes beyond one that each unit of v encodes to, per 16-bit lane: one per
// bound it reaches (0x80, 0x800); 3 for each unit of a pair, 2 more than the
// pair's 4 bytes.
inline __m256i ExtraBytes(__m256i v) {
  const __m256i one = Units(1);
  return _mm256_add_epi16(_mm256_min_epu16(_mm256_srli_epi16(v, 7), one),
                          _mm256_min_epu16(_mm256_srli_epi16(v, 11), one));
}

// v + 0x2800 in each lane: below 0x800 exactly for a surrogate.
inline __m256i SurrogateKey(__m256i v) { return _mm256_add_epi16(v, Units(0x2800)); }

// The high surrogates of v that the unit after them (next) follows with a
// low one.
inline size_t PairsOf(__m256i v, __m256i next) {
  const __m256i half = Units(0xFC00);
  return LanesSet(_mm256_and_si256(_mm256_cmpeq_epi16(_mm256_and_si256(v, half), Units(0xD800)),
                                   _mm256_cmpeq_epi16(_mm256_and_si256(next, half), Units(0xDC00))));
}

// The sum of the 16-bit lanes of a, each at most 0x7FFF.
inline uint64_t SumLanes(__m256i a) {
  const __m256i sums = _mm256_madd_epi16(a, Units(1));
  const __m128i x = _mm_add_epi32(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
  const __m128i y = _mm_add_epi32(x, _mm_shuffle_epi32(x, 0x4E));
  return static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_add_epi32(y, _mm_shuffle_epi32(y, 0xB1))));
}

// One byte a unit and ExtraBytes, added up in 16-bit lanes 32 units a step
// (an ASCII step adds nothing): a lane gains at most 4 a step, so the lanes
// are summed every 4096 steps (as signed lanes). With a surrogate in the
// step, its pairs are counted from the units one on, read while 33 units
// remain; the rest goes one character at a time, which counts the low half
// of a pair begun in the last step as three bytes, as the step's own units
// do.
uint64_t Count(const Unit* s, size_t n) {
  uint64_t total = 0;
  size_t i = 0;
  __m256i acc = _mm256_setzero_si256();
  size_t steps = 0;
  for (; n - i >= 33; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 16));
    total += 32;
    if (_mm256_testz_si256(_mm256_or_si256(a, b), Units(0xFF80))) continue;  // ASCII
    acc = _mm256_add_epi16(acc, _mm256_add_epi16(ExtraBytes(a), ExtraBytes(b)));
    const __m256i key = _mm256_min_epu16(SurrogateKey(a), SurrogateKey(b));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_min_epu16(key, Units(0x7FF)), key)) != 0) {
      total -= 2 * (PairsOf(a, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 1))) +
                    PairsOf(b, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 17))));
    }
    if (++steps == 4096) {
      total += SumLanes(acc);
      acc = _mm256_setzero_si256();
      steps = 0;
    }
  }
  return total + SumLanes(acc) + CountUtf8Tail(s, n, i);
}

// For each four widths (two bits a lane: 0, 1, 2 for one, two, three
// bytes), the shuffle that packs the leading bytes of four 32-bit lanes to
// the front, in order, and how many bytes that is.
struct EncodeTable {
  Byte index[256][16];
  Byte size[256];
  constexpr EncodeTable() : index(), size() {
    for (unsigned m = 0; m < 256; ++m) {
      unsigned k = 0;
      for (unsigned j = 0; j < 4; ++j) {
        const unsigned width = ((m >> (2 * j)) & 3u) == 0 ? 1 : ((m >> (2 * j)) & 3u) == 1 ? 2 : 3;
        for (unsigned b = 0; b < width; ++b) index[m][k++] = static_cast<Byte>(4 * j + b);
      }
      size[m] = static_cast<Byte>(k);
      for (unsigned b = k; b < 16; ++b) index[m][b] = 0x80;
    }
  }
};
alignas(64) constexpr EncodeTable kEncode{};

// For each eight units below 0x800 (a bit set for those of two bytes), the
// shuffle that packs their bytes (two per 16-bit lane, lead byte low) to the
// front, in order, and how many bytes that is.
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

inline __m256i Lanes32(int v) { return _mm256_set1_epi32(v); }
inline void Store16(Byte* d, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v); }

// Encodes eight units at d[o], advancing o by their bytes; writes 32 bytes
// at the most. With `pairs`, a surrogate is the half of a pair whose other
// half is also among the block's units (`before`: the unit before each) and
// each half takes two of the pair's four bytes; without, there is none.
template <bool pairs>
inline void EncodeEight(__m128i units, __m128i before, Byte* d, size_t& o) {
  const __m256i u = _mm256_cvtepu16_epi32(units);
  const __m256i lt80 = _mm256_cmpgt_epi32(Lanes32(0x80), u);
  const __m256i lt800 = _mm256_cmpgt_epi32(Lanes32(0x800), u);
  const __m256i last = _mm256_or_si256(_mm256_and_si256(u, Lanes32(0x3F)), Lanes32(0x80));
  const __m256i mid = _mm256_or_si256(
      _mm256_and_si256(_mm256_srli_epi32(u, 6), Lanes32(0x3F)), Lanes32(0x80));
  const __m256i two = _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi32(u, 6), Lanes32(0xC0)),
                                      _mm256_slli_epi32(last, 8));
  const __m256i three = _mm256_or_si256(
      _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi32(u, 12), Lanes32(0xE0)),
                      _mm256_slli_epi32(mid, 8)),
      _mm256_slli_epi32(last, 16));
  __m256i lanes = _mm256_blendv_epi8(_mm256_blendv_epi8(three, two, lt800), u, lt80);
  const unsigned m80 = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(lt80)));
  const unsigned m800 = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(lt800)));
  unsigned two8 = ~m80 & m800;
  unsigned three8 = ~m800 & 0xFFu;
  if (pairs) {
    // The pair's character c = 0x10000 + ((hi & 0x3FF) << 10) + (lo & 0x3FF).
    // The high half writes F0 | c >> 18 and 80 | (c >> 12 & 0x3F), where
    // c >> 12 = 0x10 + (hi & 0x3FF) >> 2; the low half 80 | (c >> 6 & 0x3F)
    // and 80 | (c & 0x3F), from hi & 3 and lo.
    const __m256i half = _mm256_and_si256(u, Lanes32(0xFC00));
    const __m256i isHigh = _mm256_cmpeq_epi32(half, Lanes32(0xD800));
    const __m256i isLow = _mm256_cmpeq_epi32(half, Lanes32(0xDC00));
    const __m256i top = _mm256_add_epi32(
        _mm256_srli_epi32(_mm256_and_si256(u, Lanes32(0x3FF)), 2), Lanes32(0x10));
    const __m256i high = _mm256_or_si256(
        _mm256_or_si256(_mm256_srli_epi32(top, 6), Lanes32(0xF0)),
        _mm256_slli_epi32(_mm256_or_si256(_mm256_and_si256(top, Lanes32(0x3F)), Lanes32(0x80)),
                          8));
    const __m256i hi = _mm256_cvtepu16_epi32(before);
    const __m256i low = _mm256_or_si256(
        _mm256_or_si256(
            _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(hi, Lanes32(3)), 4),
                            _mm256_and_si256(_mm256_srli_epi32(u, 6), Lanes32(0x0F))),
            Lanes32(0x80)),
        _mm256_slli_epi32(last, 8));
    lanes = _mm256_blendv_epi8(lanes, high, isHigh);
    lanes = _mm256_blendv_epi8(lanes, low, isLow);
    const unsigned halves = static_cast<unsigned>(
        _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_or_si256(isHigh, isLow))));
    two8 |= halves;
    three8 &= ~halves;
  }
  const unsigned widths = _pdep_u32(two8, 0x5555u) | _pdep_u32(three8, 0xAAAAu);
  const __m256i shuffle = _mm256_inserti128_si256(
      _mm256_castsi128_si256(
          _mm_load_si128(reinterpret_cast<const __m128i*>(kEncode.index[widths & 0xFFu]))),
      _mm_load_si128(reinterpret_cast<const __m128i*>(kEncode.index[widths >> 8])), 1);
  const __m256i packed = _mm256_shuffle_epi8(lanes, shuffle);
  Store16(d + o, _mm256_castsi256_si128(packed));
  o += kEncode.size[widths & 0xFFu];
  Store16(d + o, _mm256_extracti128_si256(packed, 1));
  o += kEncode.size[widths >> 8];
}

// Encodes 16 units below 0x800 at d[o], advancing o by their bytes; writes
// 32 bytes at the most.
inline void EncodeTwoBytes(__m256i v, Byte* d, size_t& o) {
  const __m256i ascii = _mm256_cmpgt_epi16(Units(0x80), v);
  // Lead byte low, continuation high; a unit below 0x80 as itself.
  const __m256i two = _mm256_or_si256(
      _mm256_or_si256(_mm256_srli_epi16(v, 6), Units(0x80C0)),
      _mm256_slli_epi16(_mm256_and_si256(v, Units(0x3F)), 8));
  const __m256i lanes = _mm256_blendv_epi8(two, v, ascii);
  // Bit j of each half: unit j of the half takes two bytes.
  const unsigned wide = ~static_cast<unsigned>(
      _mm256_movemask_epi8(_mm256_packs_epi16(ascii, _mm256_setzero_si256())));
  const unsigned m0 = wide & 0xFFu;
  const unsigned m1 = (wide >> 16) & 0xFFu;
  const __m256i shuffle = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kTwoBytes.index[m0]))),
      _mm_load_si128(reinterpret_cast<const __m128i*>(kTwoBytes.index[m1])), 1);
  const __m256i packed = _mm256_shuffle_epi8(lanes, shuffle);
  Store16(d + o, _mm256_castsi256_si128(packed));
  o += kTwoBytes.size[m0];
  Store16(d + o, _mm256_extracti128_si256(packed, 1));
  o += kTwoBytes.size[m1];
}

// Writes the 16 units of v (each 0x800 or more, none a surrogate) as their
// 48 bytes of UTF-8 at d; writes 56 bytes. Each half's eight units are
// spread to 24 bytes by byte shuffles of their first two bytes (in 16-bit
// lanes) and of their last.
inline void ThreeBytesEach(__m256i v, Byte* d) {
  const __m256i m3F = Units(0x3F);
  const __m256i lead = _mm256_or_si256(
      _mm256_or_si256(_mm256_srli_epi16(v, 12), Units(0x80E0)),
      _mm256_slli_epi16(_mm256_and_si256(_mm256_srli_epi16(v, 6), m3F), 8));
  const __m256i last = _mm256_or_si256(_mm256_and_si256(v, m3F), Units(0x80));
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

// Encodes the step of units at s[i] (16 of them or more remain) at d, which
// has room for 80 bytes, advancing i; returns the bytes of the result, which
// its stores may pass by up to 16.
__attribute__((always_inline)) inline size_t EncodeStep(const Unit* s, size_t n, size_t& i,
                                                     Byte* d) {
  size_t o = 0;
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
  const __m128i lo = _mm256_castsi256_si128(v);
  const __m128i hi = _mm256_extracti128_si256(v, 1);
  if (_mm256_testz_si256(v, Units(0xF800))) {
    // ASCII 32 units a step while they last; any other units below 0x800
    // (ASCII among them, so that a text with a few such units takes one
    // way) 16 a step.
    if (n - i >= 32 && _mm256_testz_si256(v, Units(0xFF80))) {
      const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 16));
      if (_mm256_testz_si256(w, Units(0xFF80))) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + o),
                            _mm256_permute4x64_epi64(_mm256_packus_epi16(v, w), 0xD8));
        i += 32;
        return 32;
      }
    }
    EncodeTwoBytes(v, d, o);
    i += 16;
    return o;
  }
  const __m256i surrogate =
      _mm256_cmpeq_epi16(_mm256_and_si256(v, Units(0xF800)), Units(0xD800));
  if (_mm256_testz_si256(surrogate, surrogate)) {
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_and_si256(v, Units(0xF800)),
                                                _mm256_setzero_si256())) == 0) {
      ThreeBytesEach(v, d + o);
      i += 16;
      o += 48;
      return o;
    }
    EncodeEight<false>(lo, lo, d, o);
    EncodeEight<false>(hi, hi, d, o);
    i += 16;
    return o;
  }
  // Pairs whose both halves lie in the block, and no lone surrogate: each
  // high half (bit j, two bits a unit) is followed by a low half.
  const __m256i half = _mm256_and_si256(v, Units(0xFC00));
  const uint32_t high = static_cast<uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi16(half, Units(0xD800))));
  const uint32_t low = static_cast<uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi16(half, Units(0xDC00))));
  // A high half as the last unit, whose low half is the next step's first,
  // is left to that step: its two bytes here are dropped from the result.
  const bool lastHigh = (high >> 30) != 0;
  if (((high & 0x3FFFFFFFu) << 2) == low) {
    // The unit before each unit of the block: the block moved up by one.
    const __m256i before = _mm256_alignr_epi8(
        v, _mm256_permute2x128_si256(v, v, 0x08), 14);
    EncodeEight<true>(lo, _mm256_castsi256_si128(before), d, o);
    EncodeEight<true>(hi, _mm256_extracti128_si256(before, 1), d, o);
    i += lastHigh ? 15 : 16;
    return lastHigh ? o - 2 : o;
  }
  // One character at a time: the 16 units and the low half of a pair
  // begun at the last, at most 50 bytes.
  const size_t stop = i + 16;
  while (i < stop) {
    if (s[i] < 0x80u) {
      d[o++] = static_cast<Byte>(s[i++]);
    } else {
      EncodeInRound(s, n, stop + 1, i, d, o);
    }
  }
  return o;
}

// Steps while 32 units and 80 bytes of room remain; then, while 16 units
// remain, each step into a buffer of its own, copied when its whole result
// fits. A result a step's stores passed is followed by 16 units or more, whose
// bytes overwrite what lies past it (or fill the room up to its last
// character, at least 30 bytes on).
size_t Fill(const Unit* s, size_t n, Byte* d, size_t cap) {
  size_t i = 0;
  size_t o = 0;
  while (n - i >= 32 && cap - o >= 80) o += EncodeStep(s, n, i, d + o);
  while (n - i >= 16) {
    alignas(32) Byte local[80];
    size_t j = i;
    const size_t k = EncodeStep(s, n, j, local);
    if (k > cap - o) break;
    std::memcpy(d + o, local, k);
    o += k;
    i = j;
  }
  return o + kUtf16To8Sse2.fill(s + i, n - i, d + o, cap - o);
}

}  // namespace

const Utf16To8 kUtf16To8Avx2 = {Count, Fill};

}  // namespace qel_sys_unicode
