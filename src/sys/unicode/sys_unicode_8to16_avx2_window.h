// Internal to qelcore_sys (not installed): the 32-byte window of the AVX2
// UTF-8 -> UTF-16 kernel, shared by its count, its runs and its last
// windows; for files compiled with AVX2 and BMI2 only.
//
// A window is the 32 bytes v at some position and the bytes one, two and
// three before each of them (p1, p2, p3), loaded as they are, so that no
// window waits for the one before; the window at the text's start reads
// zeros for the bytes before it, which read as ASCII. A character is decoded
// at the lane of its last byte (a 4-byte one as its surrogate pair: the high
// half at its third byte, the low half at its fourth), so that a character
// cut by a window's end is decoded by the next window.
#ifndef QEL_SYS_UNICODE_SYS_UNICODE_8TO16_AVX2_WINDOW_H
#define QEL_SYS_UNICODE_SYS_UNICODE_8TO16_AVX2_WINDOW_H

#include <immintrin.h>

#include "sys/unicode/sys_unicode_avx2.h"

namespace qel_sys_unicode {
namespace {

inline __m256i Bytes(int v) { return _mm256_set1_epi8(static_cast<char>(v)); }
inline __m256i Load32(const Byte* p) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
}
inline __m256i Load(const Byte* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
inline uint32_t MaskOf(__m256i v) { return static_cast<uint32_t>(_mm256_movemask_epi8(v)); }
inline size_t PopCount(uint32_t m) { return static_cast<size_t>(__builtin_popcount(m)); }
inline __m256i Table(const Byte* t) {
  return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(t)));
}

// Byte j - k of v at lane j, zero for j < k (k of 1 to 3).
template <int k>
inline __m256i BytesBefore(__m256i v) {
  return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(v, v, 0x08), 16 - k);
}

// The byte constants of the windows, read from memory as operands (the
// compiler, knowing their values, would build each again in the loops, two
// to three instructions, once more of them are live than there are
// registers): read through Opaque().
struct WindowConstants {
  Byte nibble[32];
  Byte top2[32];   // 0xC0
  Byte lead3[32];  // 0xE0
  Byte must3[32];  // 0xE0 - 0x80
  Byte must4[32];  // 0xF0 - 0x80
  Byte bit7[32];   // 0x80
  Byte lead4[32];  // 0xF0
  Byte x03[32];
  Byte x1C[32];
  Byte x3C[32];
  Byte xD8[32];
  Byte xDC[32];
  Byte lane[32];  // 0, 1, .. 31
  constexpr WindowConstants()
      : nibble(), top2(), lead3(), must3(), must4(), bit7(), lead4(), x03(), x1C(), x3C(),
        xD8(), xDC(), lane() {
    for (int j = 0; j < 32; ++j) {
      nibble[j] = 0x0F;
      top2[j] = 0xC0;
      lead3[j] = 0xE0;
      must3[j] = 0xE0 - 0x80;
      must4[j] = 0xF0 - 0x80;
      bit7[j] = 0x80;
      lead4[j] = 0xF0;
      x03[j] = 0x03;
      x1C[j] = 0x1C;
      x3C[j] = 0x3C;
      xD8[j] = 0xD8;
      xDC[j] = 0xDC;
      lane[j] = static_cast<Byte>(j);
    }
  }
};
alignas(32) constexpr WindowConstants kWin{};

// kWin, through a pointer the compiler cannot see through (found once per
// function, as the same input each time).
inline const WindowConstants& Opaque() {
  const WindowConstants* p = &kWin;
  __asm__("" : "+r"(p));
  return *p;
}

struct Window {
  __m256i v;
  __m256i p1;
  __m256i p2;
  __m256i p3;
};

// The window at p, whose three bytes before are readable.
inline Window WindowAt(const Byte* p) {
  return Window{Load(p), Load(p - 1), Load(p - 2), Load(p - 3)};
}
// The window at p with zeros for the bytes before: right where p starts a
// character, as at the text's start (the bytes before a character's lead
// are never part of it).
inline Window WindowFrom(const Byte* p) {
  const __m256i v = Load(p);
  return Window{v, BytesBefore<1>(v), BytesBefore<2>(v), BytesBefore<3>(v)};
}

