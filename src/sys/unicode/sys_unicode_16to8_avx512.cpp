// UTF-16 -> UTF-8, AVX-512 kernel (F, BW, VL, VBMI2 and BMI2; compiled with
// those instruction sets, run only where the dispatch found them).
//
// Loads are masked to the input, so nothing past s[n - 1] is read; a
// masked-off unit reads as zero, which pairs with nothing, as the end of the
// input does. A high surrogate pairs with the low one right after it; every
// other surrogate is lone (U+FFFD, three bytes), so the count needs no state
// between blocks: 1 + [u >= 0x80] + [u >= 0x800] bytes per unit, 2 fewer per
// pair. The fill encodes 16 units per step, each into a 32-bit lane (1 to 3
// bytes, 4 for the high half of a pair and none for its low half), then
// compresses the bytes together and stores exactly their count.
#include "sys/unicode/sys_unicode_avx512.h"

namespace qel_sys_unicode {
namespace {

inline __m512i Dwords(unsigned v) { return _mm512_set1_epi32(static_cast<int>(v)); }

// Inputs this short go one character at a time: their units have often
// just been written, and a wider load of them would wait for those stores.
constexpr size_t kShort = 16;

uint64_t Count(const Unit* s, size_t n) {
  if (n <= kShort) return CountUtf8Tail(s, n, 0);
  uint64_t total = 0;
  for (size_t i = 0; i < n; i += 32) {
    const size_t len = Min(n - i, 32);
    const __m512i v = _mm512_maskz_loadu_epi16(static_cast<__mmask32>(Prefix(len)), s + i);
    const __m512i next = _mm512_maskz_loadu_epi16(
        static_cast<__mmask32>(Prefix(n - i - 1)), s + i + 1);
    const Mask ge80 = _mm512_cmpge_epu16_mask(v, Units(0x80));
    const Mask ge800 = _mm512_cmpge_epu16_mask(v, Units(0x800));
    const Mask pairs =
        _mm512_cmpeq_epi16_mask(_mm512_and_si512(v, Units(0xFC00)), Units(0xD800)) &
        _mm512_cmpeq_epi16_mask(_mm512_and_si512(next, Units(0xFC00)), Units(0xDC00));
    total += len + PopCount(ge80) + PopCount(ge800) - 2 * PopCount(pairs);
    if (ge80 == 0) {
      // ASCII: then skip the run 64 units per test.
      while (n - i >= 96 &&
             _mm512_test_epi16_mask(_mm512_or_si512(_mm512_loadu_si512(s + i + 32),
                                                    _mm512_loadu_si512(s + i + 64)),
                                    Units(0xFF80)) == 0) {
        total += 64;
        i += 64;
      }
    }
  }
  return total;
}

size_t NarrowAscii(const Unit* s, size_t avail, Byte* d) {
  size_t k = 0;
  while (k < avail && s[k] < 0x80u) {
    d[k] = static_cast<Byte>(s[k]);
    ++k;
  }
  return k;
}

// Writes whole characters while they fit in cap bytes; returns bytes written.
size_t Fill(const Unit* s, size_t n, Byte* d, size_t cap) {
  if (n <= kShort) return FillUtf8Tail(s, n, 0, d, cap, 0, NarrowAscii);
  size_t i = 0;
  size_t o = 0;
  // Byte j of each 32-bit lane, and the byte of each lane that holds its
  // length.
  const __m512i byteIndex = _mm512_set1_epi32(0x03020100);
  const __m512i spreadLength = _mm512_broadcast_i32x4(
      _mm_set_epi8(12, 12, 12, 12, 8, 8, 8, 8, 4, 4, 4, 4, 0, 0, 0, 0));
  // Steps of 16 units: the next step's loads depend on no result of this
  // one. `skip` is 1 when the step's first unit is the low half of a pair
  // that the step before encoded.
  Mask skip = 0;
  while (i < n) {
    const size_t len = Min(n - i, 32);
    const __mmask32 in = static_cast<__mmask32>(Prefix(len));
    const __m512i v = _mm512_maskz_loadu_epi16(in, s + i);
    if (_mm512_mask_cmpge_epu16_mask(in, v, Units(0x80)) == 0) {
      if (cap - o < len) break;
      _mm512_mask_cvtepi16_storeu_epi8(d + o, in, v);
      i += len;
      o += len;
      continue;
    }
    const size_t len16 = Min(n - i, 16);
    const __mmask16 block = static_cast<__mmask16>(Prefix(len16));
    const __m512i u = _mm512_maskz_cvtepu16_epi32(0xFFFF, _mm512_castsi512_si256(v));
    const __m512i next = _mm512_maskz_cvtepu16_epi32(
        0xFFFF, _mm256_maskz_loadu_epi16(static_cast<__mmask16>(Prefix(n - i - 1)), s + i + 1));
    const __mmask16 pair = static_cast<__mmask16>(
        _mm512_mask_cmpeq_epi32_mask(block, _mm512_and_si512(u, Dwords(0xFC00)), Dwords(0xD800)) &
        _mm512_cmpeq_epi32_mask(_mm512_and_si512(next, Dwords(0xFC00)), Dwords(0xDC00)));
    const __mmask16 pairLow = static_cast<__mmask16>((static_cast<Mask>(pair) << 1) | skip);
    const __mmask16 lone = static_cast<__mmask16>(
        _mm512_cmpeq_epi32_mask(_mm512_and_si512(u, Dwords(0xF800)), Dwords(0xD800)) &
        ~pair & ~pairLow);
    const __m512i c = _mm512_mask_mov_epi32(u, lone, Dwords(0xFFFD));
    const __mmask16 lt80 = _mm512_cmplt_epu32_mask(c, Dwords(0x80));
    const __mmask16 lt800 = _mm512_cmplt_epu32_mask(c, Dwords(0x800));
    const __m512i m3F = Dwords(0x3F);
    const __m512i last = _mm512_or_si512(_mm512_and_si512(c, m3F), Dwords(0x80));
    const __m512i mid =
        _mm512_or_si512(_mm512_and_si512(_mm512_srli_epi32(c, 6), m3F), Dwords(0x80));
    const __m512i two = _mm512_or_si512(_mm512_or_si512(_mm512_srli_epi32(c, 6), Dwords(0xC0)),
                                        _mm512_slli_epi32(last, 8));
    const __m512i three = _mm512_or_si512(
        _mm512_or_si512(_mm512_srli_epi32(c, 12), Dwords(0xE0)),
        _mm512_or_si512(_mm512_slli_epi32(mid, 8), _mm512_slli_epi32(last, 16)));
    // (hi << 10) + lo + bias is the pair's scalar value.
    const __m512i cp = _mm512_add_epi32(_mm512_add_epi32(_mm512_slli_epi32(u, 10), next),
                                        Dwords(0x10000u - (0xD800u << 10) - 0xDC00u));
    const __m512i four = _mm512_or_si512(
        _mm512_or_si512(_mm512_srli_epi32(cp, 18),
                        _mm512_and_si512(_mm512_srli_epi32(cp, 4), Dwords(0x3F00))),
        _mm512_or_si512(
            _mm512_or_si512(_mm512_and_si512(_mm512_slli_epi32(cp, 10), Dwords(0x3F0000)),
                            _mm512_and_si512(_mm512_slli_epi32(cp, 24), Dwords(0x3F000000))),
            Dwords(0x808080F0u)));
    __m512i bytes = _mm512_mask_mov_epi32(three, lt800, two);
    bytes = _mm512_mask_mov_epi32(bytes, lt80, c);
    bytes = _mm512_mask_mov_epi32(bytes, pair, four);
    __m512i length = _mm512_mask_mov_epi32(Dwords(3), lt800, Dwords(2));
    length = _mm512_mask_mov_epi32(length, lt80, Dwords(1));
    length = _mm512_mask_mov_epi32(length, pair, Dwords(4));
    length = _mm512_maskz_mov_epi32(static_cast<__mmask16>(block & ~pairLow), length);
    const Mask keep = _mm512_cmplt_epu8_mask(byteIndex,
                                             _mm512_shuffle_epi8(length, spreadLength));
    const size_t k = PopCount(keep);
    if (cap - o < k) {
      i += skip;  // that low half is written already
      break;
    }
    _mm512_mask_storeu_epi8(d + o, Prefix(k), _mm512_maskz_compress_epi8(keep, bytes));
    skip = (pair >> 15) & 1u;
    i += len16;
    o += k;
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
