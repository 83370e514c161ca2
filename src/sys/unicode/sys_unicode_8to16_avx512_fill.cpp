// UTF-8 -> UTF-16, the AVX-512 kernel's fill pass (compiled with AVX-512 F,
// BW, VL, VBMI, VBMI2 and BMI2; run only where the dispatch found them), and
// the kernel itself.
//
// Runs of well-formed text go through FillRuns: windows of 64 bytes, 64
// bytes apart, each checked by byte classes and decoded in the byte domain
// (each unit's low and high byte computed at the lane of the character's
// last byte, compressed together and paired into units), with no load that
// waits for the window before. Where a run stops (an error, a character
// whose surrogate pair would straddle two windows, too little room), the
// general steps below take over until the next window.
//
// The general steps: fixed steps of kStep bytes over a 64-byte window: a
// step converts the characters whose leads lie in its first kStep bytes,
// and each of them ends within the window. The bytes before a window are
// not read: a window is checked by the nibble tables of Utf8Errors from its
// first byte when the bytes before it are ASCII or the start of a character
// (zero reads as ASCII), and from its fourth byte otherwise, whose first
// three the step before checked as the last bytes of its characters.
//
// A character is decoded at the lane of its last byte, from that byte and
// the two before it (a 4-byte character as two units, the high half at its
// third byte, the low half at its fourth), and the units of the lanes where
// a character ends are compressed together and stored under a mask of
// exactly their count. Loads are masked to the input; a masked-off byte
// reads as zero, which ends any sequence it would continue, as the end of
// the input does. A window with an error goes one character at a time
// through the rules shared by every kernel.
#include "sys/unicode/sys_unicode_avx512.h"

