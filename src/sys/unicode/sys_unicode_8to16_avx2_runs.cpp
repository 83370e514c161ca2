// UTF-8 -> UTF-16, the AVX2 kernel's runs of well-formed text (compiled with
// AVX2 and BMI2; run only where the dispatch found them).
//
// Windows of 32 bytes (sys_unicode_8to16_avx2_window.h), 32 bytes apart
// whatever they hold, so that no load waits for the window before. A window
// is checked by the nibble tables of kUtf8Nibbles; one that fails ends the
// run at the start of the character that the window before cut, and any
// half of a pair written for it is taken back. A window of ASCII after a
// whole character is widened as it is. A window of 3-byte characters only
// (CJK, Thai) makes the run try 48-byte blocks of sixteen 3-byte characters
// from the next character on: each is checked by the classes of its bytes'
// high nibbles against the one pattern such a block has, its bytes gathered
// into two 16-bit lanes per unit by byte shuffles and combined with one
// multiply-add, and its units checked for overlong and surrogate forms,
// sixteen units stored with one store. The blocks go on while they hold
// nothing else; the block where something else starts converts the
// characters before it, and a lone ASCII byte before a 3-byte lead is taken
// as it is (Thai has a space in about a hundred bytes).
#include "sys/unicode/sys_unicode_8to16_avx2_window.h"

