// UTF-16 -> UTF-8, AVX-512 kernel (F, BW, VL, VBMI2 and BMI2; compiled with
// those instruction sets, run only where the dispatch found them).
//
// Loads are masked to the input, so nothing past s[n - 1] is read; a
// masked-off unit reads as zero, which pairs with nothing, as the end of the
// input does. A high surrogate pairs with the low one right after it; every
// other surrogate is lone (U+FFFD, three bytes), so the count needs no state
// between blocks: 1 + [u >= 0x80] + [u >= 0x800] bytes per unit, 2 fewer per
// pair. The fill takes 32 units a step: units below 0x80 as they are, below
// 0x800 in 16-bit lanes of one or two bytes, others in 32-bit lanes, 16 at a
// time, of one to three bytes (4 for the high half of a pair and none for
// its low half). The bytes of the lanes are then compressed together and
// exactly their count is stored.
#include "sys/unicode/sys_unicode_avx512.h"

namespace qel_sys_unicode {
namespace {

inline __m512i Dwords(unsigned v) { return _mm512_set1_epi32(static_cast<int>(v)); }

// Inputs this short go one character at a time: their units have often
// just been written, and a wider load of them would wait for those stores.
constexpr size_t kShort = 16;

// Bytes beyond one that each unit of v encodes to, per 16-bit lane: one per
// bound it reaches (0x80, 0x800). That counts 3 for each unit of a pair,
// which is 4 bytes (PairsOf).
inline __m512i ExtraBytes(__m512i v) {
  const __m512i one = Units(1);
  return _mm512_add_epi16(_mm512_min_epu16(_mm512_srli_epi16(v, 7), one),
                          _mm512_min_epu16(_mm512_srli_epi16(v, 11), one));
}

// v + 0x2800 in each lane: below 0x800 exactly for a surrogate.
inline __m512i SurrogateKey(__m512i v) { return _mm512_add_epi16(v, Units(0x2800)); }

// The high surrogates of v that the unit after them (next) follows with a
// low one.
inline size_t PairsOf(__m512i v, __m512i next) {
  return PopCount(
      _mm512_cmpeq_epi16_mask(_mm512_and_si512(v, Units(0xFC00)), Units(0xD800)) &
      _mm512_cmpeq_epi16_mask(_mm512_and_si512(next, Units(0xFC00)), Units(0xDC00)));
}

// The sum of the 16-bit lanes of a, each at most 0x7FFF.
inline uint64_t SumLanes(__m512i a) {
  return static_cast<uint64_t>(_mm512_reduce_add_epi32(_mm512_madd_epi16(a, Units(1))));
}

// One byte a unit and ExtraBytes, added up in 16-bit lanes 64 units a step:
// a lane gains at most 4 a step, so the lanes are summed every 4096 steps
// (as signed lanes). The unit after a block is read only when the step has
// a surrogate, and then within the input.
uint64_t Count(const Unit* s, size_t n) {
  if (n <= kShort) return CountUtf8Tail(s, n, 0);
  __m512i acc = _mm512_setzero_si512();
  uint64_t total = n;
  size_t i = 0;
  size_t steps = 0;
  for (; n - i >= 64; i += 64) {
    const __m512i a = _mm512_loadu_si512(s + i);
    const __m512i b = _mm512_loadu_si512(s + i + 32);
    if (_mm512_test_epi16_mask(_mm512_or_si512(a, b), Units(0xFF80)) == 0) continue;  // ASCII
    acc = _mm512_add_epi16(acc, _mm512_add_epi16(ExtraBytes(a), ExtraBytes(b)));
    if (_mm512_cmplt_epu16_mask(_mm512_min_epu16(SurrogateKey(a), SurrogateKey(b)),
                                Units(0x800)) != 0) {
      const __m512i next = _mm512_maskz_loadu_epi16(
          static_cast<__mmask32>(Prefix(n - i - 33)), s + i + 33);
      total -= 2 * (PairsOf(a, _mm512_loadu_si512(s + i + 1)) + PairsOf(b, next));
    }
    if (++steps == 4096) {
      total += SumLanes(acc);
      acc = _mm512_setzero_si512();
      steps = 0;
    }
  }
  for (; i < n; i += 32) {
    const __m512i v = _mm512_maskz_loadu_epi16(static_cast<__mmask32>(Prefix(n - i)), s + i);
    acc = _mm512_add_epi16(acc, ExtraBytes(v));
    const __m512i next =
        _mm512_maskz_loadu_epi16(static_cast<__mmask32>(Prefix(n - i - 1)), s + i + 1);
    total -= 2 * PairsOf(v, next);
  }
  return total + SumLanes(acc);
}

size_t NarrowAscii(const Unit* s, size_t avail, Byte* d) {
  size_t k = 0;
  while (k < avail && s[k] < 0x80u) {
    d[k] = static_cast<Byte>(s[k]);
    ++k;
  }
  return k;
}

// The UTF-8 of each code point c below 0x10000 in its 32-bit lane, first
// byte lowest: one to three bytes, the others zero.
inline __m512i UpToThreeBytes(__m512i c) {
  const __m512i m3F = Dwords(0x3F);
  const __m512i last = _mm512_ternarylogic_epi32(c, m3F, Dwords(0x80), 0xEA);  // a & b | c
  const __m512i mid = _mm512_ternarylogic_epi32(_mm512_srli_epi32(c, 6), m3F, Dwords(0x80), 0xEA);
  const __m512i two = _mm512_ternarylogic_epi32(_mm512_srli_epi32(c, 6), Dwords(0xC0),
                                                _mm512_slli_epi32(last, 8), 0xFE);  // a | b | c
  const __m512i three = _mm512_ternarylogic_epi32(
      _mm512_or_si512(_mm512_srli_epi32(c, 12), Dwords(0xE0)), _mm512_slli_epi32(mid, 8),
      _mm512_slli_epi32(last, 16), 0xFE);
  const __m512i bytes =
      _mm512_mask_mov_epi32(three, _mm512_cmplt_epu32_mask(c, Dwords(0x800)), two);
  return _mm512_mask_mov_epi32(bytes, _mm512_cmplt_epu32_mask(c, Dwords(0x80)), c);
}

// The bytes of the 16 lanes of `bytes` that hold a character: every non-zero
// byte, and the first byte of each lane in `chars` (a zero character too).
inline Mask LaneBytes(__m512i bytes, __mmask16 chars) {
  return _mm512_test_epi8_mask(bytes, bytes) | _pdep_u64(chars, 0x1111111111111111ull);
}

// Stores the bytes `keep` of v together at d, exactly as many as there are.
inline void StoreCompressed(__m512i v, Mask keep, Byte* d) {
  _mm512_mask_storeu_epi8(d, Prefix(PopCount(keep)), _mm512_maskz_compress_epi8(keep, v));
}

// Writes the units of v in `in` (each below 0x800) as UTF-8 at d: each
// becomes one or two bytes in its 16-bit lane, and the bytes are compressed
// together and stored, exactly as many as there are.
inline void TwoBytes(__m512i v, __mmask32 in, Byte* d) {
  // Lead byte low, continuation high; a unit below 0x80 as itself.
  const __m512i two = _mm512_ternarylogic_epi64(
      _mm512_srli_epi16(v, 6), Units(0x80C0),
      _mm512_slli_epi16(_mm512_and_si512(v, Units(0x3F)), 8), 0xFE);  // a | b | c
  const __m512i lanes = _mm512_mask_mov_epi16(two, _mm512_cmplt_epu16_mask(v, Units(0x80)), v);
  // Every non-zero byte, and the first byte of each unit (a zero unit too).
  StoreCompressed(lanes, _mm512_test_epi8_mask(lanes, lanes) | _pdep_u64(in, 0x5555555555555555ull),
                  d);
}

// The permutations that spread 32 units of three bytes each, their first
// two bytes in the 16-bit lanes of one vector and the third in the low byte
// of the lanes of another (indexes from 64 on), to their 96 bytes in order.
struct ThreeEachTable {
  Byte index[2][64];
  constexpr ThreeEachTable() : index() {
    for (unsigned p = 0; p < 128; ++p) {
      const unsigned unit = p / 3 < 32 ? p / 3 : 31;
      const unsigned r = p % 3;
      index[p / 64][p % 64] = static_cast<Byte>(r == 2 ? 64 + 2 * unit : 2 * unit + r);
    }
  }
};
alignas(64) constexpr ThreeEachTable kThreeEach{};

// Writes the 32 units of v (each 0x800 or more, none a surrogate) as their
// 96 bytes of UTF-8 at d.
inline void ThreeBytesEach(__m512i v, __m512i first, __m512i rest, Byte* d) {
  const __m512i m3F = Units(0x3F);
  // Lead and second byte, then the last one.
  const __m512i lead = _mm512_ternarylogic_epi64(
      _mm512_srli_epi16(v, 12), Units(0x80E0),
      _mm512_slli_epi16(_mm512_and_si512(_mm512_srli_epi16(v, 6), m3F), 8), 0xFE);  // a | b | c
  const __m512i last = _mm512_ternarylogic_epi64(v, m3F, Units(0x80), 0xEA);  // a & b | c
  _mm512_storeu_si512(d, _mm512_permutex2var_epi8(lead, first, last));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 64),
                      _mm512_castsi512_si256(_mm512_permutex2var_epi8(lead, rest, last)));
}

