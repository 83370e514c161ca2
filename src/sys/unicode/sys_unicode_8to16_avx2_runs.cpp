// UTF-8 -> UTF-16, the AVX2 kernel's runs of well-formed text (compiled with
// AVX2 and BMI2; run only where the dispatch found them).
//
// Windows of 32 bytes (sys_unicode_8to16_avx2_window.h), 32 bytes apart
// whatever they hold, so that no load waits for the window before. A window
// is checked by the nibble tables of kUtf8Nibbles; one that fails ends the
// run at the start of the character that the window before cut, and any
// half of a pair written for it is taken back. A window of ASCII after a
// whole character is widened as it is. A window of 3-byte characters only
// (CJK, Thai, most of Devanagari and Hangul) makes the run try 48-byte blocks
// of sixteen 3-byte characters from the next character on: each is checked
// by the classes of its bytes' high nibbles against the one pattern such a
// block has, its bytes gathered into two 16-bit lanes per unit by byte
// shuffles and combined with one multiply-add, and its units checked for
// overlong and surrogate forms, sixteen units stored with one store; the
// blocks go on while they hold nothing else.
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

// True when s[0..48) are sixteen well-formed 3-byte characters, which are
// then stored as 16 units at d; nothing is written otherwise. Reads
// s[0..52).
inline bool ThreeBlock(const Byte* s, Unit* d) {
  const __m256i classes = Table(kNibbleClass);
  const __m256i nibble = Bytes(0x0F);
  const __m256i x = Load(s);
  const __m256i y = Load(s + 16);
  const __m256i cx =
      _mm256_shuffle_epi8(classes, _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble));
  const __m256i cy =
      _mm256_shuffle_epi8(classes, _mm256_and_si256(_mm256_srli_epi16(y, 4), nibble));
  const __m256i same = _mm256_and_si256(_mm256_cmpeq_epi8(cx, Load32(kThree.first)),
                                        _mm256_cmpeq_epi8(cy, Load32(kThree.second)));
  if (MaskOf(same) != 0xFFFFFFFFu) return false;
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
  const __m256i low12 = _mm256_maddubs_epi16(_mm256_and_si256(tail, Bytes(0x3F)),
                                             _mm256_set1_epi16(0x4001));
  const __m256i units = _mm256_or_si256(low12, _mm256_slli_epi16(lead, 4));
  // Overlong (below U+0800) or a surrogate.
  const __m256i top = _mm256_and_si256(units, _mm256_set1_epi16(static_cast<short>(0xF800)));
  const __m256i wrong =
      _mm256_or_si256(_mm256_cmpeq_epi16(top, _mm256_setzero_si256()),
                      _mm256_cmpeq_epi16(top, _mm256_set1_epi16(static_cast<short>(0xD800))));
  if (!_mm256_testz_si256(wrong, wrong)) return false;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), units);
  return true;
}

// Input a window of the runs needs: its 32 bytes and 24 after them, whose
// at least 8 units overwrite the up to 8 its stores write past its own.
// Room: its own units and 9 more, so that those 8 lie below the count of
// any fill that goes on past them (it stops at most one unit before cap).
constexpr size_t kWindowBytes = 56;
inline bool Fits(uint32_t keep, size_t room) { return PopCount(keep) + 9 <= room; }
// A 3-byte block reads 52 bytes and writes 16 units.
constexpr size_t kThreeBytes = 52;
constexpr size_t kThreeRoom = 16;

// Where a run is: the next window's position and output, and the masks of
// the window before it (none at a character's start).
struct Run {
  size_t i;
  size_t o;
  Masks prev;
};

// Windows from r while they are well-formed and hold no 4-byte lead (or,
// with `astral`, any); true when one with a 4-byte lead stops it.
template <bool astral>
bool Windows(const Byte* s, size_t n, Unit* d, size_t cap, Run& r) {
  size_t i = r.i;
  size_t o = r.o;
  Masks prev = r.prev;
  bool four = false;
  while (n - i >= kWindowBytes) {
    const Window w = WindowAt(s + i);
    if ((MaskOf(w.v) | Pending(prev)) == 0) {
      if (cap - o < 32) break;
      // ASCII after a whole character.
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + o),
                          _mm256_cvtepu8_epi16(_mm256_castsi256_si128(w.v)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + o + 16),
                          _mm256_cvtepu8_epi16(_mm256_extracti128_si256(w.v, 1)));
      i += 32;
      o += 32;
      prev = Masks();
      continue;
    }
    const __m256i errors = Utf8Errors(w);
    if (!_mm256_testz_si256(errors, errors)) break;
    const Masks m = MasksOf(w.v);
    if (!astral && m.lead4 != 0) {
      four = true;
      break;
    }
    const uint32_t keep = KeepOf(m, prev.lead3 >> 31);
    if (!Fits(keep, cap - o)) break;
    o += DecodeWindow<astral>(w, keep, d + o);
    i += 32;
    prev = m;
    if ((~m.high | (m.lead ^ m.lead3) | m.lead4) == 0) {
      // 3-byte characters only: blocks of them from the next character on.
      size_t from = i - CutOf(m).bytes;
      size_t to = o;
      while (n - from >= kThreeBytes && cap - to >= kThreeRoom && ThreeBlock(s + from, d + to)) {
        from += 48;
        to += 16;
      }
      if (to != o) {
        i = from;
        o = to;
        prev = Masks();
      }
    }
  }
  r = Run{i, o, prev};
  return four;
}

}  // namespace

void FillRunsAvx2(const Byte* s, size_t n, size_t& at, Unit* d, size_t cap, size_t& out) {
  Run r{at, out, Masks()};
  if (n - r.i >= kWindowBytes) {
    // The first window, at a character, with zeros for the bytes before.
    const Window w = WindowFrom(s + r.i);
    const __m256i errors = Utf8Errors(w);
    if (!_mm256_testz_si256(errors, errors)) return;
    const Masks m = MasksOf(w.v);
    const uint32_t keep = KeepOf(m, 0);
    if (!Fits(keep, cap - r.o)) return;
    r.o += m.lead4 != 0 ? DecodeWindow<true>(w, keep, d + r.o)
                        : DecodeWindow<false>(w, keep, d + r.o);
    r.i += 32;
    r.prev = m;
    // Until the first 4-byte lead without the pairs' steps, then with them.
    if (m.lead4 != 0 || Windows<false>(s, n, d, cap, r)) Windows<true>(s, n, d, cap, r);
  }
  const Cut cut = CutOf(r.prev);
  at = r.i - cut.bytes;
  out = r.o - cut.units;
}

}  // namespace qel_sys_unicode
