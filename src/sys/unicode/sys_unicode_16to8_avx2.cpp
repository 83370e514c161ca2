// UTF-16 -> UTF-8, AVX2 kernel (compiled for AVX2, run only where the
// dispatch found it).
//
// A high surrogate pairs with the low one right after it; every other
// surrogate is lone (U+FFFD, three bytes), so the count needs no state
// between blocks: a unit gives one byte and one more per bound it reaches
// (0x80, 0x800), a pair two fewer.
//
// The fill encodes 16 units per step (32 while they are ASCII) by the
// widths the block holds (sys_unicode_16to8_avx2.h): one or two bytes each
// (ASCII, units below 0x800, and the halves of surrogate pairs, two of the
// pair's four bytes each) by one table shuffle per 8 units; one or three
// bytes (ASCII among CJK, Hangul, Devanagari, Thai) by two shuffles per 8
// units; three bytes each by fixed shuffles; all three widths in 32-bit
// lanes, a table shuffle per 4 units. A block that ends in the high half of
// a pair leaves that unit to the next; a lone surrogate becomes U+FFFD in
// the vector. A block's stores may write up to 16 bytes past its result;
// blocks are written in place only while at least 80 bytes of room and 32
// units remain, so that the bytes after them (at least one per unit, or up
// to the room less one character) overwrite what lies past the result, and
// near the end into a buffer of their own, copied when their whole result
// fits.
#include <immintrin.h>

#include <cstring>

#include "sys/unicode/sys_unicode_16to8_avx2.h"
#include "sys/unicode/sys_unicode_impl.h"

namespace qel_sys_unicode {
namespace {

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

// Lanes to leave out of the last 16 units when r of them remain: from
// kCounted + r, the first 16 - r lanes.
alignas(64) constexpr Unit kCounted[32] = {
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

// Bytes of the units of v but the lanes set in `skip`, whose units after
// each are `next`: a pair is counted where its high half is.
inline uint64_t CountSixteen(__m256i v, __m256i next, __m256i skip) {
  const __m256i bytes = _mm256_andnot_si256(skip, _mm256_add_epi16(ExtraBytes(v), Units(1)));
  const __m256i half = Units(0xFC00);
  const __m256i pairs = _mm256_andnot_si256(
      skip, _mm256_and_si256(_mm256_cmpeq_epi16(_mm256_and_si256(v, half), Units(0xD800)),
                             _mm256_cmpeq_epi16(_mm256_and_si256(next, half), Units(0xDC00))));
  return SumLanes(bytes) - 2 * LanesSet(pairs);
}

// One byte a unit and ExtraBytes, added up in 16-bit lanes 32 units a step
// (an ASCII step adds nothing): a lane gains at most 4 a step, so the lanes
// are summed every 4096 steps (as signed lanes). With a surrogate in the
// step, its pairs are counted from the units one on, read while 33 units
// remain; then 16 units while 17 remain, and the last 16 units of the text
// with those already counted left out (one character at a time in a text
// of fewer than 16). A low half of a pair begun in the step before counts
// as three bytes, as every unit of a pair does.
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
  total += SumLanes(acc);
  if (n - i >= 17) {
    total += CountSixteen(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 1)),
                          Zero());
    i += 16;
  }
  if (i == n) return total;
  if (n < 16) return total + CountUtf8Tail(s, n, i);
  // The last 16 units, those before i (counted) left out; no unit follows.
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 16));
  const __m256i next = _mm256_alignr_epi8(_mm256_permute2x128_si256(v, v, 0x81), v, 2);
  const __m256i counted =
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kCounted + (n - i)));
  return total + CountSixteen(v, next, counted);
}

