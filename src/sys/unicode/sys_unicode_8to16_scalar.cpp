// UTF-8 -> UTF-16, portable scalar kernel: the reference every other kernel
// agrees with, and the only one of the portable build. ASCII runs go eight
// bytes at a time through 64-bit words.
#include <cstring>

#include "sys/unicode/sys_unicode_impl.h"

namespace qel_sys_unicode {
namespace {

// Zero in 8 ASCII bytes.
constexpr uint64_t kHighBits8 = 0x8080808080808080ull;

// Number of leading ASCII bytes of s[0..avail).
size_t AsciiPrefix(const Byte* s, size_t avail) {
  size_t k = 0;
  while (avail - k >= 8) {
    uint64_t w;
    std::memcpy(&w, s + k, 8);
    if ((w & kHighBits8) != 0) break;
    k += 8;
  }
  while (k < avail && s[k] < 0x80u) ++k;
  return k;
}

// Copies the leading ASCII bytes of s[0..avail) to d as units and returns
// how many; writes only those units.
size_t WidenAscii(const Byte* s, size_t avail, Unit* d) {
  size_t k = 0;
  while (avail - k >= 8) {
    uint64_t w;
    std::memcpy(&w, s + k, 8);
    if ((w & kHighBits8) != 0) break;
    for (size_t j = 0; j < 8; ++j) d[k + j] = s[k + j];
    k += 8;
  }
  while (k < avail && s[k] < 0x80u) {
    d[k] = s[k];
    ++k;
  }
  return k;
}

uint64_t Count(const Byte* s, size_t n) {
  uint64_t total = 0;
  size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80u) {
      const size_t k = AsciiPrefix(s + i, n - i);
      i += k;
      total += k;
    } else {
      total += CountMultiByte(s, n, i);
    }
  }
  return total;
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
    const size_t end = i + budget - 3;
    while (i < end) {
      const uint32_t b0 = s[i];
      if (b0 < 0x80u) {
        d[o++] = static_cast<Unit>(b0);
        ++i;
        continue;
      }
      DecodeInRound(s, n, i, d, o);
    }
  }
  return FillUtf16Tail(s, n, i, d, cap, o, WidenAscii);
}

}  // namespace

const Utf8To16 kUtf8To16Scalar = {Count, Fill};

}  // namespace qel_sys_unicode
