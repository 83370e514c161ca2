// UTF-8 -> UTF-16, the AVX2 kernel's fill pass (compiled with AVX2 and
// BMI2; run only where the dispatch found them), and the kernel itself.
//
// Runs of well-formed text go through FillRunsAvx2
// (sys_unicode_8to16_avx2_runs.cpp) while a window of input and its room
// remain. Where a run stops at an error, the characters that start in the
// next 32 bytes go one at a time by the rules shared by every kernel, and
// the runs go on after them. The text's last bytes (fewer than a window, or
// than a window's room) go through the last windows: 32-byte windows that
// end at or before the text's end (the last one exactly there, overlapping
// the one before), each decoding the characters from the current one to its
// last whole one, into a buffer of the stack whose units are then copied
// out, exactly their count: so no byte past the text is read and no unit
// past the result written. A last window with an error, or with more units
// than the room, hands the rest to the one-at-a-time loop. A text of fewer
// than 32 bytes goes through the SSE2 fill.
#include "sys/unicode/sys_unicode_8to16_avx2_window.h"

namespace qel_sys_unicode {
namespace {

size_t WidenAscii(const Byte* s, size_t avail, Unit* d) {
  size_t k = 0;
  while (avail - k >= 32) {
    const __m256i v = Load(s + k);
    const uint32_t high = MaskOf(v);
    if (high != 0) {
      avail = k + static_cast<size_t>(__builtin_ctz(high));
      break;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k),
                        _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k + 16),
                        _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v, 1)));
    k += 32;
  }
  while (k < avail && s[k] < 0x80u) {
    d[k] = s[k];
    ++k;
  }
  return k;
}

// Copies u[0..k) (k <= 40) to d with stores that write d[0..k) only.
inline void CopyUnits(Unit* d, const Unit* u, size_t k) {
  if (k >= 8) {
    for (size_t j = 0; j + 8 < k; j += 8) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + j),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + j)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k - 8),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + k - 8)));
  } else if (k >= 4) {
    uint64_t a;
    uint64_t b;
    __builtin_memcpy(&a, u, 8);
    __builtin_memcpy(&b, u + k - 4, 8);
    __builtin_memcpy(d, &a, 8);
    __builtin_memcpy(d + k - 4, &b, 8);
  } else {
    for (size_t j = 0; j < k; ++j) d[j] = u[j];
  }
}

// Converts s[i..n) (n >= 32, i the start of a character) into d[o..cap)
// by the last windows; returns the new o.
size_t FillLast(const Byte* s, size_t n, size_t i, Unit* d, size_t cap, size_t o) {
  alignas(32) Unit stage[48];
  while (i < n) {
    // The window from the current character on, the bytes before it (at
    // most 31, the end of the one before) as zeros: they are whole
    // characters, or the rest of an ill-formed sequence whose lead must not
    // claim a byte from i on.
    const size_t at = Min(i, n - 32);
    const __m256i lanes =
        _mm256_cmpgt_epi8(Load32(Opaque().lane), _mm256_set1_epi8(static_cast<char>(i - at - 1)));
    const __m256i raw = Load(s + at);
    if (MaskOf(raw) == 0) {
      // ASCII: its 32 units, those of the bytes before i again as written
      // (one a byte, the last units written).
      const size_t k = at + 32 - i;
      if (k > cap - o) break;
      Unit* back = d + o - (i - at);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(back),
                          _mm256_cvtepu8_epi16(_mm256_castsi256_si128(raw)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(back + 16),
                          _mm256_cvtepu8_epi16(_mm256_extracti128_si256(raw, 1)));
      o += k;
      i = at + 32;
      continue;
    }
    const __m256i v = _mm256_and_si256(raw, lanes);
    const Window w{v, BytesBefore<1>(v), BytesBefore<2>(v), BytesBefore<3>(v)};
    const uint32_t from = ~0u << (i - at);
    const __m256i errors = Utf8Errors(w);
    const uint32_t bad = ~MaskOf(_mm256_cmpeq_epi8(errors, _mm256_setzero_si256())) & from;
    const Masks m = MasksOf(w.v);
    if (bad != 0) break;
    uint32_t keep = KeepOf(m, 0) & from;
    size_t next = n;
    if (at + 32 == n) {
      if (Pending(m) != 0) break;  // the text ends in a character
    } else {
      const Cut cut = CutOf(m);
      if (cut.bytes != 0) keep &= (1u << (32 - cut.bytes)) - 1u;
      next = at + 32 - cut.bytes;
    }
    const bool astral =
        (m.lead4 | (MaskOf(_mm256_cmpgt_epi8(w.p3, Bytes(0xEF))) & MaskOf(w.p3))) != 0;
    const size_t k =
        astral ? DecodeWindow<true>(w, keep, stage) : DecodeWindow<false>(w, keep, stage);
    if (k > cap - o) break;
    CopyUnits(d + o, stage, k);
    o += k;
    i = next;
  }
  return FillUtf16Tail(s, n, i, d, cap, o, WidenAscii);
}

size_t Fill(const Byte* s, size_t n, Unit* d, size_t cap) {
  if (n < 32) return kUtf8To16Sse2.fill(s, n, d, cap);
  size_t i = 0;
  size_t o = 0;
  for (;;) {
    FillRunsAvx2(s, n, i, d, cap, o);
    // Stopped with a window's input (56 bytes from where its first
    // character may start, 3 before) and room left: at an error. The
    // characters that start in the next 32 bytes, one at a time: each reads
    // at most 3 bytes past them and writes at most 2 units.
    if (n - i < 59 || cap - o < 64) break;
    const size_t stop = i + 32;
    while (i < stop) {
      if (s[i] < 0x80u) {
        d[o++] = s[i++];
      } else {
        DecodeInRound(s, n, i, d, o);
      }
    }
  }
  return FillLast(s, n, i, d, cap, o);
}

}  // namespace

const Utf8To16 kUtf8To16Avx2 = {CountUtf16Avx2, Fill};

}  // namespace qel_sys_unicode
