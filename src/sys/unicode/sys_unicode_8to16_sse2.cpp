// UTF-8 -> UTF-16, SSE2 kernel (the x86-64 baseline). The count validates
// 16-byte blocks with vector byte classes; the fill widens ASCII runs 16
// bytes at a time and decodes other characters one by one.
#include "sys/unicode/sys_unicode_impl.h"
#include "sys/unicode/sys_unicode_sse2.h"

namespace qel_sys_unicode {
namespace {

// Number of leading ASCII bytes of s[0..avail).
size_t AsciiPrefix(const Byte* s, size_t avail) {
  size_t k = 0;
  while (avail - k >= 64) {
    const __m128i any = _mm_or_si128(_mm_or_si128(Load(s + k), Load(s + k + 16)),
                                     _mm_or_si128(Load(s + k + 32), Load(s + k + 48)));
    if (_mm_movemask_epi8(any) != 0) break;
    k += 64;
  }
  while (avail - k >= 16) {
    const int mask = _mm_movemask_epi8(Load(s + k));
    if (mask != 0) return k + Ctz(static_cast<unsigned>(mask));
    k += 16;
  }
  while (k < avail && s[k] < 0x80u) ++k;
  return k;
}

// Copies the leading ASCII bytes of s[0..avail) to d as units and returns
// how many; writes only those units.
size_t WidenAscii(const Byte* s, size_t avail, Unit* d) {
  size_t k = 0;
  const __m128i zero = _mm_setzero_si128();
  while (avail - k >= 16) {
    const __m128i v = Load(s + k);
    const int mask = _mm_movemask_epi8(v);
    if (mask != 0) {
      const size_t end = k + Ctz(static_cast<unsigned>(mask));
      if (end - k >= 8) {
        Store(d + k, _mm_unpacklo_epi8(v, zero));
        k += 8;
      }
      for (; k < end; ++k) d[k] = s[k];
      return k;
    }
    Store(d + k, _mm_unpacklo_epi8(v, zero));
    Store(d + k + 8, _mm_unpackhi_epi8(v, zero));
    k += 16;
  }
  while (k < avail && s[k] < 0x80u) {
    d[k] = s[k];
    ++k;
  }
  return k;
}

inline uint64_t SumBytes(__m128i v) {
  const __m128i s = _mm_sad_epu8(v, _mm_setzero_si128());
  return static_cast<uint64_t>(_mm_cvtsi128_si32(s)) +
         static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(s, 8)));
}

// The kinds of the 16 bytes of a block, one bit per byte. Signed byte
// compares: 80..BF = -128..-65, C2..DF = -62..-33, E0..EF = -32..-17,
// F0..F4 = -16..-12, F5..FF = -11..-1; ASCII compares above all of them.
struct Kinds {
  __m128i contV;    // 80..BF
  __m128i lead4V;   // F0..F4
  uint32_t high;    // 80..FF
  uint32_t cont;    // 80..BF
  uint32_t lead;    // C2..F4
  uint32_t lead34;  // E0..F4
  uint32_t lead4;   // F0..F4
  uint32_t bad;     // C0, C1, F5..FF
};

inline Kinds KindsOf(__m128i v) {
  Kinds k;
  const __m128i gtF4 = _mm_cmpgt_epi8(v, Bytes(0xF4));
  k.contV = _mm_cmplt_epi8(v, Bytes(0xC0));
  k.lead4V = _mm_andnot_si128(gtF4, _mm_cmpgt_epi8(v, Bytes(0xEF)));
  k.high = Mask(v);
  k.cont = Mask(k.contV);
  const uint32_t below = ~Mask(gtF4) & k.high;  // 80..F4
  k.lead = Mask(_mm_cmpgt_epi8(v, Bytes(0xC1))) & below;
  k.lead34 = Mask(_mm_cmpgt_epi8(v, Bytes(0xDF))) & below;
  k.lead4 = Mask(k.lead4V);
  k.bad = k.high & ~(k.cont | k.lead);
  return k;
}

