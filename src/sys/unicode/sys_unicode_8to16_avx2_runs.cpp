// UTF-8 -> UTF-16, the AVX2 kernel's runs of well-formed text (compiled with
// AVX2 and BMI2; run only where the dispatch found them).
//
// Windows of 32 bytes, 32 bytes apart whatever they hold, so that no load
// waits for the window before. A character is decoded at the lane of its
// last byte (a 4-byte one as its surrogate pair, at its third and fourth
// byte), from the bytes one and two before it, which are loaded as they are
// (from the window before, for its first lanes): so a character that a
// window's end cuts is decoded by the next. The first window reads no byte
// before it: zeros, read as ASCII, stand for them.
//
// A window is checked by byte classes (signed compares, one bit per byte):
// a byte is a continuation exactly where the byte before it is a lead, the
// byte two before a 3- or 4-byte lead or the byte three before a 4-byte
// lead; no lead is C0, C1 or F5..FF; no E0 is followed by 80..9F
// (overlong), no ED by A0..BF (a surrogate), no F0 by 80..8F (overlong) and
// no F4 by 90..BF (above U+10FFFF). A window that fails, or whose last byte
// would be the high half of a pair, ends the run.
//
// Each unit is computed as a low and a high byte at its lane (16-bit
// shifts, masked to the bits that stay in their byte), the two are paired
// into units, and the units of each eight lanes are packed by a byte
// shuffle from the table of the 256 masks of eight lanes and stored 8 units
// wide: up to 8 units past the window's last, which the next window (or the
// caller, from the 24 bytes that remain) overwrites.
#include "sys/unicode/sys_unicode_avx2.h"

namespace qel_sys_unicode {
namespace {

inline __m256i Bytes(int v) { return _mm256_set1_epi8(static_cast<char>(v)); }
inline uint32_t MaskOf(__m256i v) { return static_cast<uint32_t>(_mm256_movemask_epi8(v)); }
inline __m256i Load(const Byte* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
inline void Store8(Unit* d, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v); }
inline size_t PopCount(uint32_t m) { return static_cast<size_t>(__builtin_popcount(m)); }

// Bitwise mask ? a : b.
inline __m256i Select(__m256i mask, __m256i a, __m256i b) {
  return _mm256_or_si256(_mm256_and_si256(mask, a), _mm256_andnot_si256(mask, b));
}

// 0xFF where the byte is at least `min` (unsigned).
inline __m256i AtLeast(__m256i v, int min) {
  return _mm256_cmpeq_epi8(_mm256_max_epu8(v, Bytes(min)), v);
}

// Byte j - k of v at lane j, zero for j < k (k of 1 to 3).
template <int k>
inline __m256i BytesBefore(__m256i v) {
  return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(v, v, 0x08), 16 - k);
}

// The shuffle that packs the kept units of lanes 0..7 (in `low`) and
// 16..23 (in `high`) of a window, each set of eight to its 128-bit half.
inline __m256i PackOf(uint32_t low, uint32_t high) {
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kPack.index[low]))),
      _mm_load_si128(reinterpret_cast<const __m128i*>(kPack.index[high])), 1);
}

}  // namespace

