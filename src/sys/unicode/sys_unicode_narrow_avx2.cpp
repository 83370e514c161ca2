// The narrowing with AVX2: 16 characters per step (sys_unicode_narrow.h);
// a step with a character that is not one unit as it is goes eight
// characters at a time, each made one or two units in a 32-bit lane and
// packed by a byte shuffle. Compiled for AVX2; the dispatch hands it out
// only to a CPU that has it.
#include <immintrin.h>

#include "sys/unicode/sys_unicode_narrow_impl.h"

namespace qel_sys_unicode {
namespace {

inline __m256i Lanes32(int v) { return _mm256_set1_epi32(v); }
inline __m256i Load(const void* p) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}
inline void Store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }

// Lanes of the eight characters in c that take two units.
inline unsigned AstralLanes(__m256i c) {
  const __m256i x = _mm256_sub_epi32(c, Lanes32(0x10000));
  const __m256i astral = _mm256_and_si256(_mm256_cmpgt_epi32(x, Lanes32(-1)),
                                          _mm256_cmpgt_epi32(Lanes32(0x100000), x));
  return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(astral)));
}

// Lanes j < r of kFirst + 8 - r are set: a mask for the first r of eight
// characters, whose other lanes the masked load neither reads nor faults on.
alignas(64) constexpr int kFirst[16] = {-1, -1, -1, -1, -1, -1, -1, -1};
inline __m256i LoadFirst(const wchar_t* wide, size_t r) {
  return _mm256_maskload_epi32(
      reinterpret_cast<const int*>(wide),
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kFirst + 8 - r)));
}

// Lanes of the eight characters in c that take two units (all bits set).
inline __m256i Astral(__m256i c) {
  // Unsigned c - 0x10000 below 0x100000: U+10000..U+10FFFF.
  const __m256i x = _mm256_sub_epi32(c, Lanes32(0x10000));
  return _mm256_cmpeq_epi32(_mm256_min_epu32(x, Lanes32(0xFFFFF)), x);
}

// Minus the sum of the 32-bit lanes of a, each at most zero.
inline uint64_t NegatedSum(__m256i a) {
  const __m256i wide = _mm256_add_epi64(_mm256_cvtepi32_epi64(_mm256_castsi256_si128(a)),
                                        _mm256_cvtepi32_epi64(_mm256_extracti128_si256(a, 1)));
  const __m128i x = _mm_add_epi64(_mm256_castsi256_si128(wide), _mm256_extracti128_si256(wide, 1));
  const __m128i y = _mm_add_epi64(x, _mm_unpackhi_epi64(x, x));
  return static_cast<uint64_t>(-_mm_cvtsi128_si64(y));
}

// The characters that take two units counted in 32-bit lanes (each lane
// less one per such character, summed every 2^24 characters), 32
// characters a step, then eight; the last up to seven by a masked load (its
// other lanes zero, one unit each).
size_t UnitsOfWideAvx2(const wchar_t* wide, size_t n) {
  uint64_t units = n;
  size_t i = 0;
  while (n - i >= 32) {
    __m256i acc = _mm256_setzero_si256();
    const size_t stop = n - i > (size_t{1} << 24) ? i + (size_t{1} << 24) : n;
    for (; stop - i >= 32; i += 32) {
      acc = _mm256_add_epi32(
          acc, _mm256_add_epi32(
                   _mm256_add_epi32(Astral(Load(wide + i)), Astral(Load(wide + i + 8))),
                   _mm256_add_epi32(Astral(Load(wide + i + 16)), Astral(Load(wide + i + 24)))));
    }
    units += NegatedSum(acc);
  }
  __m256i acc = _mm256_setzero_si256();
  for (; n - i >= 8; i += 8) acc = _mm256_add_epi32(acc, Astral(Load(wide + i)));
  if (i < n) acc = _mm256_add_epi32(acc, Astral(LoadFirst(wide + i, n - i)));
  return static_cast<size_t>(units + NegatedSum(acc));
}

