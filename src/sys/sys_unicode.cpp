// UTF-8 <-> UTF-16 conversion (contract in sys_unicode.h).
//
// Each direction has a count pass and a fill pass. Both apply the same
// decoding rules: well-formed sequences convert exactly; an ill-formed UTF-8
// sequence yields one U+FFFD per maximal subpart (IllFormedLength); a lone
// surrogate yields one U+FFFD. Runs of ASCII take a 16-byte vector path.
//
// The fill passes work in rounds over a budget: within a round every
// character that starts can be read and written without further bounds
// checks. The remaining input, and destinations too short for a round, go
// through a careful loop that checks every character and stops at the first
// one that does not fit, so only whole characters are written. Nothing is
// written past the returned count.
//
// Defining QEL_SYS_PORTABLE_SCALAR selects scalar code everywhere; both
// builds produce identical results for every input.
#include "sys/sys_unicode.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if !defined(QEL_SYS_PORTABLE_SCALAR) && \
    (defined(__SSE2__) || defined(_M_X64) || \
     (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#  define QEL_SYS_UNICODE_SSE2 1
#  include <emmintrin.h>
#  if defined(_MSC_VER) && !defined(__clang__)
#    include <intrin.h>
#  endif
#endif

namespace {

using Byte = unsigned char;
using Unit = unsigned short;
using std::int64_t;
using std::size_t;
using std::uint32_t;
using std::uint64_t;

// Largest result a call may return; leaves room for a terminator (count + 1).
constexpr uint64_t kMaxResult = static_cast<uint64_t>(INT_MAX) - 1u;
constexpr uint32_t kReplacement = 0xFFFDu;

inline bool IsContinuation(uint32_t b) { return (b & 0xC0u) == 0x80u; }
inline bool IsSurrogate(uint32_t u) { return (u & 0xF800u) == 0xD800u; }
inline bool IsLowSurrogate(uint32_t u) { return (u & 0xFC00u) == 0xDC00u; }

inline size_t Min(size_t a, size_t b) { return a < b ? a : b; }

#if defined(QEL_SYS_UNICODE_SSE2)
// Index of the lowest set bit; x != 0.
inline size_t Ctz(unsigned x) {
#  if defined(_MSC_VER) && !defined(__clang__)
  unsigned long r;
  _BitScanForward(&r, x);
  return r;
#  else
  return static_cast<size_t>(__builtin_ctz(x));
#  endif
}

inline __m128i Load(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
inline void Store(void* p, __m128i v) {
  _mm_storeu_si128(static_cast<__m128i*>(p), v);
}
inline __m128i Bytes(int v) { return _mm_set1_epi8(static_cast<char>(v)); }
inline __m128i Units16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
#else
// Zero in 8 ASCII bytes, or in 4 units below 0x80.
constexpr uint64_t kHighBits8 = 0x8080808080808080ull;
constexpr uint64_t kHighBits16 = 0xFF80FF80FF80FF80ull;
#endif

// ---------------------------------------------------------------------------
// UTF-8 -> UTF-16

// Length of the maximal subpart of the ill-formed sequence at s[0]: the
// longest prefix of some well-formed sequence, or 1 if s[0] starts none.
// Only called when the sequence at s is not well-formed.
size_t IllFormedLength(const Byte* s, size_t avail) {
  const uint32_t b0 = s[0];
  size_t need = 0;
  uint32_t lo = 0x80u;
  uint32_t hi = 0xBFu;
  if (b0 >= 0xC2u && b0 <= 0xDFu) {
    need = 2;
  } else if (b0 >= 0xE0u && b0 <= 0xEFu) {
    need = 3;
    if (b0 == 0xE0u) lo = 0xA0u;       // shorter forms are overlong
    else if (b0 == 0xEDu) hi = 0x9Fu;  // ED A0..BF encodes surrogates
  } else if (b0 >= 0xF0u && b0 <= 0xF4u) {
    need = 4;
    if (b0 == 0xF0u) lo = 0x90u;       // overlong
    else if (b0 == 0xF4u) hi = 0x8Fu;  // above U+10FFFF
  } else {
    return 1;  // 80..C1 and F5..FF never start a sequence
  }
  if (avail < 2 || s[1] < lo || s[1] > hi) return 1;
  size_t k = 2;
  while (k < need && k < avail && IsContinuation(s[k])) ++k;
  return k;
}

// Decodes the sequence at s[0] (s[0] >= 0x80) whose first `avail` bytes are
// readable. Returns the bytes consumed and sets cp: the scalar value of a
// well-formed sequence, or U+FFFD for the maximal subpart of an ill-formed
// one. The fast paths below must agree with this function.
inline size_t DecodeMultiByte(const Byte* s, size_t avail, uint32_t& cp) {
  const uint32_t b0 = s[0];
  if (b0 < 0xE0u) {
    if (b0 >= 0xC2u && avail >= 2 && IsContinuation(s[1])) {
      cp = ((b0 & 0x1Fu) << 6) | (s[1] & 0x3Fu);
      return 2;
    }
    cp = kReplacement;
    return 1;
  }
  if (b0 < 0xF0u) {
    if (avail >= 3 && IsContinuation(s[1]) && IsContinuation(s[2])) {
      const uint32_t c =
          ((b0 & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
      if (c >= 0x800u && !IsSurrogate(c)) {
        cp = c;
        return 3;
      }
    }
  } else if (b0 < 0xF5u) {
    if (avail >= 4 && IsContinuation(s[1]) && IsContinuation(s[2]) &&
        IsContinuation(s[3])) {
      const uint32_t c = ((b0 & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) |
                         ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
      if (c >= 0x10000u && c <= 0x10FFFFu) {
        cp = c;
        return 4;
      }
    }
  }
  cp = kReplacement;
  return IllFormedLength(s, avail);
}

// Number of leading ASCII bytes of s[0..avail).
inline size_t AsciiPrefix(const Byte* s, size_t avail) {
  size_t k = 0;
#if defined(QEL_SYS_UNICODE_SSE2)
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
#else
  while (avail - k >= 8) {
    uint64_t w;
    std::memcpy(&w, s + k, 8);
    if ((w & kHighBits8) != 0) break;
    k += 8;
  }
#endif
  while (k < avail && s[k] < 0x80u) ++k;
  return k;
}

// Copies the leading ASCII bytes of s[0..avail) to d as units and returns
// how many; writes only those units.
inline size_t WidenAscii(const Byte* s, size_t avail, Unit* d) {
  size_t k = 0;
#if defined(QEL_SYS_UNICODE_SSE2)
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
#else
  while (avail - k >= 8) {
    uint64_t w;
    std::memcpy(&w, s + k, 8);
    if ((w & kHighBits8) != 0) break;
    for (size_t j = 0; j < 8; ++j) d[k + j] = s[k + j];
    k += 8;
  }
#endif
  while (k < avail && s[k] < 0x80u) {
    d[k] = s[k];
    ++k;
  }
  return k;
}

#if defined(QEL_SYS_UNICODE_SSE2)
inline uint64_t SumBytes(__m128i v) {
  const __m128i s = _mm_sad_epu8(v, _mm_setzero_si128());
  return static_cast<uint64_t>(_mm_cvtsi128_si32(s)) +
         static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(s, 8)));
}

inline uint32_t Mask(__m128i v) {
  return static_cast<uint32_t>(_mm_movemask_epi8(v));
}

// Index of the highest set bit; x != 0.
inline uint32_t HighBit(uint32_t x) {
#  if defined(_MSC_VER) && !defined(__clang__)
  unsigned long r;
  _BitScanReverse(&r, x);
  return static_cast<uint32_t>(r);
#  else
  return 31u - static_cast<uint32_t>(__builtin_clz(x));
#  endif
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
#endif

uint64_t CountUtf16(const Byte* s, size_t n) {
  uint64_t total = 0;
  size_t i = 0;
#if defined(QEL_SYS_UNICODE_SSE2)
  size_t scalarUntil = 0;  // bytes before it take the scalar path
#endif
  // Any sequence starting before n - 3 is readable without checks.
  while (n - i >= 4) {
    const uint32_t b0 = s[i];
    if (b0 < 0x80u) {
      const size_t k = AsciiPrefix(s + i, n - i);
      i += k;
      total += k;
      continue;
    }
#if defined(QEL_SYS_UNICODE_SSE2)
    if (i >= scalarUntil && n - i >= 16) {
      i = CountBlocks(s, i, n, total);
      scalarUntil = i + 16;  // the block at i needs the scalar path
      continue;
    }
#endif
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
  while (i < n) {
    if (s[i] < 0x80u) {
      ++total;
      ++i;
      continue;
    }
    uint32_t cp;
    i += DecodeMultiByte(s + i, n - i, cp);
    total += cp >= 0x10000u ? 2u : 1u;
  }
  return total;
}

// Writes whole characters while they fit in cap units; returns units written.
size_t FillUtf16(const Byte* s, size_t n, Unit* d, size_t cap) {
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
#if defined(QEL_SYS_UNICODE_SSE2)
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
#else
        d[o] = s[i];
        d[o + 1] = s[i + 1];
        i += 2;
        o += 2;
        while (limit - i >= 8) {
          uint64_t w;
          std::memcpy(&w, s + i, 8);
          if ((w & kHighBits8) != 0) break;
          for (size_t j = 0; j < 8; ++j) d[o + j] = s[i + j];
          i += 8;
          o += 8;
        }
#endif
        continue;
      }
      const uint32_t b1 = s[i + 1];
      if (b0 < 0xE0u) {
        if (b0 >= 0xC2u && IsContinuation(b1)) {
          d[o++] = static_cast<Unit>(((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu));
          i += 2;
          continue;
        }
      } else if (b0 < 0xF0u) {
        const uint32_t b2 = s[i + 2];
        if (IsContinuation(b1) && IsContinuation(b2)) {
          const uint32_t c =
              ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
          if (c >= 0x800u && !IsSurrogate(c)) {
            d[o++] = static_cast<Unit>(c);
            i += 3;
            continue;
          }
        }
      } else if (b0 < 0xF5u) {
        const uint32_t b2 = s[i + 2];
        const uint32_t b3 = s[i + 3];
        if (IsContinuation(b1) && IsContinuation(b2) && IsContinuation(b3)) {
          const uint32_t c = ((b0 & 0x07u) << 18) | ((b1 & 0x3Fu) << 12) |
                             ((b2 & 0x3Fu) << 6) | (b3 & 0x3Fu);
          if (c >= 0x10000u && c <= 0x10FFFFu) {
            const uint32_t v = c - 0x10000u;
            d[o] = static_cast<Unit>(0xD800u | (v >> 10));
            d[o + 1] = static_cast<Unit>(0xDC00u | (v & 0x3FFu));
            o += 2;
            i += 4;
            continue;
          }
        }
      }
      d[o++] = static_cast<Unit>(kReplacement);
      i += IllFormedLength(s + i, n - i);
    }
  }
  while (i < n) {
    if (s[i] < 0x80u) {
      const size_t room = Min(n - i, cap - o);
      if (room == 0) break;
      const size_t k = WidenAscii(s + i, room, d + o);
      i += k;
      o += k;
      continue;
    }
    uint32_t cp;
    const size_t len = DecodeMultiByte(s + i, n - i, cp);
    if (cp < 0x10000u) {
      if (o == cap) break;
      d[o++] = static_cast<Unit>(cp);
    } else {
      if (cap - o < 2) break;
      const uint32_t v = cp - 0x10000u;
      d[o] = static_cast<Unit>(0xD800u | (v >> 10));
      d[o + 1] = static_cast<Unit>(0xDC00u | (v & 0x3FFu));
      o += 2;
    }
    i += len;
  }
  return o;
}

// ---------------------------------------------------------------------------
// UTF-16 -> UTF-8

#if defined(QEL_SYS_UNICODE_SSE2)
// Horizontal sum of eight signed 16-bit lanes.
inline int64_t SumLanes16(__m128i v) {
  __m128i s = _mm_madd_epi16(v, Units16(1));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, _MM_SHUFFLE(1, 0, 3, 2)));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, _MM_SHUFFLE(2, 3, 0, 1)));
  return _mm_cvtsi128_si32(s);
}
#endif

// Bytes the character at s[0] encodes to; `avail` units are readable.
inline size_t EncodedLength(const Unit* s, size_t avail) {
  const uint32_t u = s[0];
  if (u < 0x80u) return 1;
  if (u < 0x800u) return 2;
  if (u < 0xD800u || u >= 0xDC00u) return 3;  // BMP, or a lone low surrogate
  return (avail >= 2 && IsLowSurrogate(s[1])) ? 4 : 3;
}

uint64_t CountUtf8(const Unit* s, size_t n) {
  uint64_t total = 0;
  size_t i = 0;
#if defined(QEL_SYS_UNICODE_SSE2)
  // In blocks of eight units without surrogates each unit gives
  // 3 - [u < 0x80] - [u < 0x800] bytes. The compare results (-1 or 0) are
  // summed in 16-bit lanes, flushed long before they can overflow.
  const __m128i mask80 = Units16(0xFF80);
  const __m128i mask800 = Units16(0xF800);
  const __m128i surrogate = Units16(0xD800);
  const __m128i zero = _mm_setzero_si128();
  __m128i acc = zero;
  int pending = 0;  // blocks in acc; each lowers a lane by at most 2
  while (n - i >= 8) {
    const __m128i v = Load(s + i);
    const __m128i top5 = _mm_and_si128(v, mask800);
    const __m128i isSurrogate = _mm_cmpeq_epi16(top5, surrogate);
    if (_mm_movemask_epi8(isSurrogate) != 0 && n - i >= 9) {
      // A surrogate gives 3 bytes, and a high one followed by a low one
      // (the following unit may lie past the block) 2 fewer for the pair:
      // the same pairing as the scalar path's, left to right.
      const __m128i halfMask = Units16(0xFC00);
      const __m128i next = Load(s + i + 1);
      const __m128i pair = _mm_and_si128(
          _mm_cmpeq_epi16(_mm_and_si128(v, halfMask), surrogate),
          _mm_cmpeq_epi16(_mm_and_si128(next, halfMask), Units16(0xDC00)));
      const __m128i lt80 = _mm_cmpeq_epi16(_mm_and_si128(v, mask80), zero);
      const __m128i lt800 = _mm_cmpeq_epi16(top5, zero);
      acc = _mm_add_epi16(acc, _mm_add_epi16(_mm_add_epi16(lt80, lt800),
                                             _mm_add_epi16(pair, pair)));
      total += 24;
      i += 8;
      if (++pending == 8192) {
        total = static_cast<uint64_t>(static_cast<int64_t>(total) + SumLanes16(acc));
        acc = zero;
        pending = 0;
      }
      continue;
    }
    if (_mm_movemask_epi8(isSurrogate) != 0) {
      // The last block: scalar; a pair may take one unit past it.
      const size_t end = i + 8;
      while (i < end) {
        const size_t len = EncodedLength(s + i, n - i);
        total += len;
        i += len == 4 ? 2 : 1;
      }
      continue;
    }
    const __m128i lt80 = _mm_cmpeq_epi16(_mm_and_si128(v, mask80), zero);
    if (_mm_movemask_epi8(lt80) == 0xFFFF) {
      // ASCII: skip the run 32 units at a time.
      total += 8;
      i += 8;
      while (n - i >= 32) {
        const __m128i any = _mm_or_si128(_mm_or_si128(Load(s + i), Load(s + i + 8)),
                                         _mm_or_si128(Load(s + i + 16), Load(s + i + 24)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(any, mask80), zero)) != 0xFFFF) {
          break;
        }
        total += 32;
        i += 32;
      }
      continue;
    }
    const __m128i lt800 = _mm_cmpeq_epi16(top5, zero);
    acc = _mm_add_epi16(acc, _mm_add_epi16(lt80, lt800));
    total += 24;
    i += 8;
    if (++pending == 8192) {
      total = static_cast<uint64_t>(static_cast<int64_t>(total) + SumLanes16(acc));
      acc = zero;
      pending = 0;
    }
  }
  total = static_cast<uint64_t>(static_cast<int64_t>(total) + SumLanes16(acc));
#endif
  while (i < n) {
    const size_t len = EncodedLength(s + i, n - i);
    total += len;
    i += len == 4 ? 2 : 1;
  }
  return total;
}

