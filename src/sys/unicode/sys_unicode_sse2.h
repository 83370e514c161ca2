// Internal to qelcore_sys (not installed): SSE2 helpers of the vector
// kernels (SSE2 is the x86-64 baseline, so every vector kernel may use them).
#ifndef QEL_SYS_UNICODE_SYS_UNICODE_SSE2_H
#define QEL_SYS_UNICODE_SYS_UNICODE_SSE2_H

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace qel_sys_unicode {
// Internal linkage, as the helpers of sys_unicode_impl.h.
namespace {

// Index of the lowest set bit; x != 0.
inline std::size_t Ctz(unsigned x) { return static_cast<std::size_t>(__builtin_ctz(x)); }

// Index of the highest set bit; x != 0.
inline std::uint32_t HighBit(std::uint32_t x) {
  return 31u - static_cast<std::uint32_t>(__builtin_clz(x));
}

inline __m128i Load(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
inline void Store(void* p, __m128i v) {
  _mm_storeu_si128(static_cast<__m128i*>(p), v);
}
inline __m128i Bytes(int v) { return _mm_set1_epi8(static_cast<char>(v)); }
inline __m128i Units16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
inline std::uint32_t Mask(__m128i v) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(v));
}

}  // namespace
}  // namespace qel_sys_unicode

#endif