namespace qel_sys_unicode {
namespace {

// Leads in the first 61 bytes of a window end by its byte 63.
constexpr size_t kStep = 61;

size_t WidenAscii(const Byte* s, size_t avail, Unit* d) {
  size_t k = 0;
  while (k < avail && s[k] < 0x80u) {
    d[k] = s[k];
    ++k;
  }
  return k;
}

// The lanes of one half (32 bytes) of a window where a character ends, by
// its length (two, three) or as the high and low half of a 4-byte one.
struct Ends {
  __mmask32 two;
  __mmask32 three;
  __mmask32 high;
  __mmask32 low;
  __mmask32 keep;  // every lane where a unit is written
};

// Decodes the lanes of one half: x its bytes, y1 and y2 the bytes one and
// two before each, as 16-bit lanes; stores the units of e.keep at d.
inline void DecodeHalf(__m512i x, __m512i y1, __m512i y2, const Ends& e, Unit* d) {
  const __m512i six = Units(0x3F);
  const __m512i m0 = _mm512_and_si512(x, six);
  const __m512i m1 = _mm512_and_si512(y1, six);
  // (y1 & 0x1F) << 6 | m0
  const __m512i two = _mm512_or_si512(_mm512_slli_epi16(_mm512_and_si512(y1, Units(0x1F)), 6), m0);
  // y2 << 12 | m1 << 6 | m0: the 16-bit shift drops the lead's top bits.
  const __m512i three = _mm512_ternarylogic_epi64(_mm512_slli_epi16(y2, 12),
                                                  _mm512_slli_epi16(m1, 6), m0, 0xFE);
  // High half: 0xD800 + ((cp - 0x10000) >> 10) = 0xD7C0 + (cp >> 10).
  const __m512i high = _mm512_add_epi16(
      _mm512_add_epi16(_mm512_slli_epi16(_mm512_and_si512(y2, Units(0x07)), 8),
                       _mm512_slli_epi16(m1, 2)),
      _mm512_add_epi16(_mm512_srli_epi16(m0, 4), Units(0xD7C0)));
  // Low half: 0xDC00 | (b2 & 0x0F) << 6 | b3 & 0x3F.
  const __m512i low = _mm512_ternarylogic_epi64(
      _mm512_slli_epi16(_mm512_and_si512(y1, Units(0x0F)), 6), m0, Units(0xDC00), 0xFE);
  __m512i r = _mm512_mask_mov_epi16(x, e.two, two);
  r = _mm512_mask_mov_epi16(r, e.three, three);
  r = _mm512_mask_mov_epi16(r, e.high, high);
  r = _mm512_mask_mov_epi16(r, e.low, low);
  _mm512_mask_storeu_epi16(d, static_cast<__mmask32>(Prefix(PopCount(e.keep))),
                           _mm512_maskz_compress_epi16(e.keep, r));
}

// Bitwise mask ? a : b.
inline __m512i Select(__m512i mask, __m512i a, __m512i b) {
  return _mm512_ternarylogic_epi64(mask, a, b, 0xCA);
}

// Bytes of the units of a window, by lane: the low byte at even bytes of
// the result, the high byte at odd ones. kInterleave[0] takes units 0..31
// from (low, high), kInterleave[1] units 32..63.
alignas(64) constexpr struct InterleaveTable {
  Byte index[2][64];
  constexpr InterleaveTable() : index() {
    for (unsigned h = 0; h < 2; ++h) {
      for (unsigned j = 0; j < 32; ++j) {
        index[h][2 * j] = static_cast<Byte>(32 * h + j);
        index[h][2 * j + 1] = static_cast<Byte>(64 + 32 * h + j);
      }
    }
  }
} kInterleave{};

// Converts windows of up to 64 bytes from s[i], which starts a character,
// while each is well-formed and its units fit. The windows lie 64 bytes
// apart whatever they hold, so that no load waits for the window before. A
// character is decoded at the lane of its last byte (a 4-byte one as its
// pair, at its third and fourth byte), from the bytes one and two before
// it, which are loaded as they are (from the window before, for its first
// lanes): so a character that a window's end cuts is decoded by the next.
// A window is checked by byte classes alone: a byte is a continuation
// exactly where the byte before it is a lead, the byte two before a 3- or
// 4-byte lead or the byte three before a 4-byte lead; no lead is C0, C1 or
// F5..FF; no E0 is followed by 80..9F (overlong), no ED by A0..BF (a
// surrogate), no F0 by 80..8F (overlong) and no F4 by 90..BF (above
// U+10FFFF). A window whose last byte would be the high half of a pair is
// left to the caller. The last window's loads are masked to the input: a
// zero is no continuation, so a character cut by the input's end fails the
// check. Returns with i at the start of the first character not converted.
__attribute__((noinline)) void FillRuns(const Byte* s, size_t n, size_t& i, Unit* d,
                                        size_t cap, size_t& o, __m512i back1, __m512i back2) {
  const size_t from = i;
  size_t cut = 0;     // bytes of a character that the last window taken began
  Mask lastLead4 = 0;  // its 4-byte leads
  while (i < n) {
    const size_t len = Min(n - i, 64);
    __m512i v;
    __m512i p1;
    __m512i p2;
    if (len == 64 && i > from) {
      v = _mm512_loadu_si512(s + i);
      p1 = _mm512_loadu_si512(s + i - 1);
      p2 = _mm512_loadu_si512(s + i - 2);
    } else if (i > from) {
      v = _mm512_maskz_loadu_epi8(Prefix(len), s + i);
      p1 = _mm512_maskz_loadu_epi8(Prefix(len + 1), s + i - 1);
      p2 = _mm512_maskz_loadu_epi8(Prefix(len + 2), s + i - 2);
    } else {
      // The first window: the bytes before it, which may be the end of an
      // ill-formed sequence, are not read; zeros stand for them.
      v = _mm512_maskz_loadu_epi8(Prefix(len), s + i);
      p1 = _mm512_maskz_permutexvar_epi8(~1ull, back1, v);
      p2 = _mm512_maskz_permutexvar_epi8(~3ull, back2, v);
    }
    const Mask high = _mm512_movepi8_mask(v);
    const Mask cont = _mm512_cmplt_epi8_mask(v, Bytes(0xC0));  // 80..BF, signed
    const Mask lead = high & ~cont;
    const Mask lead4 = _mm512_cmpge_epu8_mask(v, Bytes(0xF0));
    const Mask after = _mm512_cmpge_epu8_mask(p1, Bytes(0xC0));    // the byte before a lead
    const Mask after3 = _mm512_cmpge_epu8_mask(p1, Bytes(0xE0));   // a 3- or 4-byte lead
    const Mask second3 = _mm512_cmpge_epu8_mask(p2, Bytes(0xE0));  // two before
    // A 4-byte lead two and three bytes before, here or in the window before.
    const Mask second4 = (lead4 << 2) | (lastLead4 >> 62);
    const Mask third4 = (lead4 << 3) | (lastLead4 >> 61);
    Mask bad = (cont ^ (after | second3 | third4)) |
               _mm512_mask_cmplt_epu8_mask(lead, v, Bytes(0xC2)) | (second4 >> 63);
    if (after3 != 0) {
      const Mask geA0 = _mm512_cmpge_epu8_mask(v, Bytes(0xA0));
      bad |= (_mm512_cmpeq_epi8_mask(p1, Bytes(0xE0)) & ~geA0) |
             (_mm512_cmpeq_epi8_mask(p1, Bytes(0xED)) & geA0);
    }
    if ((lead4 | lastLead4) != 0) {
      const Mask ge90 = _mm512_cmpge_epu8_mask(v, Bytes(0x90));
      bad |= _mm512_cmpge_epu8_mask(v, Bytes(0xF5)) |
             (_mm512_cmpeq_epi8_mask(p1, Bytes(0xF0)) & ~ge90) |
             (_mm512_cmpeq_epi8_mask(p1, Bytes(0xF4)) & ge90);
    }
    // A unit at every byte but a lead and the first continuation of a 3- or
    // 4-byte lead.
    const Mask keep = ~(lead | after3) & Prefix(len);
    const size_t k = PopCount(keep);
    if (bad != 0 || cap - o < k) break;
    // The unit of each lane where a character ends, as a low and a high
    // byte (16-bit shifts, masked to the bits that stay in their byte):
    // ASCII as it is; 2 or 3 bytes: low = (b1 & 0x3F) | b0 << 6, high =
    // (b0 >> 2) & 0x0F | b[-1] << 4 (b0 the byte before, b[-1] the lead of
    // a 3-byte character).
    const Mask two = keep & after;
    const Mask three = keep & second3 & ~second4;
    __m512i lo = _mm512_mask_mov_epi8(v, high, Select(Bytes(0x3F), v, _mm512_slli_epi16(p1, 6)));
    const __m512i p1Shr2 = _mm512_srli_epi16(p1, 2);
    __m512i hi = _mm512_maskz_mov_epi8(
        two | three,
        Select(Bytes(0x0F), p1Shr2, _mm512_slli_epi16(_mm512_maskz_mov_epi8(three, p2), 4)));
    if ((second4 | third4) != 0) {
      // A 4-byte character b0 b1 b2 b3: its plane less one, w = (b0 & 7)
      // << 2 | (b1 >> 4 & 3) - 1; the high half at b2's lane (b0 = p2,
      // b1 = p1): D8 | w >> 2 and w << 6 | (b1 & 0x0F) << 2 | b2 >> 4 & 3;
      // the low half at b3's lane (b2 = p1): DC | (b2 >> 2) & 3, and the
      // low byte above.
      const __m512i w = _mm512_sub_epi8(
          _mm512_and_si512(
              Select(Bytes(0x1C), _mm512_slli_epi16(p2, 2), _mm512_srli_epi16(p1, 4)), Bytes(0x1F)),
          Bytes(1));
      const __m512i highHi =
          _mm512_ternarylogic_epi64(_mm512_srli_epi16(w, 2), Bytes(0x03), Bytes(0xD8), 0xEA);
      const __m512i highLo =
          Select(Bytes(0xC0), _mm512_slli_epi16(w, 6),
                 Select(Bytes(0x3C), _mm512_slli_epi16(p1, 2), _mm512_srli_epi16(v, 4)));
      const __m512i lowHi = _mm512_ternarylogic_epi64(p1Shr2, Bytes(0x03), Bytes(0xDC), 0xEA);
      hi = _mm512_mask_mov_epi8(hi, second4, highHi);
      lo = _mm512_mask_mov_epi8(lo, second4, highLo);
      hi = _mm512_mask_mov_epi8(hi, third4, lowHi);
    }
    // The bytes of the lanes kept, together, then paired into units.
    lo = _mm512_maskz_compress_epi8(keep, lo);
    hi = _mm512_maskz_compress_epi8(keep, hi);
    _mm512_mask_storeu_epi16(
        d + o, static_cast<__mmask32>(Prefix(k)),
        _mm512_permutex2var_epi8(lo, _mm512_load_si512(kInterleave.index[0]), hi));
    if (k > 32) {
      _mm512_mask_storeu_epi16(
          d + o + 32, static_cast<__mmask32>(Prefix(k - 32)),
          _mm512_permutex2var_epi8(lo, _mm512_load_si512(kInterleave.index[1]), hi));
    }
    o += k;
    i += len;
    // The bytes past the last unit: a lead as the last byte, or a 3- or
    // 4-byte lead and its first continuation (none in a last window, which
    // passed the check).
    cut = len < 64 || (keep >> 63) != 0 ? 0 : ((after3 >> 63) != 0 ? 2 : 1);
    lastLead4 = lead4;
  }
  i -= cut;
}

inline Ends HalfOf(Mask two, Mask three, Mask high, Mask low, Mask keep, unsigned shift) {
  return Ends{static_cast<__mmask32>(two >> shift), static_cast<__mmask32>(three >> shift),
              static_cast<__mmask32>(high >> shift), static_cast<__mmask32>(low >> shift),
              static_cast<__mmask32>(keep >> shift)};
}

// FillUtf16Avx512 of a text of up to kShortBytes bytes: one window, whose
// zeros after the text check its last character, and no loop. A text with
// an error, or whose units do not all fit, goes one character at a time.
size_t FillShort(const Byte* s, size_t n, Unit* d, size_t cap) {
  const __m512i v = _mm512_maskz_loadu_epi8(Prefix(n), s);
  const Mask high = _mm512_movepi8_mask(v);
  if (high == 0 && cap >= n) {
    _mm512_mask_storeu_epi16(d, static_cast<__mmask32>(Prefix(n)),
                             _mm512_cvtepu8_epi16(_mm512_castsi512_si256(v)));
    return n;
  }
  const __m512i p1 = BytesBefore(v, 1);
  const __m512i p2 = BytesBefore(v, 2);
  const __m512i errors = Utf8Errors(v, p1, p2, BytesBefore(v, 3));
  const Mask starts = ~_mm512_cmplt_epi8_mask(v, Bytes(0xC0)) & Prefix(n);  // 80..BF, signed
  const Mask lead = _mm512_cmpge_epu8_mask(v, Bytes(0xC0)) & starts;
  const Mask lead34 = _mm512_cmpge_epu8_mask(v, Bytes(0xE0)) & starts;
  const Mask lead4 = _mm512_cmpge_epu8_mask(v, Bytes(0xF0)) & starts;
  const Mask two = (lead & ~lead34) << 1;
  const Mask three = (lead34 & ~lead4) << 2;
  const Mask keep = (starts & ~high) | two | three | (lead4 << 2) | (lead4 << 3);
  if (_mm512_test_epi8_mask(errors, errors) != 0 || cap < PopCount(keep)) {
    return FillUtf16Tail(s, n, 0, d, cap, 0, WidenAscii);
  }
  DecodeHalf(_mm512_cvtepu8_epi16(_mm512_castsi512_si256(v)),
             _mm512_cvtepu8_epi16(_mm512_castsi512_si256(p1)),
             _mm512_cvtepu8_epi16(_mm512_castsi512_si256(p2)),
             HalfOf(two, three, lead4 << 2, lead4 << 3, keep, 0), d);
  return PopCount(keep);
}

// FillUtf16Avx512 of a longer text, by steps (kept out of line: its set-up
// would otherwise be paid by short texts too).
__attribute__((noinline)) size_t FillSteps(const Byte* s, size_t n, Unit* d, size_t cap) {
  size_t i = 0;
  size_t o = 0;
  // The bytes before the window are ASCII or end a character (or there are
  // none): it is checked from its first byte and starts on a character.
  bool fresh = true;
  const __m512i iota = ByteIndexes();
  const __m512i back1 = _mm512_sub_epi8(iota, Bytes(1));
  const __m512i back2 = _mm512_sub_epi8(iota, Bytes(2));
  const __m512i back3 = _mm512_sub_epi8(iota, Bytes(3));
  while (i < n) {
    const size_t len = Min(n - i, 64);
    __m512i v = _mm512_maskz_loadu_epi8(Prefix(len), s + i);
    const Mask high = _mm512_movepi8_mask(v);
    if (high == 0) {
      if (cap - o < len) break;
      if (len == 64 && cap - o >= 64) {
        // A run of ASCII: whole blocks with no mask to compute.
        do {
          _mm512_storeu_si512(d + o, _mm512_cvtepu8_epi16(_mm512_castsi512_si256(v)));
          _mm512_storeu_si512(d + o + 32,
                              _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(v, 1)));
          i += 64;
          o += 64;
          if (n - i < 64 || cap - o < 64) break;
          v = _mm512_loadu_si512(s + i);
        } while (_mm512_movepi8_mask(v) == 0);
      } else {
        _mm512_mask_storeu_epi16(d + o, static_cast<__mmask32>(Prefix(len)),
                                 _mm512_cvtepu8_epi16(_mm512_castsi512_si256(v)));
        if (len > 32) {
          _mm512_mask_storeu_epi16(d + o + 32, static_cast<__mmask32>(Prefix(len - 32)),
                                   _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(v, 1)));
        }
        i += len;
        o += len;
      }
      fresh = true;
      continue;
    }
    {
      // From the window's first character (the continuations before it
      // were checked by the step before), runs of whole windows.
      const size_t first =
          fresh ? 0
                : static_cast<size_t>(__builtin_ctzll(~_mm512_cmplt_epi8_mask(v, Bytes(0xC0)) | 8u));
      size_t at = i + first;
      FillRuns(s, n, at, d, cap, o, back1, back2);
      if (at != i + first) {
        i = at;
        fresh = true;
        continue;
      }
    }
    const size_t lim = Min(len, kStep);
    // Byte j - k of the window at j (zero for j < k).
    const __m512i p1 = _mm512_maskz_permutexvar_epi8(~1ull, back1, v);
    const __m512i p2 = _mm512_maskz_permutexvar_epi8(~3ull, back2, v);
    const __m512i p3 = _mm512_maskz_permutexvar_epi8(~7ull, back3, v);
    const __m512i errors = Utf8Errors(v, p1, p2, p3);
    const Mask cont = _mm512_cmplt_epi8_mask(v, Bytes(0xC0));  // 80..BF, signed
    // The window's first character: after the continuations of the one
    // that the step before began.
    const size_t first = fresh ? 0 : static_cast<size_t>(__builtin_ctzll(~cont | 8u));
    const Mask checked = Prefix(lim + 3) & (fresh ? ~0ull : ~7ull);
    if ((_mm512_test_epi8_mask(errors, errors) & checked) != 0) {
      // One character at a time, to the end of the step's leads.
      size_t j = i + first;
      if (!FillUtf16Chars(s, n, j, i + lim, d, cap, o)) return o;
      i = j;
      fresh = true;
      continue;
    }
    // The window is well-formed up to where its step's characters end.
    const Mask starts = ~cont & Prefix(lim);
    const Mask lead = _mm512_cmpge_epu8_mask(v, Bytes(0xC0)) & starts;
    const Mask lead34 = _mm512_cmpge_epu8_mask(v, Bytes(0xE0)) & starts;
    const Mask lead4 = _mm512_cmpge_epu8_mask(v, Bytes(0xF0)) & starts;
    const Mask two = (lead & ~lead34) << 1;
    const Mask three = (lead34 & ~lead4) << 2;
    const Mask high4 = lead4 << 2;
    const Mask low4 = lead4 << 3;
    const Mask keep = (starts & ~high) | two | three | high4 | low4;
    const size_t k = PopCount(keep);
    if (cap - o < k) {
      i += first;
      break;
    }
    DecodeHalf(_mm512_cvtepu8_epi16(_mm512_castsi512_si256(v)),
               _mm512_cvtepu8_epi16(_mm512_castsi512_si256(p1)),
               _mm512_cvtepu8_epi16(_mm512_castsi512_si256(p2)),
               HalfOf(two, three, high4, low4, keep, 0), d + o);
    if ((keep >> 32) != 0) {
      DecodeHalf(_mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(v, 1)),
                 _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(p1, 1)),
                 _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(p2, 1)),
                 HalfOf(two, three, high4, low4, keep, 32),
                 d + o + PopCount(keep & 0xFFFFFFFFu));
    }
    o += k;
    i += lim;
    fresh = false;
  }
  return FillUtf16Tail(s, n, i, d, cap, o, WidenAscii);
}

}  // namespace

// Writes whole characters while they fit in cap units; returns units written.
size_t FillUtf16Avx512(const Byte* s, size_t n, Unit* d, size_t cap) {
  const size_t o = n <= kShortBytes ? FillShort(s, n, d, cap) : FillSteps(s, n, d, cap);
  ClearUpperHalves();
  return o;
}

const Utf8To16 kUtf8To16Avx512 = {CountUtf16Avx512, FillUtf16Avx512};

}  // namespace qel_sys_unicode