// Lanes of the eight characters in c that are a surrogate code point or
// above U+FFFF: c >> 11 is 27 for D800..DFFF and above 31 above U+FFFF (as
// an unsigned shift, a negative wchar_t too).
inline __m256i Special(__m256i c) {
  const __m256i top = _mm256_srli_epi32(c, 11);
  return _mm256_or_si256(_mm256_cmpeq_epi32(top, Lanes32(0x1B)),
                         _mm256_cmpgt_epi32(top, Lanes32(0x1F)));
}

// Stores wide[0..16) at out as one unit each when all are one unit as they
// are (below U+10000, no surrogate); false, and nothing written, when not.
inline bool NarrowSixteen(const wchar_t* wide, Unit* out) {
  const __m256i a = Load(wide);
  const __m256i b = Load(wide + 8);
  const __m256i special = _mm256_or_si256(Special(a), Special(b));
  if (!_mm256_testz_si256(special, special)) return false;
  // Every lane is 0..0xFFFF, which the unsigned saturating pack keeps.
  Store(out, _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8));
  return true;
}

// For each four characters (a bit set for those that take two units), the
// shuffle that packs their units (the first in the low half of a 32-bit
// lane, the second in the high half) to the front, in order.
struct PairTable {
  unsigned char index[16][16];
  constexpr PairTable() : index() {
    for (unsigned m = 0; m < 16; ++m) {
      unsigned k = 0;
      for (unsigned j = 0; j < 4; ++j) {
        const unsigned words = (m >> j) & 1u ? 2 : 1;
        for (unsigned w = 0; w < words; ++w) {
          index[m][k++] = static_cast<unsigned char>(4 * j + 2 * w);
          index[m][k++] = static_cast<unsigned char>(4 * j + 2 * w + 1);
        }
      }
      for (; k < 16; ++k) index[m][k] = 0x80;
    }
  }
};
alignas(64) constexpr PairTable kPairs{};

// Writes the eight characters c as units at out and returns how many (8 to
// 16); writes up to 4 units past them.
// `special` is Special(c).
inline size_t NarrowEight(__m256i c, __m256i special, Unit* out) {
  const __m256i x = _mm256_sub_epi32(c, Lanes32(0x10000));
  // Unsigned x below 0x100000: a character U+10000..U+10FFFF.
  const __m256i astral = _mm256_cmpeq_epi32(_mm256_min_epu32(x, Lanes32(0xFFFFF)), x);
  // Special lanes that are not a pair: a surrogate code point, or above
  // U+10FFFF (a negative wchar_t too).
  const __m256i bad = _mm256_andnot_si256(astral, special);
  const __m256i pair = _mm256_or_si256(
      _mm256_add_epi32(_mm256_srli_epi32(x, 10), Lanes32(0xD800)),
      _mm256_slli_epi32(_mm256_and_si256(x, Lanes32(0x3FF)), 16));
  __m256i lanes = _mm256_blendv_epi8(c, _mm256_or_si256(pair, Lanes32(static_cast<int>(0xDC000000u))), astral);
  lanes = _mm256_blendv_epi8(lanes, Lanes32(0xFFFD), bad);
  const unsigned m = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(astral)));
  const __m256i shuffle = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kPairs.index[m & 0xFu]))),
      _mm_load_si128(reinterpret_cast<const __m128i*>(kPairs.index[m >> 4])), 1);
  const __m256i packed = _mm256_shuffle_epi8(lanes, shuffle);
  const size_t first = 4 + static_cast<size_t>(__builtin_popcount(m & 0xFu));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + first), _mm256_extracti128_si256(packed, 1));
  return first + 4 + static_cast<size_t>(__builtin_popcount(m >> 4));
}

// Copies k <= 32 units from src to out, writing nothing past out[k - 1].
inline void CopyUnits(Unit* out, const Unit* src, size_t k) {
  auto* d = reinterpret_cast<unsigned char*>(out);
  const auto* p = reinterpret_cast<const unsigned char*>(src);
  const size_t bytes = 2 * k;
  if (bytes >= 32) {
    const __m256i a = Load(p);
    const __m256i b = Load(p + bytes - 32);
    Store(d, a);
    Store(d + bytes - 32, b);
  } else if (bytes >= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + bytes - 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + bytes - 16), b);
  } else {
    for (size_t j = 0; j < k; ++j) out[j] = src[j];
  }
}

