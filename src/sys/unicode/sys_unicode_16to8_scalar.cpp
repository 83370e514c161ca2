// UTF-16 -> UTF-8, portable scalar kernel: the reference every other kernel
// agrees with, and the only one of the portable build. Runs of units below
// 0x80 go four at a time through 64-bit words.
#include <cstring>

#include "sys/unicode/sys_unicode_impl.h"

namespace qel_sys_unicode {
namespace {

// Zero in 4 units below 0x80.
constexpr uint64_t kHighBits16 = 0xFF80FF80FF80FF80ull;

// Copies the leading units below 0x80 of s[0..avail) to d as bytes and
// returns how many; writes only those bytes.
size_t NarrowAscii(const Unit* s, size_t avail, Byte* d) {
  size_t k = 0;
  while (avail - k >= 4) {
    uint64_t w;
    std::memcpy(&w, s + k, 8);
    if ((w & kHighBits16) != 0) break;
    for (size_t j = 0; j < 4; ++j) d[k + j] = static_cast<Byte>(s[k + j]);
    k += 4;
  }
  while (k < avail && s[k] < 0x80u) {
    d[k] = static_cast<Byte>(s[k]);
    ++k;
  }
  return k;
}

uint64_t Count(const Unit* s, size_t n) { return CountUtf8Tail(s, n, 0); }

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
        d[o++] = static_cast<Byte>(u);
        ++i;
      } else if (!EncodeInRound(s, n, end, i, d, o)) {
        break;  // the low half lies past this round
      }
    }
  }
  return FillUtf8Tail(s, n, i, d, cap, o, NarrowAscii);
}

}  // namespace

const Utf16To8 kUtf16To8Scalar = {Count, Fill};

}  // namespace qel_sys_unicode