// Copies the leading units below 0x80 of s[0..avail) to d as bytes and
// returns how many; writes only those bytes.
inline size_t NarrowAscii(const Unit* s, size_t avail, Byte* d) {
  size_t k = 0;
#if defined(QEL_SYS_UNICODE_SSE2)
  const __m128i mask80 = Units16(0xFF80);
  const __m128i zero = _mm_setzero_si128();
  while (avail - k >= 16) {
    const __m128i a = Load(s + k);
    const __m128i b = Load(s + k + 8);
    const __m128i high = _mm_and_si128(_mm_or_si128(a, b), mask80);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, zero)) != 0xFFFF) break;
    Store(d + k, _mm_packus_epi16(a, b));
    k += 16;
  }
  if (avail - k >= 8) {
    const __m128i a = Load(s + k);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(a, mask80), zero)) == 0xFFFF) {
      _mm_storel_epi64(static_cast<__m128i*>(static_cast<void*>(d + k)),
                       _mm_packus_epi16(a, a));
      k += 8;
    }
  }
#else
  while (avail - k >= 4) {
    uint64_t w;
    std::memcpy(&w, s + k, 8);
    if ((w & kHighBits16) != 0) break;
    for (size_t j = 0; j < 4; ++j) d[k + j] = static_cast<Byte>(s[k + j]);
    k += 4;
  }