// 16 characters a step as NarrowSixteen takes them, else eight at a time,
// while 20 remain, then eight more while 12 remain: the up to 4 units an
// eight-step writes past its own lie within the units of the characters
// after it (4 or more), which overwrite them.
size_t NarrowAvx2(const wchar_t* wide, size_t n, Unit* out) {
  size_t i = 0;
  size_t o = 0;
  for (; n - i >= 20; i += 16) {
    const __m256i a = Load(wide + i);
    const __m256i b = Load(wide + i + 8);
    const __m256i sa = Special(a);
    const __m256i sb = Special(b);
    if (_mm256_testz_si256(_mm256_or_si256(sa, sb), Lanes32(-1))) {
      // Every lane is 0..0xFFFF, which the unsigned saturating pack keeps.
      Store(out + o, _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8));
      o += 16;
      continue;
    }
    o += NarrowEight(a, sa, out + o);
    o += NarrowEight(b, sb, out + o);
  }
  if (n - i >= 16 && NarrowSixteen(wide + i, out + o)) {
    i += 16;
    o += 16;
  }
  if (n - i >= 12) {
    const __m256i c = Load(wide + i);
    o += NarrowEight(c, Special(c), out + o);
    i += 8;
  }
  // The last up to 11 characters by masked loads into a buffer of their
  // own (the lanes past the text zero, one unit each), copied exactly.
  const size_t r = n - i;
  if (r == 0) return o;
  alignas(32) Unit local[32];
  const size_t first = r < 8 ? r : 8;
  const __m256i a = LoadFirst(wide + i, first);
  size_t k = NarrowEight(a, Special(a), local) - (8 - first);
  if (r > 8) {
    const __m256i b = LoadFirst(wide + i + 8, r - 8);
    k += NarrowEight(b, Special(b), local + k) - (16 - r);
  }
  CopyUnits(out + o, local, k);
  return o + k;
}

// 32 characters a step when all are below U+D800 (their unsigned maximum
// is), else 16 as NarrowSixteen takes them, else one at a time.
size_t NarrowUntilPairAvx2(const wchar_t* wide, size_t n, Unit* out) {
  size_t i = 0;
  const __m256i below = Lanes32(0xD7FF);
  while (n - i >= 16) {
    if (n - i >= 32) {
      const __m256i a = Load(wide + i);
      const __m256i b = Load(wide + i + 8);
      const __m256i c = Load(wide + i + 16);
      const __m256i e = Load(wide + i + 24);
      const __m256i top = _mm256_max_epu32(_mm256_max_epu32(a, b), _mm256_max_epu32(c, e));
      if (_mm256_testc_si256(_mm256_cmpeq_epi32(_mm256_max_epu32(top, below), below),
                             Lanes32(-1))) {
        Store(out + i, _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8));
        Store(out + i + 16, _mm256_permute4x64_epi64(_mm256_packus_epi32(c, e), 0xD8));
        i += 32;
        continue;
      }
    }
    if (NarrowSixteen(wide + i, out + i)) {
      i += 16;
      continue;
    }
    const size_t stop = i + 16;
    i = NarrowUntilPairTail(wide, i, stop, out);
    if (i < stop) return i;
  }
  // The last up to 15 characters, eight at a time by masked loads: without
  // a pair among them each is one unit (U+FFFD where it is no scalar value),
  // copied exactly; else one character at a time.
  while (i < n) {
    const size_t r = n - i < 8 ? n - i : 8;
    const __m256i c = LoadFirst(wide + i, r);
    if (AstralLanes(c) != 0) return NarrowUntilPairTail(wide, i, n, out);
    const __m256i units = _mm256_blendv_epi8(c, Lanes32(0xFFFD), Special(c));
    alignas(16) Unit local[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(local),
                    _mm256_castsi256_si128(_mm256_permute4x64_epi64(
                        _mm256_packus_epi32(units, units), 0xD8)));
    CopyUnits(out + i, local, r);
    i += r;
  }
  return n;
}

}  // namespace

const Narrow kNarrowAvx2 = {UnitsOfWideAvx2, NarrowAvx2, NarrowUntilPairAvx2};

}  // namespace qel_sys_unicode
