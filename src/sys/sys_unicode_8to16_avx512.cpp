// UTF-8 -> UTF-16, AVX-512 kernel (F, BW, VL, VBMI2 and BMI2; compiled with
// those instruction sets, run only where the dispatch found them).
//
// Byte classes of 64-byte blocks come as 64-bit masks, one bit per byte, so a
// block is validated with a few integer operations: every continuation byte
// must be claimed by the lead before it, no byte may be C0, C1 or F5..FF,
// and E0, ED, F0, F4 must be followed by their narrower range. Loads are
// masked to the input, so a block never reads past s[n - 1]; a masked-off
// byte reads as zero, which ends any sequence it would continue, as the end
// of the input does.
//
// The count adds 64 - continuations + 4-byte leads per valid block, carrying
// the sequence that crosses a block end. The fill decodes the characters that
// start in the first 32 bytes of a block: every byte position is decoded as
// if it were a lead (1 to 4 bytes, and the low half of a pair at the byte
// after a 4-byte lead), then the units of the character starts are
// compressed together and stored under a mask of exactly their count. A
// block that is not valid goes one character at a time through the rules
// shared by every kernel.
#include "sys/sys_unicode_avx512.h"

namespace qel_sys_unicode {
namespace {

// The classes of a block's bytes. cont, lead, lead34 and lead4 are
// disjoint from ASCII; bad holds the bytes that are never part of a
// well-formed sequence.
struct Classes {
  Mask high;    // 80..FF
  Mask cont;    // 80..BF
  Mask lead;    // C2..F4
  Mask lead34;  // E0..F4
  Mask lead4;   // F0..F4
  Mask bad;     // C0, C1, F5..FF
};

inline Classes Classify(__m512i v) {
  Classes c;
  c.high = _mm512_movepi8_mask(v);
  c.cont = _mm512_cmplt_epu8_mask(v, Bytes(0xC0)) & c.high;
  const Mask leF4 = _mm512_cmple_epu8_mask(v, Bytes(0xF4));
  c.lead = _mm512_cmpge_epu8_mask(v, Bytes(0xC2)) & leF4;
  c.lead34 = _mm512_cmpge_epu8_mask(v, Bytes(0xE0)) & leF4;
  c.lead4 = _mm512_cmpge_epu8_mask(v, Bytes(0xF0)) & leF4;
  c.bad = c.high & ~(c.cont | c.lead);
  return c;
}

// Bytes of v after an E0, ED, F0 or F4 that break its range rule (E0 needs
// A0..BF next, ED 80..9F, F0 90..BF, F4 80..8F). Only the leads in `leads`
// count; `carry` holds those four leads as the previous block's last byte in
// bits 0..3, and the leads of byte 63 are left in it.
inline Mask RangeFaults(__m512i v, Mask leads, Mask& carry) {
  const Mask e0 = _mm512_cmpeq_epi8_mask(v, Bytes(0xE0)) & leads;
  const Mask ed = _mm512_cmpeq_epi8_mask(v, Bytes(0xED)) & leads;
  const Mask f0 = _mm512_cmpeq_epi8_mask(v, Bytes(0xF0)) & leads;
  const Mask f4 = _mm512_cmpeq_epi8_mask(v, Bytes(0xF4)) & leads;
  const Mask in = carry;
  carry = (e0 >> 63) | ((ed >> 63) << 1) | ((f0 >> 63) << 2) | ((f4 >> 63) << 3);
  const Mask geA0 = _mm512_cmpge_epu8_mask(v, Bytes(0xA0));
  const Mask ge90 = _mm512_cmpge_epu8_mask(v, Bytes(0x90));
  return (((e0 << 1) | (in & 1u)) & ~geA0) | (((ed << 1) | ((in >> 1) & 1u)) & geA0) |
         (((f0 << 1) | ((in >> 2) & 1u)) & ~ge90) | (((f4 << 1) | ((in >> 3) & 1u)) & ge90);
}

size_t WidenAscii(const Byte* s, size_t avail, Unit* d) {
  size_t k = 0;
  while (k < avail && s[k] < 0x80u) {
    d[k] = s[k];
    ++k;
  }
  return k;
}

// The 32 bytes at p, of which `avail` are readable, as 16-bit lanes.
inline __m512i Widened(const Byte* p, size_t avail) {
  return _mm512_cvtepu8_epi16(
      _mm256_maskz_loadu_epi8(static_cast<__mmask32>(Prefix(avail)), p));
}

// Decodes the characters that start in the first 32 bytes of v (the bytes
// at p, `avail` of them readable): every position is decoded as if it were a
// lead (is2, is3, is4 say which ones are), and the positions in isLow, the
// byte after a 4-byte lead, as its low half; the units at the positions in
// `keep` are stored at d, exactly as many as there are.
inline void DecodeHalf(__m512i v, const Byte* p, size_t avail, Mask is2, Mask is3,
                       Mask is4, Mask isLow, Mask keep, Unit* d) {
  const __m512i x0 = _mm512_cvtepu8_epi16(_mm512_castsi512_si256(v));
  const __m512i t1 = _mm512_and_si512(Widened(p + 1, avail - 1), Units(0x3F));
  const __m512i t2 = _mm512_and_si512(Widened(p + 2, avail > 2 ? avail - 2 : 0), Units(0x3F));
  const __m512i two = _mm512_or_si512(_mm512_slli_epi16(_mm512_and_si512(x0, Units(0x1F)), 6), t1);
  // (b0 & 0x0F) << 12: the shift drops the lead's top bits.
  const __m512i three = _mm512_or_si512(
      _mm512_or_si512(_mm512_slli_epi16(x0, 12), _mm512_slli_epi16(t1, 6)), t2);
  // High half: 0xD800 + ((cp - 0x10000) >> 10) = 0xD7C0 + (cp >> 10).
  const __m512i highHalf = _mm512_add_epi16(
      _mm512_add_epi16(_mm512_slli_epi16(_mm512_and_si512(x0, Units(0x07)), 8),
                       _mm512_slli_epi16(t1, 2)),
      _mm512_add_epi16(_mm512_srli_epi16(t2, 4), Units(0xD7C0)));
  // Low half, in the lane after the lead: its bytes 1 and 2 are the
  // sequence's bytes 2 and 3.
  const __m512i lowHalf = _mm512_or_si512(
      _mm512_or_si512(_mm512_slli_epi16(_mm512_and_si512(t1, Units(0x0F)), 6), t2),
      Units(0xDC00));
  __m512i r = _mm512_mask_mov_epi16(x0, static_cast<__mmask32>(is2), two);
  r = _mm512_mask_mov_epi16(r, static_cast<__mmask32>(is3), three);
  r = _mm512_mask_mov_epi16(r, static_cast<__mmask32>(is4), highHalf);
  r = _mm512_mask_mov_epi16(r, static_cast<__mmask32>(isLow), lowHalf);
  const __mmask32 lanes = static_cast<__mmask32>(keep);
  _mm512_mask_storeu_epi16(d, static_cast<__mmask32>(Prefix(PopCount(lanes))),
                           _mm512_maskz_compress_epi16(lanes, r));
}

// Writes whole characters while they fit in cap units; returns units written.
}  // namespace

size_t FillUtf16Avx512(const Byte* s, size_t n, Unit* d, size_t cap) {
  size_t i = 0;
  size_t o = 0;
  while (i < n) {
    const size_t len = Min(n - i, 64);
    __m512i v = _mm512_maskz_loadu_epi8(Prefix(len), s + i);
    const Mask high = _mm512_movepi8_mask(v);
    if (high == 0 && len == 64 && cap - o >= 64) {
      // A run of ASCII: whole blocks with no mask to compute, so that the
      // next load does not wait for this one's test.
      do {
        _mm512_storeu_si512(d + o, _mm512_cvtepu8_epi16(_mm512_castsi512_si256(v)));
        _mm512_storeu_si512(d + o + 32,
                            _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(v, 1)));
        i += 64;
        o += 64;
        if (n - i < 64 || cap - o < 64) break;
        v = _mm512_loadu_si512(s + i);
      } while (_mm512_movepi8_mask(v) == 0);
      continue;
    }
    if ((high & 0xFFFFFFFFu) == 0) {
      // ASCII up to the first other byte: at least 32 bytes, or all of a
      // short block.
      const size_t k = high == 0 ? len : static_cast<size_t>(__builtin_ctzll(high));
      if (cap - o < k) break;
      const size_t lo = Min(k, 32);
      _mm512_mask_storeu_epi16(d + o, static_cast<__mmask32>(Prefix(lo)),
                               _mm512_cvtepu8_epi16(_mm512_castsi512_si256(v)));
      if (k > 32) {
        _mm512_mask_storeu_epi16(d + o + 32, static_cast<__mmask32>(Prefix(k - 32)),
                                 _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(v, 1)));
      }
      i += k;
      o += k;
      continue;
    }
    const Classes c = Classify(v);
    // The characters that start and end in the block: a sequence that
    // claims bytes past byte 63 is left to the next step.
    Mask starts = Prefix(len);
    if (((c.lead >> 63) | (c.lead34 >> 62) | (c.lead4 >> 61)) != 0) {
      starts = Prefix(63u - static_cast<unsigned>(__builtin_clzll(c.lead)));
    }
    const Mask lead = c.lead & starts;
    const Mask lead34 = c.lead34 & starts;
    const Mask lead4 = c.lead4 & starts;
    const Mask claimed = (lead << 1) | (lead34 << 2) | (lead4 << 3);
    Mask faults = (c.bad & starts) | (claimed & ~c.cont) | (c.cont & starts & ~claimed);
    if (lead34 != 0) {
      Mask none = 0;
      faults |= RangeFaults(v, lead34, none);
    }
    if (faults != 0) {
      // One character at a time to the end of the first half.
      if (!FillUtf16Chars(s, n, i, i + Min(len, 32), d, cap, o)) return o;
      continue;
    }
    // One unit per character start, and the low half of each pair at the
    // byte after its lead.
    const Mask keep = (starts & ~c.cont) | (lead4 << 1);
    const size_t k = PopCount(keep);
    if (cap - o < k) break;
    const Mask is2 = lead & ~lead34;
    const Mask is3 = lead34 & ~lead4;
    const size_t k0 = PopCount(keep & 0xFFFFFFFFu);
    const size_t left = n - i;
    const Mask isLow = lead4 << 1;
    DecodeHalf(v, s + i, left, is2, is3, lead4, isLow, keep, d + o);
    if (k > k0) {
      DecodeHalf(_mm512_maskz_loadu_epi8(Prefix(left > 32 ? left - 32 : 0), s + i + 32),
                 s + i + 32, left - 32, is2 >> 32, is3 >> 32, lead4 >> 32, isLow >> 32,
                 keep >> 32, d + o + k0);
    }
    // The characters end at the last byte their leads claim.
    i += PopCount(starts | claimed);
    o += k;
  }
  return FillUtf16Tail(s, n, i, d, cap, o, WidenAscii);
}

const Utf8To16 kUtf8To16Avx512 = {CountUtf16Avx512, FillUtf16Avx512};

}  // namespace qel_sys_unicode
