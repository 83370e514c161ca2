// Internal to qelcore_sys (not installed): helpers of the AVX-512 kernels,
// for files compiled with AVX-512 (F, BW, VL, VBMI2) and BMI2 only.
#ifndef QEL_SYS_SYS_UNICODE_AVX512_H
#define QEL_SYS_SYS_UNICODE_AVX512_H

#include <immintrin.h>

#include "sys/sys_unicode_impl.h"

namespace qel_sys_unicode {

// One bit per byte or unit of a 64-byte block.
using Mask = uint64_t;

// Bits 0 .. len - 1 (all 64 from 64 on).
inline Mask Prefix(size_t len) {
  return _bzhi_u64(~0ull, static_cast<unsigned>(Min(len, 64)));
}

inline size_t PopCount(Mask m) { return static_cast<size_t>(__builtin_popcountll(m)); }

inline __m512i Bytes(int v) { return _mm512_set1_epi8(static_cast<char>(v)); }
inline __m512i Units(int v) { return _mm512_set1_epi16(static_cast<short>(v)); }

}  // namespace qel_sys_unicode

#endif