namespace qel_sys_unicode {
namespace {

// The high nibble's class: 0x80 for a continuation, 0xE0 for a 3-byte lead.
alignas(16) constexpr Byte kNibbleClass[16] = {0, 0, 0, 0, 0, 0, 0, 0,
                                               0x80, 0x80, 0x80, 0x80, 0, 0, 0xE0, 0};

// The classes of 32 bytes from a 3-byte lead, and of the 32 bytes 16 later.
struct ThreePattern {
  Byte first[32];
  Byte second[32];
  constexpr ThreePattern() : first(), second() {
    for (int j = 0; j < 32; ++j) {
      first[j] = j % 3 == 0 ? 0xE0 : 0x80;
      second[j] = (j + 16) % 3 == 0 ? 0xE0 : 0x80;
    }
  }
};
alignas(32) constexpr ThreePattern kThree{};

// Shuffles of one 128-bit lane holding four 3-byte characters in its first
// 12 bytes: the last two bytes of each as a 16-bit lane (b2 low, b1 high),
// and its lead as the high byte of one, to the lane's low 8 bytes (first)
// or its high 8 bytes (second); 0x80 clears a byte.
alignas(32) constexpr Byte kThreeShuffle[4][32] = {
    {2, 1, 5, 4, 8, 7, 11, 10, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
     2, 1, 5, 4, 8, 7, 11, 10, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 2, 1, 5, 4, 8, 7, 11, 10,
     0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 2, 1, 5, 4, 8, 7, 11, 10},
    {0x80, 0, 0x80, 3, 0x80, 6, 0x80, 9, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
     0x80, 0, 0x80, 3, 0x80, 6, 0x80, 9, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0, 0x80, 3, 0x80, 6, 0x80, 9,
     0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0, 0x80, 3, 0x80, 6, 0x80, 9}};

inline __m256i LoadHalves(const Byte* low, const Byte* high) {
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

// Converts the well-formed 3-byte characters that s[0..48) starts with, up
// to sixteen, and returns how many: all sixteen are stored as one 32-byte
// store at d (those past the count returned are garbage) when the count is
// 16, or when `partial` allows fewer; else nothing is written and 0 is
// returned. Reads s[0..52).
inline size_t ThreeBlock(const Byte* s, Unit* d, bool partial) {
  const __m256i classes = Table(kNibbleClass);
  const __m256i nibble = Bytes(0x0F);
  const __m256i x = Load(s);
  const __m256i y = Load(s + 16);
  const __m256i cx =
      _mm256_shuffle_epi8(classes, _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble));
  const __m256i cy =
      _mm256_shuffle_epi8(classes, _mm256_and_si256(_mm256_srli_epi16(y, 4), nibble));
  const uint32_t sameX = MaskOf(_mm256_cmpeq_epi8(cx, Load32(kThree.first)));
  const uint32_t sameY = MaskOf(_mm256_cmpeq_epi8(cy, Load32(kThree.second)));
  size_t chars = 16;
  if ((sameX & sameY) != 0xFFFFFFFFu) {
    // The characters before the first byte off the pattern (bytes 0..31
    // from x, 16..47 from y).
    if (!partial) return 0;
    const uint64_t same =
        (uint64_t{sameX} | 0xFFFF00000000ull) & ((uint64_t{sameY} << 16) | 0xFFFFu);
    chars = static_cast<size_t>(__builtin_ctzll(~same)) / 3;
    if (chars == 0) return 0;
  }
  // Units 0..3 and 8..11 from the lanes at 0 and 24, 4..7 and 12..15 from
  // those at 12 and 36.
  const __m256i a = LoadHalves(s, s + 24);
  const __m256i b = LoadHalves(s + 12, s + 36);
  const __m256i tail = _mm256_or_si256(_mm256_shuffle_epi8(a, Load32(kThreeShuffle[0])),
                                       _mm256_shuffle_epi8(b, Load32(kThreeShuffle[1])));
  const __m256i lead = _mm256_or_si256(_mm256_shuffle_epi8(a, Load32(kThreeShuffle[2])),
                                       _mm256_shuffle_epi8(b, Load32(kThreeShuffle[3])));
  // (b1 & 0x3F) << 6 | (b2 & 0x3F), and the lead's low nibble on top: the
  // 16-bit shift drops its high one.
  const __m256i low12 =
      _mm256_maddubs_epi16(_mm256_and_si256(tail, Bytes(0x3F)), _mm256_set1_epi16(0x4001));
  const __m256i units = _mm256_or_si256(low12, _mm256_slli_epi16(lead, 4));
  // Overlong (below U+0800) or a surrogate: the characters before the first.
  const __m256i top = _mm256_and_si256(units, _mm256_set1_epi16(static_cast<short>(0xF800)));
  const __m256i wrong =
      _mm256_or_si256(_mm256_cmpeq_epi16(top, _mm256_setzero_si256()),
                      _mm256_cmpeq_epi16(top, _mm256_set1_epi16(static_cast<short>(0xD800))));
  const uint32_t wrongLanes = MaskOf(wrong);
  if (wrongLanes != 0) {
    const size_t before = static_cast<size_t>(__builtin_ctz(wrongLanes)) / 2;
    if (before < chars) chars = before;
    if (chars == 0 || (chars < 16 && !partial)) return 0;
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), units);
  return chars;
}

// Input a window of the runs needs: its 32 bytes and 24 after them, whose
// at least 8 units overwrite the up to 8 its stores write past its own.
// Room: its own units and 9 more, so that those 8 lie below the count of
// any fill that goes on past them (it stops at most one unit before cap).
constexpr size_t kWindowBytes = 56;
inline bool Fits(uint32_t keep, size_t room) { return PopCount(keep) + 9 <= room; }
// A 3-byte block reads 52 bytes and writes 16 units. One that converts
// fewer characters needs 48 bytes past them, whose at least 16 units
// overwrite the rest of its store, and 17 units of room (as Fits).
constexpr size_t kThreeBytes = 52;
constexpr size_t kThreeRoom = 16;
constexpr size_t kThreePartialBytes = 96;
constexpr size_t kThreePartialRoom = 17;

// Where a run is: the next window's position and output, and of the window
// before it whether its last character goes on into the next (Pending) and
// whether its last byte is a 3- or 4-byte lead (none at a character's
// start). Kept to two bits, not the masks: the loop's scalars fill the
// registers.
struct Run {
  size_t i;
  size_t o;
  uint32_t pending;
  uint32_t lead3Before;
};

// Windows from r while they are well-formed and hold no 4-byte lead (or,
// with `astral`, any); true when one with a 4-byte lead stops it.
template <bool astral>
bool Windows(const Byte* s, size_t n, Unit* d, size_t cap, Run& r) {
  size_t i = r.i;
  size_t o = r.o;
  uint32_t pending = r.pending;
  uint32_t lead3Before = r.lead3Before;
  bool four = false;
  while (n - i >= kWindowBytes) {
    const Window w = WindowAt(s + i);
    if ((MaskOf(w.v) | pending) == 0) {
      // ASCII after a whole character, and the windows of ASCII after it.
      __m256i v = w.v;
      bool room = true;
      do {
        room = cap - o >= 32;
        if (!room) break;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + o),
                            _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + o + 16),
                            _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v, 1)));
        i += 32;
        o += 32;
        if (n - i < kWindowBytes) break;
        v = Load(s + i);
      } while (MaskOf(v) == 0);
      lead3Before = 0;
      if (!room) break;
      continue;
    }
    const __m256i errors = Utf8Errors(w);
    if (!_mm256_testz_si256(errors, errors)) break;
    const Masks m = MasksOf(w.v);
    if (!astral && m.lead4 != 0) {
      four = true;
      break;
    }
    const uint32_t keep = KeepOf(m, lead3Before);
    if (!Fits(keep, cap - o)) break;
    o += DecodeWindow<astral>(w, keep, d + o);
    i += 32;
    pending = Pending(m);
    lead3Before = m.lead3 >> 31;
    if ((~m.high | (m.lead ^ m.lead3) | m.lead4) == 0) {
      // 3-byte characters only: blocks of them from the next character on.
      size_t from = i - CutOf(m).bytes;
      size_t to = o;
      while (n - from >= kThreeBytes && cap - to >= kThreeRoom) {
        const bool partial = n - from >= kThreePartialBytes && cap - to >= kThreePartialRoom;
        const size_t chars = ThreeBlock(s + from, d + to, partial);
        from += 3 * chars;
        to += chars;
        if (chars == 16) continue;
        // One ASCII byte (a space) between 3-byte characters goes as it is,
        // and the blocks go on after it.
        if (!partial || s[from] >= 0x80u || (s[from + 1] & 0xF0u) != 0xE0u) break;
        d[to++] = s[from++];
      }
      if (to != o) {
        i = from;
        o = to;
        pending = 0;
        lead3Before = 0;
      }
    }
  }
  r = Run{i, o, pending, lead3Before};
  return four;
}

}  // namespace