// Encodes the step of units at s[i] (16 of them or more remain) at d, which
// has room for 80 bytes, advancing i; returns the bytes of the result, which
// its stores may pass by up to 16: 16 units by the widths they hold.
// `asciiBlocks` counts the ASCII blocks up to this one.
__attribute__((always_inline)) inline size_t EncodeStep(const Unit* s, size_t n, size_t& i,
                                                     Byte* d, unsigned& asciiBlocks) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
  if (_mm256_testz_si256(v, Units(0xF800))) {
    i += 16;
    const __m256i ascii = NoneOf(v, 0xFF80);
    const size_t k = EncodeTwoBytes(_mm256_blendv_epi8(TwoLead(v), v, ascii), ascii, d);
    asciiBlocks = k == 16 ? asciiBlocks + 1 : 0;
    return k;
  }
  asciiBlocks = 0;
  const __m256i top = _mm256_and_si256(v, Units(0xF800));
  const __m256i surrogate = _mm256_cmpeq_epi16(top, Units(0xD800));
  const __m256i ascii = NoneOf(v, 0xFF80);
  if (_mm256_testz_si256(surrogate, surrogate)) {
    i += 16;
    // Units of two bytes: not ASCII, below 0x800.
    const __m256i two = _mm256_andnot_si256(ascii, _mm256_cmpeq_epi16(top, Zero()));
    if (!_mm256_testz_si256(two, two)) return EncodeMixed<false>(v, LeadBytes(v), nullptr, d);
    if (_mm256_testz_si256(ascii, ascii)) {
      ThreeBytesEach(v, d);
      return 48;
    }
    return EncodeOneThree(v, d);
  }
  // Every surrogate a half of a pair when each high half (two mask bits a
  // unit) is followed by a low one and each low half follows a high one; a
  // high half as the last unit pairs with the unit after the block, if one
  // remains, and is left to the next step: its two bytes here are dropped.
  const __m256i half = _mm256_and_si256(v, Units(0xFC00));
  Pairs p;
  p.high = _mm256_cmpeq_epi16(half, Units(0xD800));
  p.low = _mm256_cmpeq_epi16(half, Units(0xDC00));
  p.units = v;
  const uint32_t highs = static_cast<uint32_t>(_mm256_movemask_epi8(p.high));
  const uint32_t lows = static_cast<uint32_t>(_mm256_movemask_epi8(p.low));
  const bool lastHigh = (highs >> 31) != 0;
  if (lows == (highs << 2) &&
      (!lastHigh || (n - i > 16 && (s[i + 16] & 0xFC00u) == 0xDC00u))) {
    const __m256i w0 = WithPairBytes(_mm256_blendv_epi8(TwoLead(v), v, ascii), v, p);
    // Units of three bytes: 0x800 or more and no surrogate.
    const __m256i three = _mm256_andnot_si256(_mm256_or_si256(surrogate, _mm256_cmpeq_epi16(top, Zero())),
                                              Units(-1));
    size_t k = 0;
    if (_mm256_testz_si256(three, three)) {
      k = EncodeTwoBytes(w0, ascii, d);
    } else {
      k = EncodeMixed<true>(v, _mm256_blendv_epi8(w0, ThreeLead(v), three), &p, d);
    }
    i += lastHigh ? 15 : 16;
    return lastHigh ? k - 2 : k;
  }
  // A lone surrogate: the unit after each tells the pairs.
  const __m256i next =
      n - i > 16 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 1))
                 : _mm256_alignr_epi8(_mm256_permute2x128_si256(v, v, 0x81), v, 2);
  p = FindPairs(v, next);
  const bool paired = (_mm256_movemask_epi8(p.high) >> 31) != 0;
  const size_t k = EncodeMixed<true>(p.units, WithPairBytes(LeadBytes(p.units), v, p), &p, d);
  i += paired ? 15 : 16;
  return paired ? k - 2 : k;
}

// Copies k <= 64 bytes from src to d, writing nothing past d[k - 1].
inline void CopyExact(Byte* d, const Byte* src, size_t k) {
  if (k >= 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + k - 32));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), a);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k - 32), b);
  } else if (k >= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k - 16));
    Store16(d, a);
    Store16(d + k - 16, b);
  } else if (k >= 8) {
    uint64_t a, b;
    std::memcpy(&a, src, 8);
    std::memcpy(&b, src + k - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + k - 8, &b, 8);
  } else {
    for (size_t j = 0; j < k; ++j) d[j] = src[j];
  }
}

// Steps while 32 units and 80 bytes of room remain; then, while 16 units
// remain, each step into a buffer of its own, copied when its whole result
// fits. A result a step's stores passed is followed by 16 units or more, whose
// bytes overwrite what lies past it (or fill the room up to its last
// character, at least 30 bytes on). The last units (fewer than 16) are
// encoded as a step of their own from a copy followed by zero units (one
// zero byte each, not copied; a high half last is lone, as at the end of
// the text), and copied when their bytes fit; otherwise the rest is filled
// one character at a time up to the room.
size_t Fill(const Unit* s, size_t n, Byte* d, size_t cap) {
  size_t i = 0;
  size_t o = 0;
  unsigned asciiBlocks = 0;
  while (n - i >= 32 && cap - o >= 80) {
    if (asciiBlocks >= 2) {
      // A run of ASCII: 32 units a step while it lasts. Entered after two
      // ASCII blocks only, so that a text of short runs (accented Latin)
      // does not guess at every block whether it is one.
      asciiBlocks = 0;
      for (; n - i >= 32 && cap - o >= 32; i += 32, o += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 16));
        if (!_mm256_testz_si256(_mm256_or_si256(v, w), Units(0xFF80))) break;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + o),
                            _mm256_permute4x64_epi64(_mm256_packus_epi16(v, w), 0xD8));
      }
      continue;
    }
    o += EncodeStep(s, n, i, d + o, asciiBlocks);
  }
  alignas(32) Byte local[80];
  while (n - i >= 16) {
    size_t j = i;
    const size_t k = EncodeStep(s, n, j, local, asciiBlocks);
    if (k > cap - o) return o + kUtf16To8Sse2.fill(s + i, n - i, d + o, cap - o);
    CopyExact(d + o, local, k);
    o += k;
    i = j;
  }
  const size_t r = n - i;
  if (r == 0) return o;
  // The last 16 units of the text (or the r of a shorter one) placed so
  // that the r not yet encoded come first, zeros after them.
  alignas(32) Unit window[32] = {};
  if (n >= 16) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(window),
                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 16)));
  } else {
    for (size_t j = 0; j < r; ++j) window[16 - r + j] = s[i + j];
  }
  const Unit* last = window + (16 - r);
  size_t j = 0;
  const size_t k = EncodeStep(last, 16, j, local, asciiBlocks) - (16 - r);
  if (k > cap - o) return o + kUtf16To8Sse2.fill(s + i, r, d + o, cap - o);
  CopyExact(d + o, local, k);
  return o + k;
}

}  // namespace

const Utf16To8 kUtf16To8Avx2 = {Count, Fill};

}  // namespace qel_sys_unicode