void FillRunsAvx2(const Byte* s, size_t n, size_t& i, Unit* d, size_t cap, size_t& o) {
  const size_t from = i;
  size_t cut = 0;          // bytes of a character that the last window taken began
  uint32_t lastLead = 0;   // the leads of the last window taken, by class
  uint32_t lastLead3 = 0;
  uint32_t lastLead4 = 0;
  bool astral = false;  // a 4-byte lead seen: the pairs are computed from then on
  while (n - i >= 56 && cap - o >= 48) {
    const __m256i v = Load(s + i);
    __m256i p1;
    __m256i p2;
    if (i > from) {
      p1 = Load(s + i - 1);
      p2 = Load(s + i - 2);
    } else {
      p1 = BytesBefore<1>(v);
      p2 = BytesBefore<2>(v);
    }
    // Signed compares: 80..BF = -128..-65, C2 = -62, E0 = -32, F0 = -16,
    // F5 = -11; ASCII compares above all of them, so `high` bounds them.
    const uint32_t high = MaskOf(v);
    const uint32_t cont = MaskOf(_mm256_cmpgt_epi8(Bytes(0xC0), v));
    const uint32_t lead = high & ~cont;
    const uint32_t lead3 = MaskOf(_mm256_cmpgt_epi8(v, Bytes(0xDF))) & high;
    const uint32_t lead4 = MaskOf(_mm256_cmpgt_epi8(v, Bytes(0xEF))) & high;
    const uint32_t after = (lead << 1) | (lastLead >> 31);
    const uint32_t after3 = (lead3 << 1) | (lastLead3 >> 31);
    const uint32_t second3 = (lead3 << 2) | (lastLead3 >> 30);
    const uint32_t second4 = (lead4 << 2) | (lastLead4 >> 30);
    const uint32_t third4 = (lead4 << 3) | (lastLead4 >> 29);
    uint32_t bad = (cont ^ (after | second3 | third4)) |
                   (MaskOf(_mm256_cmpgt_epi8(Bytes(0xC2), v)) & lead) |  // C0, C1
                   (MaskOf(_mm256_cmpgt_epi8(v, Bytes(0xF4))) & high) | (second4 >> 31);
    if (after3 != 0) {
      const uint32_t geA0 = MaskOf(_mm256_cmpgt_epi8(v, Bytes(0x9F)));
      bad |= (MaskOf(_mm256_cmpeq_epi8(p1, Bytes(0xE0))) & ~geA0) |
             (MaskOf(_mm256_cmpeq_epi8(p1, Bytes(0xED))) & geA0);
      if ((lead4 | lastLead4) != 0) {
        const uint32_t ge90 = MaskOf(_mm256_cmpgt_epi8(v, Bytes(0x8F)));
        bad |= (MaskOf(_mm256_cmpeq_epi8(p1, Bytes(0xF0))) & ~ge90) |
               (MaskOf(_mm256_cmpeq_epi8(p1, Bytes(0xF4))) & ge90);
      }
    }
    if (bad != 0) break;
    // A unit at every byte but a lead and the first continuation of a 3- or
    // 4-byte lead: low = (b1 & 0x3F) | b0 << 6 and high = (b0 >> 2) & 0x0F |
    // b[-1] << 4 for 2 or 3 bytes (b0 the byte before, b[-1] the lead of a
    // 3-byte character), ASCII as it is.
    const uint32_t keep = ~(lead | after3);
    const __m256i nonAscii = _mm256_cmpgt_epi8(_mm256_setzero_si256(), v);
    __m256i lo = _mm256_blendv_epi8(
        v, Select(Bytes(0x3F), v, _mm256_slli_epi16(p1, 6)), nonAscii);
    const __m256i p1Shr2 = _mm256_srli_epi16(p1, 2);
    __m256i hi = _mm256_and_si256(
        nonAscii, Select(Bytes(0x0F), p1Shr2,
                         _mm256_and_si256(AtLeast(p2, 0xE0), _mm256_slli_epi16(p2, 4))));
    astral = astral || lead4 != 0;
    if (astral) {
      // A 4-byte character b0 b1 b2 b3: its plane less one, w = (b0 & 7)
      // << 2 | (b1 >> 4 & 3) - 1; the high half at b2's lane (b0 = p2,
      // b1 = p1): D8 | w >> 2 and w << 6 | (b1 & 0x0F) << 2 | b2 >> 4 & 3;
      // the low half at b3's lane (b2 = p1): DC | (b2 >> 2) & 3, and the
      // low byte above.
      const __m256i p3 = i > from ? Load(s + i - 3) : BytesBefore<3>(v);
      const __m256i atHigh = AtLeast(p2, 0xF0);
      const __m256i atLow = AtLeast(p3, 0xF0);
      const __m256i w = _mm256_sub_epi8(
          _mm256_and_si256(
              Select(Bytes(0x1C), _mm256_slli_epi16(p2, 2), _mm256_srli_epi16(p1, 4)),
              Bytes(0x1F)),
          Bytes(1));
      const __m256i highHi =
          _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(w, 2), Bytes(0x03)), Bytes(0xD8));
      const __m256i highLo =
          Select(Bytes(0xC0), _mm256_slli_epi16(w, 6),
                 Select(Bytes(0x3C), _mm256_slli_epi16(p1, 2), _mm256_srli_epi16(v, 4)));
      const __m256i lowHi = _mm256_or_si256(_mm256_and_si256(p1Shr2, Bytes(0x03)), Bytes(0xDC));
      hi = _mm256_blendv_epi8(_mm256_blendv_epi8(hi, highHi, atHigh), lowHi, atLow);
      lo = _mm256_blendv_epi8(lo, highLo, atHigh);
    }
    // Units of lanes 0..7 and 16..23, and of 8..15 and 24..31, packed.
    const __m256i u0 = _mm256_shuffle_epi8(_mm256_unpacklo_epi8(lo, hi),
                                           PackOf(keep & 0xFFu, (keep >> 16) & 0xFFu));
    const __m256i u1 = _mm256_shuffle_epi8(_mm256_unpackhi_epi8(lo, hi),
                                           PackOf((keep >> 8) & 0xFFu, keep >> 24));
    const size_t k0 = PopCount(keep & 0xFFu);
    const size_t k1 = k0 + PopCount(keep & 0xFF00u);
    const size_t k2 = k1 + PopCount(keep & 0xFF0000u);
    Store8(d + o, _mm256_castsi256_si128(u0));
    Store8(d + o + k0, _mm256_castsi256_si128(u1));
    Store8(d + o + k1, _mm256_extracti128_si256(u0, 1));
    Store8(d + o + k2, _mm256_extracti128_si256(u1, 1));
    o += PopCount(keep);
    i += 32;
    // The bytes past the last unit: a lead as the last byte, or a 3- or
    // 4-byte lead and its first continuation.
    cut = (keep >> 31) != 0 ? 0 : ((after3 >> 31) != 0 ? 2 : 1);
    lastLead = lead;
    lastLead3 = lead3;
    lastLead4 = lead4;
  }
  i -= cut;
}

}  // namespace qel_sys_unicode