// Bytes that break the range rule of the lead before them: E0 needs A0..BF
// next, ED 80..9F, F0 90..BF, F4 80..8F. `carry` holds the leads E0, ED, F0
// and F4 of the previous block's last byte in bits 0..3; bits past the block
// are dropped and the leads of byte 15 are left in `carry`.
inline uint32_t RangeFaults(__m128i v, uint32_t& carry) {
  const uint32_t e0 = Mask(_mm_cmpeq_epi8(v, Bytes(0xE0)));
  const uint32_t ed = Mask(_mm_cmpeq_epi8(v, Bytes(0xED)));
  const uint32_t f0 = Mask(_mm_cmpeq_epi8(v, Bytes(0xF0)));
  const uint32_t f4 = Mask(_mm_cmpeq_epi8(v, Bytes(0xF4)));
  const uint32_t afterE0 = ((e0 << 1) | (carry & 1u)) & 0xFFFFu;
  const uint32_t afterED = ((ed << 1) | ((carry >> 1) & 1u)) & 0xFFFFu;
  const uint32_t afterF0 = ((f0 << 1) | ((carry >> 2) & 1u)) & 0xFFFFu;
  const uint32_t afterF4 = ((f4 << 1) | ((carry >> 3) & 1u)) & 0xFFFFu;
  carry = (e0 >> 15) | ((ed >> 15) << 1) | ((f0 >> 15) << 2) | ((f4 >> 15) << 3);
  if ((afterE0 | afterED | afterF0 | afterF4) == 0) return 0;
  const uint32_t geA0 = Mask(_mm_cmpgt_epi8(v, Bytes(0x9F)));  // of 80..BF
  const uint32_t ge90 = Mask(_mm_cmpgt_epi8(v, Bytes(0x8F)));
  return (afterE0 & ~geA0) | (afterED & geA0) | (afterF0 & ~ge90) |
         (afterF4 & ge90);
}

// Continuation bytes the leads of a block claim, from bit 1 up to bit 18.
inline uint32_t Claimed(const Kinds& k) {
  return (k.lead << 1) | (k.lead34 << 2) | (k.lead4 << 3);
}

// Counts the units of consecutive 16-byte blocks from s[i] (a character
// boundary) while the blocks hold only well-formed sequences, adding them to
// total: a block gives 16 units, less one per continuation byte, plus one
// per 4-byte lead. Returns the character boundary where the scalar path
// resumes: the start of the first block that is not well-formed, or of the
// sequence that straddles into it.
//
// Blocks advance by a fixed 16 bytes so that the loads do not depend on the
// checks; a sequence crossing a block end is carried as the continuation
// bytes the next block must start with.
size_t CountBlocks(const Byte* s, size_t i, size_t n, uint64_t& total) {
  const __m128i zero = _mm_setzero_si128();
  __m128i contAcc = zero;  // continuation bytes per lane, flushed at 255
  __m128i lead4Acc = zero;
  int pending = 0;
  uint64_t units = 0;
  uint32_t carry = 0;       // leading bytes that continue the previous block
  uint32_t rangeCarry = 0;  // special lead at the previous block's end
  uint32_t lastLead = 0;    // leads of the previous block
  uint32_t lastLead4 = 0;
  while (n - i >= 16) {
    const __m128i v = Load(s + i);
    const uint32_t high = Mask(v);
    if ((high | carry) == 0) {
      units += 16;
      i += 16;
      continue;
    }
    const Kinds k = KindsOf(v);
    if (k.bad != 0) break;
    // Each continuation byte must be claimed by the lead before it. Leads,
    // ASCII and continuations are disjoint, so equality suffices.
    const uint32_t claimed = carry | Claimed(k);
    if ((claimed & 0xFFFFu) != k.cont) break;
    uint32_t nextRange = rangeCarry;
    if (RangeFaults(v, nextRange) != 0) break;
    rangeCarry = nextRange;
    contAcc = _mm_sub_epi8(contAcc, k.contV);
    lead4Acc = _mm_sub_epi8(lead4Acc, k.lead4V);
    units += 16;
    if (++pending == 255) {
      units = units - SumBytes(contAcc) + SumBytes(lead4Acc);
      contAcc = zero;
      lead4Acc = zero;
      pending = 0;
    }
    carry = claimed >> 16;
    lastLead = k.lead;
    lastLead4 = k.lead4;
    i += 16;
  }
  units = units - SumBytes(contAcc) + SumBytes(lead4Acc);
  if (carry != 0) {
    // The straddling sequence, the last lead of the previous block, is left
    // to the scalar path.
    const uint32_t at = HighBit(lastLead);
    units -= 1u + ((lastLead4 >> at) & 1u);
    i -= 16u - at;
  }
  total += units;
  return i;
}

