// Internal to qelcore_sys (not installed): what the AVX2 kernel's files
// share, for files compiled with AVX2 and BMI2 only.
#ifndef QEL_SYS_UNICODE_SYS_UNICODE_AVX2_H
#define QEL_SYS_UNICODE_SYS_UNICODE_AVX2_H

#include <immintrin.h>

#include "sys/unicode/sys_unicode_impl.h"

namespace qel_sys_unicode {

// The kernel's count (sys_unicode_8to16_avx2_count.cpp), and the count
// block by block that it falls back on for a text with an error
// (sys_unicode_8to16_avx2.cpp).
uint64_t CountUtf16Avx2(const Byte* s, size_t n);
uint64_t CountCheckedAvx2(const Byte* s, size_t n);

// Converts the runs of well-formed text from s[i], which starts a
// character, into d + o (sys_unicode_8to16_avx2_runs.cpp): windows of 32
// bytes while at least 56 bytes of input remain and a window's units and 9
// more fit. Its stores may write up to 8 units past the units it converts,
// within the room, which the units of the 24 bytes after them overwrite.
// Returns with
// i at the start of the first character it did not convert, o after the
// last unit.
void FillRunsAvx2(const Byte* s, size_t n, size_t& i, Unit* d, size_t cap, size_t& o);

// Internal linkage, as the helpers of sys_unicode_impl.h.
namespace {

// Shuffles that pack the 16-bit lanes set in an eight-bit mask to the front,
// in order; the rest of the register is zero.
struct PackTable {
  Byte index[256][16];
  constexpr PackTable() : index() {
    for (unsigned m = 0; m < 256; ++m) {
      unsigned k = 0;
      for (unsigned j = 0; j < 8; ++j) {
        if ((m >> j) & 1u) {
          index[m][2 * k] = static_cast<Byte>(2 * j);
          index[m][2 * k + 1] = static_cast<Byte>(2 * j + 1);
          ++k;
        }
      }
      for (unsigned b = 2 * k; b < 16; ++b) index[m][b] = 0x80;
    }
  }
};
alignas(64) constexpr PackTable kPack{};

}  // namespace
}  // namespace qel_sys_unicode

#endif