#endif
  while (k < avail && s[k] < 0x80u) {
    d[k] = static_cast<Byte>(s[k]);
    ++k;
  }
  return k;
}

inline void Put2(Byte* d, uint32_t u) {
  d[0] = static_cast<Byte>(0xC0u | (u >> 6));
  d[1] = static_cast<Byte>(0x80u | (u & 0x3Fu));
}
inline void Put3(Byte* d, uint32_t u) {
  d[0] = static_cast<Byte>(0xE0u | (u >> 12));
  d[1] = static_cast<Byte>(0x80u | ((u >> 6) & 0x3Fu));
  d[2] = static_cast<Byte>(0x80u | (u & 0x3Fu));
}
inline void PutPair(Byte* d, uint32_t hi, uint32_t lo) {
  const uint32_t cp = 0x10000u + (((hi & 0x3FFu) << 10) | (lo & 0x3FFu));
  d[0] = static_cast<Byte>(0xF0u | (cp >> 18));
  d[1] = static_cast<Byte>(0x80u | ((cp >> 12) & 0x3Fu));
  d[2] = static_cast<Byte>(0x80u | ((cp >> 6) & 0x3Fu));
  d[3] = static_cast<Byte>(0x80u | (cp & 0x3Fu));
}

#if defined(QEL_SYS_UNICODE_SSE2)
// Encodes the eight units at s (s[8] readable) into d + o and returns the
// units consumed: 8, or 9 when the last one is the high half of a pair.
// Adds the bytes of their characters to o. Stores four bytes per unit, so up
// to 3 bytes past the new o are scratch that the caller overwrites.
size_t EncodeBlock(const Unit* s, Byte* d, size_t& o) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i halfMask = Units16(0xFC00);
  const __m128i v = Load(s);
  const __m128i next = Load(s + 1);
  const __m128i isSurrogate = _mm_cmpeq_epi16(_mm_and_si128(v, Units16(0xF800)), Units16(0xD800));
  const __m128i pairHigh = _mm_and_si128(
      _mm_cmpeq_epi16(_mm_and_si128(v, halfMask), Units16(0xD800)),
      _mm_cmpeq_epi16(_mm_and_si128(next, halfMask), Units16(0xDC00)));
  // The lane before a block is never a high half waiting for its pair.
  const __m128i pairLow = _mm_slli_si128(pairHigh, 2);
  const __m128i lone = _mm_andnot_si128(_mm_or_si128(pairHigh, pairLow), isSurrogate);
  const __m128i u = _mm_or_si128(_mm_and_si128(lone, Units16(0xFFFD)), _mm_andnot_si128(lone, v));
  const __m128i lt80 = _mm_cmpeq_epi16(_mm_and_si128(u, Units16(0xFF80)), zero);
  const __m128i lt800 = _mm_cmpeq_epi16(_mm_and_si128(u, Units16(0xF800)), zero);
  const __m128i m3F = Units16(0x3F);
  const __m128i m80 = Units16(0x80);
  // The 1-, 2- or 3-byte form of each unit, bytes 0 and 1 in a 16-bit lane
  // and byte 2 in another.
  const __m128i lead2 = _mm_or_si128(_mm_srli_epi16(u, 6), Units16(0xC0));
  const __m128i lead3 = _mm_or_si128(_mm_srli_epi16(u, 12), Units16(0xE0));
  const __m128i last = _mm_or_si128(_mm_and_si128(u, m3F), m80);
  const __m128i mid = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(u, 6), m3F), m80);
  __m128i b0 = _mm_or_si128(_mm_and_si128(lt800, lead2), _mm_andnot_si128(lt800, lead3));
  b0 = _mm_or_si128(_mm_and_si128(lt80, u), _mm_andnot_si128(lt80, b0));
  const __m128i b1 = _mm_or_si128(_mm_and_si128(lt800, last), _mm_andnot_si128(lt800, mid));
  const __m128i b01 = _mm_or_si128(b0, _mm_slli_epi16(b1, 8));
  // Lengths: 3 + [u < 0x80] + [u < 0x800]; 4 for a pair's high half, 0 for
  // its low half.
  __m128i len = _mm_sub_epi16(_mm_add_epi16(_mm_add_epi16(Units16(3), lt80), lt800), pairHigh);
  len = _mm_andnot_si128(pairLow, len);
  alignas(16) uint32_t word[8];
  alignas(16) Unit size[8];
  Store(size, len);
  const __m128i pairBias = _mm_set1_epi32(0x10000 - (0xD800 << 10) - 0xDC00);
  for (int h = 0; h < 2; ++h) {
    const __m128i w3 = h == 0 ? _mm_unpacklo_epi16(b01, last) : _mm_unpackhi_epi16(b01, last);
    const __m128i hi = h == 0 ? _mm_unpacklo_epi16(v, zero) : _mm_unpackhi_epi16(v, zero);
    const __m128i lo = h == 0 ? _mm_unpacklo_epi16(next, zero) : _mm_unpackhi_epi16(next, zero);
    const __m128i m = h == 0 ? _mm_unpacklo_epi16(pairHigh, pairHigh)
                             : _mm_unpackhi_epi16(pairHigh, pairHigh);
    const __m128i cp = _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(hi, 10), lo), pairBias);
    const __m128i w4 = _mm_or_si128(
        _mm_or_si128(_mm_srli_epi32(cp, 18),
                     _mm_and_si128(_mm_srli_epi32(cp, 4), _mm_set1_epi32(0x3F00))),
        _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_slli_epi32(cp, 10), _mm_set1_epi32(0x3F0000)),
                                  _mm_and_si128(_mm_slli_epi32(cp, 24),
                                                _mm_set1_epi32(0x3F000000))),
                     _mm_set1_epi32(static_cast<int>(0x808080F0u))));
    Store(word + 4 * h, _mm_or_si128(_mm_and_si128(m, w4), _mm_andnot_si128(m, w3)));
  }
  Byte* out = d + o;
  size_t w = 0;
  for (size_t j = 0; j < 8; ++j) {
    std::memcpy(out + w, &word[j], 4);
    w += size[j];
  }
  o += w;
  return 8u + (static_cast<unsigned>(_mm_movemask_epi8(pairHigh)) >> 15);
}
#endif