uint64_t Count(const Byte* s, size_t n) {
  uint64_t total = 0;
  size_t i = 0;
  size_t scalarUntil = 0;  // bytes before it take the scalar path
  // Any sequence starting before n - 3 is readable without checks.
  while (n - i >= 4) {
    const uint32_t b0 = s[i];
    if (b0 < 0x80u) {
      const size_t k = AsciiPrefix(s + i, n - i);
      i += k;
      total += k;
      continue;
    }
    if (i >= scalarUntil && n - i >= 16) {
      i = CountBlocks(s, i, n, total);
      scalarUntil = i + 16;  // the block at i needs the scalar path
      continue;
    }
    const uint32_t b1 = s[i + 1];
    if (b0 < 0xE0u) {
      if (b0 >= 0xC2u && IsContinuation(b1)) {
        ++total;
        i += 2;
        continue;
      }
    } else if (b0 < 0xF0u) {
      if (IsContinuation(b1) && IsContinuation(s[i + 2])) {
        // The range checks depend on b0 and b1 only.
        const uint32_t c = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6);
        if (c >= 0x800u && !IsSurrogate(c)) {
          ++total;
          i += 3;
          continue;
        }
      }
    } else if (b0 < 0xF5u) {
      if (IsContinuation(b1) && IsContinuation(s[i + 2]) &&
          IsContinuation(s[i + 3])) {
        const uint32_t c = ((b0 & 0x07u) << 18) | ((b1 & 0x3Fu) << 12);
        if (c >= 0x10000u && c <= 0x10FFFFu) {
          total += 2;
          i += 4;
          continue;
        }
      }
    }
    ++total;
    i += IllFormedLength(s + i, n - i);
  }
  return total + CountUtf16Tail(s, n, i);
}

// Writes whole characters while they fit in cap units; returns units written.
size_t Fill(const Byte* s, size_t n, Unit* d, size_t cap) {
  size_t i = 0;
  size_t o = 0;
  // Each input byte yields at most one unit. In a round with budget B, a
  // character starting before i0 + B - 3 reads below i0 + B <= n and its
  // units end at or below o0 + B <= cap.
  for (;;) {
    const size_t budget = Min(n - i, cap - o);
    if (budget < 32) break;
    const size_t limit = i + budget;
    const size_t end = limit - 3;
    while (i < end) {
      const uint32_t b0 = s[i];
      if (b0 < 0x80u) {
        // A lone ASCII byte (a space between words) stays scalar; a second
        // one starts a run for the vector path, from the run's first byte.
        if (s[i + 1] >= 0x80u || limit - i < 16) {
          d[o++] = static_cast<Unit>(b0);
          ++i;
          continue;
        }
        const __m128i zero = _mm_setzero_si128();
        do {
          const __m128i v = Load(s + i);
          const int mask = _mm_movemask_epi8(v);
          if (mask != 0) {
            const size_t k = Ctz(static_cast<unsigned>(mask));
            size_t j = 0;
            if (k >= 8) {
              Store(d + o, _mm_unpacklo_epi8(v, zero));
              j = 8;
            }
            for (; j < k; ++j) d[o + j] = s[i + j];
            i += k;
            o += k;
            break;
          }
          Store(d + o, _mm_unpacklo_epi8(v, zero));
          Store(d + o + 8, _mm_unpackhi_epi8(v, zero));
          i += 16;
          o += 16;
        } while (limit - i >= 16);
        continue;
      }
      DecodeInRound(s, n, i, d, o);
    }
  }
  return FillUtf16Tail(s, n, i, d, cap, o, WidenAscii);
}

}  // namespace

const Utf8To16 kUtf8To16Sse2 = {Count, Fill};

}  // namespace qel_sys_unicode