void FillRunsAvx2(const Byte* s, size_t n, size_t& at, Unit* d, size_t cap, size_t& out) {
  Run r{at, out, 0, 0};
  if (n - r.i >= kWindowBytes) {
    // The first window, at a character, with zeros for the bytes before.
    const Window w = WindowFrom(s + r.i);
    bool four = false;
    if (MaskOf(w.v) == 0) {
      if (cap - r.o < 32) return;
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + r.o),
                          _mm256_cvtepu8_epi16(_mm256_castsi256_si128(w.v)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + r.o + 16),
                          _mm256_cvtepu8_epi16(_mm256_extracti128_si256(w.v, 1)));
      r.o += 32;
    } else {
      const __m256i errors = Utf8Errors(w);
      if (!_mm256_testz_si256(errors, errors)) return;
      const Masks m = MasksOf(w.v);
      const uint32_t keep = KeepOf(m, 0);
      if (!Fits(keep, cap - r.o)) return;
      four = m.lead4 != 0;
      r.o += four ? DecodeWindow<true>(w, keep, d + r.o) : DecodeWindow<false>(w, keep, d + r.o);
      r.pending = Pending(m);
      r.lead3Before = m.lead3 >> 31;
    }
    r.i += 32;
    // Until the first 4-byte lead without the pairs' steps, then with them.
    if (four || Windows<false>(s, n, d, cap, r)) Windows<true>(s, n, d, cap, r);
  }
  // Back to the start of a character the last window cut (its lead one,
  // two or three bytes back: the window was well-formed), less the high
  // half of a pair written for it.
  size_t cut = 0;
  size_t half = 0;
  if (r.pending != 0) {
    const size_t i = r.i;
    if (s[i - 1] >= 0xC0u) {
      cut = 1;
    } else if (s[i - 2] >= 0xE0u) {
      cut = 2;
    } else {
      cut = 3;
      half = 1;
    }
  }
  at = r.i - cut;
  out = r.o - half;
}

}  // namespace qel_sys_unicode