// Writes whole characters while they fit in cap bytes; returns bytes written.
size_t Fill(const Unit* s, size_t n, Byte* d, size_t cap) {
  if (n <= kShort) return FillUtf8Tail(s, n, 0, d, cap, 0, NarrowAscii);
  size_t i = 0;
  size_t o = 0;
  // Steps of 32 units: the next step's loads depend on no result of this
  // one. `skip` is 1 when the step's first unit is the low half of a pair
  // that the step before encoded (then the step has a surrogate).
  Mask skip = 0;
  // The low byte of each unit of two blocks.
  const __m512i lowBytes = _mm512_add_epi8(ByteIndexes(), ByteIndexes());
  const __m512i threeFirst = _mm512_load_si512(kThreeEach.index[0]);
  const __m512i threeRest = _mm512_load_si512(kThreeEach.index[1]);
  while (i < n) {
    const size_t len = Min(n - i, 32);
    const __mmask32 in = static_cast<__mmask32>(Prefix(len));
    const __m512i v = _mm512_maskz_loadu_epi16(in, s + i);
    const Mask ge80 = _mm512_mask_cmpge_epu16_mask(in, v, Units(0x80));
    if (ge80 == 0) {
      if (cap - o < len) break;
      _mm512_mask_cvtepi16_storeu_epi8(d + o, in, v);
      i += len;
      o += len;
      // Then the run of ASCII that may follow, 64 units a store.
      while (n - i >= 64 && cap - o >= 64) {
        const __m512i a = _mm512_loadu_si512(s + i);
        const __m512i b = _mm512_loadu_si512(s + i + 32);
        if (_mm512_test_epi16_mask(_mm512_or_si512(a, b), Units(0xFF80)) != 0) break;
        _mm512_storeu_si512(d + o, _mm512_permutex2var_epi8(a, lowBytes, b));
        i += 64;
        o += 64;
      }
      continue;
    }
    const Mask ge800 = _mm512_mask_cmpge_epu16_mask(in, v, Units(0x800));
    if (ge800 == 0) {
      // One or two bytes a unit, in its own 16-bit lane.
      const size_t k = len + PopCount(ge80);
      if (cap - o < k) break;
      TwoBytes(v, in, d + o);
      i += len;
      o += k;
      continue;
    }
    if (_mm512_mask_cmpeq_epi16_mask(in, _mm512_and_si512(v, Units(0xF800)), Units(0xD800)) == 0) {
      // One to three bytes a unit, 16 units in 32-bit lanes at a time; 32
      // units of three bytes each with two permutations.
      const size_t k = len + PopCount(ge80) + PopCount(ge800);
      if (cap - o < k) break;
      if (ge800 == 0xFFFFFFFFu) {
        ThreeBytesEach(v, threeFirst, threeRest, d + o);
        i += 32;
        o += 96;
        continue;
      }
      for (unsigned at = 0; at < len; at += 16) {
        const __m512i bytes = UpToThreeBytes(_mm512_cvtepu16_epi32(
            at == 0 ? _mm512_castsi512_si256(v) : _mm512_extracti64x4_epi64(v, 1)));
        const Mask keep = LaneBytes(bytes, static_cast<__mmask16>(in >> at));
        StoreCompressed(bytes, keep, d + o);
        o += PopCount(keep);
      }
      i += len;
      continue;
    }
    // A surrogate: in 16-bit lanes the pairs (a high surrogate followed by a
    // low one; the units after the block read with it while in the input),
    // their low halves and the lone surrogates. Then 16 units at a time in
    // 32-bit lanes: a pair's high half as its four bytes, its low half as
    // none, a lone surrogate as U+FFFD.
    const __m512i next =
        _mm512_maskz_loadu_epi16(static_cast<__mmask32>(Prefix(n - i - 1)), s + i + 1);
    const __m512i top = Units(0xFC00);
    const Mask high = _mm512_mask_cmpeq_epi16_mask(in, _mm512_and_si512(v, top), Units(0xD800));
    const Mask low = _mm512_mask_cmpeq_epi16_mask(in, _mm512_and_si512(v, top), Units(0xDC00));
    const Mask pair = high & _mm512_cmpeq_epi16_mask(_mm512_and_si512(next, top), Units(0xDC00));
    const Mask pairLow = (pair << 1) | skip;
    const Mask lone = (high | low) & ~(pair | pairLow);
    bool full = true;
    for (int h = 0; h < 2 && full; ++h) {
      const unsigned at = 16u * static_cast<unsigned>(h);
      const __mmask16 chars = static_cast<__mmask16>((in & ~pairLow) >> at);
      if (h == 1 && len <= 16) break;
      const __m512i u = _mm512_cvtepu16_epi32(h == 0 ? _mm512_castsi512_si256(v)
                                                     : _mm512_extracti64x4_epi64(v, 1));
      const __m512i x = _mm512_cvtepu16_epi32(h == 0 ? _mm512_castsi512_si256(next)
                                                     : _mm512_extracti64x4_epi64(next, 1));
      __m512i bytes = UpToThreeBytes(_mm512_mask_mov_epi32(
          u, static_cast<__mmask16>(lone >> at), Dwords(kReplacement)));
      // (hi << 10) + lo + bias is the pair's scalar value.
      const __m512i cp = _mm512_add_epi32(_mm512_add_epi32(_mm512_slli_epi32(u, 10), x),
                                          Dwords(0x10000u - (0xD800u << 10) - 0xDC00u));
      const __m512i four = _mm512_ternarylogic_epi32(
          _mm512_or_si512(_mm512_srli_epi32(cp, 18),
                          _mm512_and_si512(_mm512_srli_epi32(cp, 4), Dwords(0x3F00))),
          _mm512_or_si512(_mm512_and_si512(_mm512_slli_epi32(cp, 10), Dwords(0x3F0000)),
                          _mm512_and_si512(_mm512_slli_epi32(cp, 24), Dwords(0x3F000000))),
          Dwords(0x808080F0u), 0xFE);  // a | b | c
      bytes = _mm512_mask_mov_epi32(bytes, static_cast<__mmask16>(pair >> at), four);
      bytes = _mm512_maskz_mov_epi32(chars, bytes);
      const Mask keep = LaneBytes(bytes, chars);
      const size_t k = PopCount(keep);
      if (cap - o < k) {
        i += at + ((pairLow >> at) & 1u);  // that low half is written already
        full = false;
        break;
      }
      StoreCompressed(bytes, keep, d + o);
      o += k;
    }
    if (!full) break;
    skip = (pair >> 31) & 1u;
    i += len;
  }
  return FillUtf8Tail(s, n, i, d, cap, o, NarrowAscii);
}

// The passes as the dispatch hands them out: the upper halves of the vector
// registers cleared before they return, since a pass may end in the scalar
// rules reached by a jump (see ClearUpperHalves).
uint64_t CountClear(const Unit* s, size_t n) {
  const uint64_t total = Count(s, n);
  ClearUpperHalves();
  return total;
}

size_t FillClear(const Unit* s, size_t n, Byte* d, size_t cap) {
  const size_t o = Fill(s, n, d, cap);
  ClearUpperHalves();
  return o;
}

}  // namespace

const Utf16To8 kUtf16To8Avx512 = {CountClear, FillClear};

}  // namespace qel_sys_unicode