// Writes whole characters while they fit in cap bytes; returns bytes written.
size_t FillUtf8(const Unit* s, size_t n, Byte* d, size_t cap) {
  size_t i = 0;
  size_t o = 0;
  // Each unit yields at most three bytes (a pair: four for two units). In a
  // round with budget B units, the units i0 .. i0 + B - 1 are readable and
  // their bytes end at or below o0 + 3B <= cap.
  for (;;) {
    const size_t budget = Min(n - i, (cap - o) / 3);
    if (budget < 32) break;
    const size_t end = i + budget;
    while (i < end) {
      const uint32_t u = s[i];
      if (u < 0x80u) {
        // As in FillUtf16: a lone ASCII unit stays scalar.
        if (end - i < 16 || s[i + 1] >= 0x80u) {
          d[o++] = static_cast<Byte>(u);
          ++i;
          continue;
        }
#if defined(QEL_SYS_UNICODE_SSE2)
        const __m128i mask80 = Units16(0xFF80);
        const __m128i zero = _mm_setzero_si128();
        do {
          const __m128i a = Load(s + i);
          const __m128i b = Load(s + i + 8);
          // Bit j set when unit j is below 0x80.
          const unsigned ascii = static_cast<unsigned>(_mm_movemask_epi8(
              _mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(a, mask80), zero),
                              _mm_cmpeq_epi16(_mm_and_si128(b, mask80), zero))));
          if (ascii != 0xFFFFu) {
            const size_t k = Ctz(~ascii);
            size_t j = 0;
            if (k >= 8) {
              _mm_storel_epi64(static_cast<__m128i*>(static_cast<void*>(d + o)),
                               _mm_packus_epi16(a, a));
              j = 8;
            }
            for (; j < k; ++j) d[o + j] = static_cast<Byte>(s[i + j]);
            i += k;
            o += k;
            break;
          }
          Store(d + o, _mm_packus_epi16(a, b));
          i += 16;
          o += 16;
        } while (end - i >= 16);
#else
        d[o] = static_cast<Byte>(u);
        d[o + 1] = static_cast<Byte>(s[i + 1]);
        i += 2;
        o += 2;
        while (end - i >= 4) {
          uint64_t w;
          std::memcpy(&w, s + i, 8);
          if ((w & kHighBits16) != 0) break;
          for (size_t j = 0; j < 4; ++j) d[o + j] = static_cast<Byte>(s[i + j]);
          i += 4;
          o += 4;
        }
#endif
        continue;
      }
#if defined(QEL_SYS_UNICODE_SSE2)
      // The scratch bytes of a block are overwritten by the next three
      // units, which lie before `end` with any pair among them.
      if (end - i >= 16) {
        i += EncodeBlock(s + i, d, o);
        continue;
      }
#endif
      if (u < 0x800u) {
        Put2(d + o, u);
        o += 2;
        ++i;
      } else if (!IsSurrogate(u)) {
        Put3(d + o, u);
        o += 3;
        ++i;
      } else if (u < 0xDC00u && i + 1 < n && IsLowSurrogate(s[i + 1])) {
        if (i + 1 == end) break;  // the low half lies past this round
        PutPair(d + o, u, s[i + 1]);
        o += 4;
        i += 2;
      } else {
        Put3(d + o, kReplacement);  // lone surrogate
        o += 3;
        ++i;
      }
    }
  }
  while (i < n) {
    const uint32_t u = s[i];
    if (u < 0x80u) {
      const size_t room = Min(n - i, cap - o);
      if (room == 0) break;
      const size_t k = NarrowAscii(s + i, room, d + o);
      i += k;
      o += k;
      continue;
    }
    const size_t len = EncodedLength(s + i, n - i);
    if (cap - o < len) break;
    if (len == 2) {
      Put2(d + o, u);
    } else if (len == 4) {
      PutPair(d + o, u, s[i + 1]);
      ++i;
    } else {
      Put3(d + o, IsSurrogate(u) ? kReplacement : u);
    }
    o += len;
    ++i;
  }
  return o;
}

