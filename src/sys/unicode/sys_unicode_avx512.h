// Internal to qelcore_sys (not installed): helpers of the AVX-512 kernels,
// for files compiled with AVX-512 (F, BW, VL, VBMI, VBMI2) and BMI2 only.
#ifndef QEL_SYS_UNICODE_SYS_UNICODE_AVX512_H
#define QEL_SYS_UNICODE_SYS_UNICODE_AVX512_H

#include <immintrin.h>

#include "sys/unicode/sys_unicode_impl.h"

namespace qel_sys_unicode {

// The kernel's passes (sys_unicode_8to16_avx512_*.cpp).
uint64_t CountUtf16Avx512(const Byte* s, size_t n);
size_t FillUtf16Avx512(const Byte* s, size_t n, Unit* d, size_t cap);

// Internal linkage, as the helpers of sys_unicode_impl.h.
namespace {

// One bit per byte or unit of a 64-byte block.
using Mask = uint64_t;

// Bits 0 .. len - 1 (all 64 from 64 on).
inline Mask Prefix(size_t len) {
  return _bzhi_u64(~0ull, static_cast<unsigned>(Min(len, 64)));
}

inline size_t PopCount(Mask m) { return static_cast<size_t>(__builtin_popcountll(m)); }

// Texts of up to this many bytes (names, labels) take one block and no loop:
// the set-up of the block loops would cost more than their bytes.
constexpr size_t kShortBytes = 32;

inline __m512i Bytes(int v) { return _mm512_set1_epi8(static_cast<char>(v)); }
inline __m512i Units(int v) { return _mm512_set1_epi16(static_cast<short>(v)); }

// Byte j of a block is j.
inline __m512i ByteIndexes() {
  alignas(64) static constexpr Byte kIota[64] = {
      0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
      22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
      44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
  return _mm512_load_si512(kIota);
}

// The nibble-table validation (kUtf8Nibbles, sys_unicode_impl.h): a
// non-zero byte where the byte of v breaks a rule; p1, p2, p3 are the bytes
// one, two and three places before each byte of v (zero before the start of
// a text, which reads as ASCII).
inline __m512i Utf8Errors(__m512i v, __m512i p1, __m512i p2, __m512i p3) {
  const __m512i prevHigh = _mm512_broadcast_i32x4(_mm_load_si128(
      reinterpret_cast<const __m128i*>(kUtf8Nibbles.prevHigh)));
  const __m512i prevLow = _mm512_broadcast_i32x4(_mm_load_si128(
      reinterpret_cast<const __m128i*>(kUtf8Nibbles.prevLow)));
  const __m512i curHigh = _mm512_broadcast_i32x4(_mm_load_si128(
      reinterpret_cast<const __m128i*>(kUtf8Nibbles.curHigh)));
  const __m512i nibble = Bytes(0x0F);
  const __m512i a = _mm512_shuffle_epi8(prevHigh, _mm512_and_si512(_mm512_srli_epi16(p1, 4), nibble));
  const __m512i b = _mm512_shuffle_epi8(prevLow, _mm512_and_si512(p1, nibble));
  const __m512i c = _mm512_shuffle_epi8(curHigh, _mm512_and_si512(_mm512_srli_epi16(v, 4), nibble));
  const __m512i broken = _mm512_ternarylogic_epi64(a, b, c, 0x80);  // a & b & c
  // 0x80 or more where p2 >= E0 or p3 >= F0: this byte must be a continuation.
  const __m512i must = _mm512_or_si512(_mm512_subs_epu8(p2, Bytes(0xE0 - 0x80)),
                                       _mm512_subs_epu8(p3, Bytes(0xF0 - 0x80)));
  return _mm512_ternarylogic_epi64(broken, must, Bytes(0x80), 0x78);  // broken ^ (must & 0x80)
}

// Clears the upper halves of the vector registers. A pass may end in the
// scalar rules, reached by a jump that the compiler does not precede with
// this; the caller's SSE code would then run with them dirty (2.5x slower
// for the bridge's widening of an ASCII text).
inline void ClearUpperHalves() { _mm256_zeroupper(); }

// Byte j - k of v at lane j, zero for j < k: the bytes k places before each
// byte of the first block of a text.
inline __m512i BytesBefore(__m512i v, int k) {
  return _mm512_maskz_permutexvar_epi8(~0ull << k, _mm512_sub_epi8(ByteIndexes(), Bytes(k)), v);
}

}  // namespace
}  // namespace qel_sys_unicode

#endif
