// UTF-16 -> UTF-8, SSE2 kernel (the x86-64 baseline). The count sums the
// widths of eight units per step, surrogate pairs included; the fill narrows
// ASCII runs 16 units at a time and encodes other blocks of eight units with
// the vector path.
#include <cstring>

#include "sys/unicode/sys_unicode_impl.h"
#include "sys/unicode/sys_unicode_sse2.h"

namespace qel_sys_unicode {
namespace {

using std::int64_t;

// Horizontal sum of eight signed 16-bit lanes.
inline int64_t SumLanes16(__m128i v) {
  __m128i s = _mm_madd_epi16(v, Units16(1));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, _MM_SHUFFLE(1, 0, 3, 2)));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, _MM_SHUFFLE(2, 3, 0, 1)));
  return _mm_cvtsi128_si32(s);
}

// Bytes the character at s[0] encodes to; `avail` units are readable.
uint64_t Count(const Unit* s, size_t n) {
  uint64_t total = 0;
  size_t i = 0;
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
  return total + CountUtf8Tail(s, n, i);
}

// Copies the leading units below 0x80 of s[0..avail) to d as bytes and
// returns how many; writes only those bytes.
size_t NarrowAscii(const Unit* s, size_t avail, Byte* d) {
  size_t k = 0;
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
  while (k < avail && s[k] < 0x80u) {
    d[k] = static_cast<Byte>(s[k]);
    ++k;
  }
  return k;
}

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

// Writes whole characters while they fit in cap bytes; returns bytes written.
size_t Fill(const Unit* s, size_t n, Byte* d, size_t cap) {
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
        continue;
      }
      // The scratch bytes of a block are overwritten by the next three
      // units, which lie before `end` with any pair among them.
      if (end - i >= 16) {
        i += EncodeBlock(s + i, d, o);
        continue;
      }
      if (!EncodeInRound(s, n, end, i, d, o)) break;  // the low half lies past this round
    }
  }
  return FillUtf8Tail(s, n, i, d, cap, o, NarrowAscii);
}

}  // namespace

const Utf16To8 kUtf16To8Sse2 = {Count, Fill};

}  // namespace qel_sys_unicode