// Shared argument rules. False when the call must return 0 without reading
// or writing anything: bad arguments, or an empty source.
inline bool ArgsUsable(int dstCount, const void* dst, int srcCount,
                       const void* src) {
  if (dstCount < 0 || srcCount <= 0) return false;
  if (src == nullptr) return false;
  if (dstCount > 0 && dst == nullptr) return false;
  return true;
}

}  // namespace

extern "C" {

QEL_SYS_API int qel_SysUnicodeArray16uOfChar(int dstCount, unsigned short* dst,
                                             int srcCount, const char* src) {
  if (!ArgsUsable(dstCount, dst, srcCount, src)) return 0;
  const Byte* s = reinterpret_cast<const Byte*>(src);
  const size_t n = static_cast<size_t>(srcCount);
  if (dst == nullptr) {  // count call (dstCount is 0)
    const uint64_t total = CountUtf16(s, n);
    return total > kMaxResult ? 0 : static_cast<int>(total);
  }
  // Each byte yields at most one unit, so a fill can only pass kMaxResult
  // when both counts are INT_MAX; it is then refused before writing, like
  // the count call.
  if (n > kMaxResult && static_cast<size_t>(dstCount) > kMaxResult &&
      CountUtf16(s, n) > kMaxResult) {
    return 0;
  }
  return static_cast<int>(FillUtf16(s, n, dst, static_cast<size_t>(dstCount)));
}

QEL_SYS_API int qel_SysUnicodeArrayCharOf16u(int dstCount, char* dst,
                                             int srcCount,
                                             const unsigned short* src) {
  if (!ArgsUsable(dstCount, dst, srcCount, src)) return 0;
  const size_t n = static_cast<size_t>(srcCount);
  if (dst == nullptr) {  // count call (dstCount is 0)
    const uint64_t total = CountUtf8(src, n);
    return total > kMaxResult ? 0 : static_cast<int>(total);
  }
  // Each unit yields at most three bytes; refuse up front, as above.
  if (static_cast<uint64_t>(n) * 3u > kMaxResult &&
      static_cast<size_t>(dstCount) > kMaxResult && CountUtf8(src, n) > kMaxResult) {
    return 0;
  }
  return static_cast<int>(FillUtf8(src, n, reinterpret_cast<Byte*>(dst),
                                   static_cast<size_t>(dstCount)));
}

}  // extern "C"