// The high nibble of each byte of v.
inline __m256i HighNibbles(__m256i v) {
  return _mm256_and_si256(_mm256_srli_epi16(v, 4), Load32(Opaque().nibble));
}

// Non-zero where a byte of w.v breaks a rule of kUtf8Nibbles; vHigh is
// HighNibbles(w.v).
inline __m256i Utf8Errors(const Window& w, __m256i vHigh) {
  const __m256i nibble = Load32(Opaque().nibble);
  const __m256i a = _mm256_shuffle_epi8(Table(kUtf8Nibbles.prevHigh),
                                        _mm256_and_si256(_mm256_srli_epi16(w.p1, 4), nibble));
  const __m256i b =
      _mm256_shuffle_epi8(Table(kUtf8Nibbles.prevLow), _mm256_and_si256(w.p1, nibble));
  const __m256i c = _mm256_shuffle_epi8(Table(kUtf8Nibbles.curHigh), vHigh);
  const __m256i broken = _mm256_and_si256(_mm256_and_si256(a, b), c);
  // 0x80 or more where p2 >= E0 or p3 >= F0: this byte must be a continuation.
  const __m256i must = _mm256_or_si256(_mm256_subs_epu8(w.p2, Load32(Opaque().must3)),
                                       _mm256_subs_epu8(w.p3, Load32(Opaque().must4)));
  return _mm256_xor_si256(broken, _mm256_and_si256(must, Load32(Opaque().bit7)));
}
inline __m256i Utf8Errors(const Window& w) { return Utf8Errors(w, HighNibbles(w.v)); }

// The classes of a window's bytes, one bit per byte, from the bytes' top
// bits (a 16-bit shift by k brings bit 7 - k of each byte to its bit 7).
struct Masks {
  uint32_t high = 0;   // 80..FF
  uint32_t lead = 0;   // C0..FF
  uint32_t lead3 = 0;  // E0..FF
  uint32_t lead4 = 0;  // F0..FF
};

inline Masks MasksOf(__m256i v) {
  Masks m;
  m.high = MaskOf(v);
  m.lead = MaskOf(_mm256_slli_epi16(v, 1)) & m.high;
  m.lead3 = MaskOf(_mm256_slli_epi16(v, 2)) & m.lead;
  m.lead4 = MaskOf(_mm256_slli_epi16(v, 3)) & m.lead3;
  return m;
}

// Non-zero when the last character that starts in a well-formed window with
// masks m does not end in it.
inline uint32_t Pending(const Masks& m) {
  return (m.lead >> 31) | (m.lead3 >> 30) | (m.lead4 >> 29);
}

// The bytes of a well-formed window with masks m that belong to a character
// ending past it (0 to 3), and the units of that character its window
// decoded (1 for the high half of a pair whose lead is byte 29, else 0).
struct Cut {
  size_t bytes;
  size_t units;
};
inline Cut CutOf(const Masks& m) {
  if (Pending(m) == 0) return Cut{0, 0};
  const uint32_t starts = ~m.high | m.lead;
  const unsigned j = 31u - static_cast<unsigned>(__builtin_clz(starts));
  return Cut{32u - j, j == 29 ? 1u : 0u};
}

// The lanes of a well-formed window where a unit ends: every byte but a
// lead and the first continuation of a 3- or 4-byte lead. `lead3Before` is
// 1 when the byte before the window is a 3- or 4-byte lead.
inline uint32_t KeepOf(const Masks& m, uint32_t lead3Before) {
  return ~(m.lead | (m.lead3 << 1) | lead3Before);
}

// Decodes a well-formed window and stores the units of the lanes in `keep`
// at d, packed: four stores of 8 units, so up to 8 units past the count
// returned are written (garbage). `astral` says that a 4-byte lead may lie
// in the window or the three bytes before it.
template <bool astral>
inline size_t DecodeWindow(const Window& w, uint32_t keep, Unit* d) {
  // Each unit as a low and a high byte at its lane: for a 2- or 3-byte
  // character low = (b & 0x3F) | b[-1] << 6 and high = (b[-1] >> 2) & 0x0F |
  // b[-2] << 4 (b[-2] the lead of a 3-byte character, E0..EF, whose low
  // nibble is p2 - E0), ASCII as it is. The 16-bit shifts carry bits into
  // the next byte only from lanes that the masks clear or that a 4-byte
  // character's halves overwrite.
  const __m256i v = w.v;
  const __m256i nibble = Load32(Opaque().nibble);
  // Bits 6, 7 from p1 << 6, the rest from v.
  const __m256i top2 = Load32(Opaque().top2);
  const __m256i merged =
      _mm256_xor_si256(v, _mm256_and_si256(_mm256_xor_si256(v, _mm256_slli_epi16(w.p1, 6)), top2));
  __m256i lo = _mm256_blendv_epi8(v, merged, v);
  const __m256i p1Shr2 = _mm256_srli_epi16(w.p1, 2);
  __m256i hi = _mm256_blendv_epi8(
      _mm256_setzero_si256(),
      _mm256_or_si256(_mm256_and_si256(p1Shr2, nibble),
                      _mm256_slli_epi16(_mm256_subs_epu8(w.p2, Load32(Opaque().lead3)), 4)),
      v);
  if (astral) {  // known at compile time
    // A 4-byte character b0 b1 b2 b3: its plane less one, u = (b0 & 7) << 2
    // | (b1 >> 4 & 3) - 1; the high half at b2's lane (b0 = p2, b1 = p1):
    // D8 | u >> 2 and u << 6 | (b1 & 0x0F) << 2 | b2 >> 4 & 3; the low half
    // at b3's lane (b2 = p1): DC | (b2 >> 2) & 3, and the low byte above.
    const __m256i atHigh = _mm256_cmpeq_epi8(_mm256_max_epu8(w.p2, Load32(Opaque().lead4)), w.p2);
    const __m256i atLow = _mm256_cmpeq_epi8(_mm256_max_epu8(w.p3, Load32(Opaque().lead4)), w.p3);
    const __m256i plane = _mm256_sub_epi8(
        _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(w.p2, 2), Load32(Opaque().x1C)),
                        _mm256_and_si256(_mm256_srli_epi16(w.p1, 4), Load32(Opaque().x03))),
        Bytes(1));
    const __m256i highHi = _mm256_or_si256(
        _mm256_and_si256(_mm256_srli_epi16(plane, 2), Load32(Opaque().x03)), Load32(Opaque().xD8));
    const __m256i highLo = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(plane, 6), top2),
                        _mm256_and_si256(_mm256_slli_epi16(w.p1, 2), Load32(Opaque().x3C))),
        _mm256_and_si256(_mm256_srli_epi16(v, 4), Load32(Opaque().x03)));
    const __m256i lowHi =
        _mm256_or_si256(_mm256_and_si256(p1Shr2, Load32(Opaque().x03)), Load32(Opaque().xDC));
    hi = _mm256_blendv_epi8(_mm256_blendv_epi8(hi, highHi, atHigh), lowHi, atLow);
    lo = _mm256_blendv_epi8(lo, highLo, atHigh);
  }
  // Units of lanes 0..7 and 16..23, and of 8..15 and 24..31, packed by the
  // shuffles of kPack.
  const auto pack = [](uint32_t low, uint32_t high) {
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(
            _mm_load_si128(reinterpret_cast<const __m128i*>(kPack.index[low]))),
        _mm_load_si128(reinterpret_cast<const __m128i*>(kPack.index[high])), 1);
  };
  const __m256i u0 =
      _mm256_shuffle_epi8(_mm256_unpacklo_epi8(lo, hi), pack(keep & 0xFFu, (keep >> 16) & 0xFFu));
  const __m256i u1 =
      _mm256_shuffle_epi8(_mm256_unpackhi_epi8(lo, hi), pack((keep >> 8) & 0xFFu, keep >> 24));
  const size_t k0 = PopCount(keep & 0xFFu);
  const size_t k1 = PopCount(keep & 0xFFFFu);
  const size_t k2 = PopCount(keep & 0xFFFFFFu);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm256_castsi256_si128(u0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k0), _mm256_castsi256_si128(u1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k1), _mm256_extracti128_si256(u0, 1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k2), _mm256_extracti128_si256(u1, 1));
  return PopCount(keep);
}

}  // namespace
}  // namespace qel_sys_unicode

#endif
