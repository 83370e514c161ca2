// The wide side of the string bridge where wchar_t has 32 bits (see
// gui_interf_strwide.h). SSE2 is the baseline; on a CPU with AVX-512 (F, BW,
// VL, VBMI2) both directions take 16 characters per step through functions
// compiled for it, chosen once on first use.
#include "gui/interf/gui_interf_strwide.h"

#include <atomic>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#  define QEL_GUI_INTERF_STRWIDE_SSE2 1
#  define QEL_GUI_INTERF_STRWIDE_AVX512 1
#  include <immintrin.h>
#endif

namespace {

using qel_gui_interf_str::Unit;
using std::size_t;

constexpr unsigned int kReplacement = 0xFFFD;

inline bool IsSurrogate(unsigned int u) { return (u & 0xF800u) == 0xD800u; }
inline bool IsHighSurrogate(unsigned int u) { return (u & 0xFC00u) == 0xD800u; }
inline bool IsLowSurrogate(unsigned int u) { return (u & 0xFC00u) == 0xDC00u; }

#if defined(QEL_GUI_INTERF_STRWIDE_SSE2)
inline __m128i Load(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
inline void Store(void* p, __m128i v) {
  _mm_storeu_si128(static_cast<__m128i*>(p), v);
}
#endif

// Widens units[0..n) into out: a surrogate pair becomes one character and a
// lone surrogate U+FFFD (the converter leaves none, so the wxString never
// holds a surrogate code point). Returns the characters written, at most n.
// The units hold no zero: the engine text was read up to its first zero byte
// and the converter turns no other byte into a zero unit.
size_t WidenUnitsBaseline(const Unit* units, size_t n, wchar_t* out) {
  size_t i = 0;
  size_t o = 0;
  for (;;) {
#if defined(QEL_GUI_INTERF_STRWIDE_SSE2)
    // Eight units at a time; with a surrogate among them, the unit after the
    // block is read too, for a pair that straddles its end.
    const __m128i zero = _mm_setzero_si128();
    const __m128i topMask = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
    const __m128i halfMask = _mm_set1_epi16(static_cast<short>(0xFC00));
    const __m128i lowHalf = _mm_set1_epi16(static_cast<short>(0xDC00));
    // (hi << 10) + lo + kPairBias is the character of the pair hi, lo.
    const __m128i pairBias = _mm_set1_epi32(0x10000 - (0xD800 << 10) - 0xDC00);
    while (n - i >= 8) {
      const __m128i v = Load(units + i);
      const __m128i special =
          _mm_cmpeq_epi16(_mm_and_si128(v, topMask), surrogate);
      if (_mm_movemask_epi8(special) == 0) {
        Store(out + o, _mm_unpacklo_epi16(v, zero));
        Store(out + o + 4, _mm_unpackhi_epi16(v, zero));
        i += 8;
        o += 8;
        continue;
      }
      if (n - i == 8) break;
      const unsigned surr = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_packs_epi16(special, zero)));
      const __m128i next = Load(units + i + 1);
      const __m128i pairV = _mm_andnot_si128(
          _mm_cmpeq_epi16(_mm_and_si128(v, halfMask), lowHalf),
          _mm_and_si128(special,
                        _mm_cmpeq_epi16(_mm_and_si128(next, halfMask), lowHalf)));
      const unsigned pair = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_packs_epi16(pairV, zero)));
      if ((surr & ~(pair | (pair << 1))) != 0) break;  // a lone surrogate
      alignas(16) wchar_t wide[8];
      for (int h = 0; h < 2; ++h) {
        const __m128i u = h == 0 ? _mm_unpacklo_epi16(v, zero) : _mm_unpackhi_epi16(v, zero);
        const __m128i x = h == 0 ? _mm_unpacklo_epi16(next, zero) : _mm_unpackhi_epi16(next, zero);
        const __m128i m = h == 0 ? _mm_unpacklo_epi16(pairV, pairV) : _mm_unpackhi_epi16(pairV, pairV);
        const __m128i joined = _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(u, 10), x), pairBias);
        Store(wide + 4 * h, _mm_or_si128(_mm_and_si128(m, joined), _mm_andnot_si128(m, u)));
      }
      // The low half of each pair is dropped; out[o..o + 8) is room the
      // result may use (o <= i), so the stores of dropped lanes stay in it.
      const unsigned keep = ~(pair << 1);
      for (unsigned j = 0; j < 8; ++j) {
        out[o] = wide[j];
        o += (keep >> j) & 1u;
      }
      i += 8 + (pair >> 7);
    }
#endif
    // One character, then back to the vector path.
    if (i == n) return o;
    const unsigned int u = units[i];
    if (!IsSurrogate(u)) {
      out[o++] = static_cast<wchar_t>(u);
      ++i;
    } else if (IsHighSurrogate(u) && i + 1 < n &&
               IsLowSurrogate(units[i + 1])) {
      out[o++] = static_cast<wchar_t>(0x10000u + ((u - 0xD800u) << 10) +
                                      (units[i + 1] - 0xDC00u));
      i += 2;
    } else {
      out[o++] = static_cast<wchar_t>(kReplacement);
      ++i;
    }
  }
}

// Copies the leading characters of wide[0..n) that are one unit each (below
// U+10000 and not a surrogate) to out; returns how many.
size_t NarrowPlain(const wchar_t* wide, size_t n, Unit* out) {
  size_t i = 0;
#if defined(QEL_GUI_INTERF_STRWIDE_SSE2)
  {
    // Sixteen characters at a time while all are below U+D800: an unsigned
    // compare, made signed by flipping the top bit. Packing them less 0x8000
    // keeps them exact; adding 0x8000 back restores them.
    const __m128i flip = _mm_set1_epi32(static_cast<int>(0x80000000u));
    const __m128i below = _mm_set1_epi32(static_cast<int>(0x8000D800u));
    const __m128i bias32 = _mm_set1_epi32(0x8000);
    const __m128i bias16 = _mm_set1_epi16(static_cast<short>(0x8000));
    while (n - i >= 16) {
      const __m128i a = Load(wide + i);
      const __m128i b = Load(wide + i + 4);
      const __m128i c = Load(wide + i + 8);
      const __m128i d = Load(wide + i + 12);
      const __m128i ok = _mm_and_si128(
          _mm_and_si128(_mm_cmplt_epi32(_mm_xor_si128(a, flip), below),
                        _mm_cmplt_epi32(_mm_xor_si128(b, flip), below)),
          _mm_and_si128(_mm_cmplt_epi32(_mm_xor_si128(c, flip), below),
                        _mm_cmplt_epi32(_mm_xor_si128(d, flip), below)));
      if (_mm_movemask_epi8(ok) != 0xFFFF) break;
      Store(out + i, _mm_add_epi16(_mm_packs_epi32(_mm_sub_epi32(a, bias32),
                                                   _mm_sub_epi32(b, bias32)),
                                   bias16));
      Store(out + i + 8,
            _mm_add_epi16(_mm_packs_epi32(_mm_sub_epi32(c, bias32),
                                          _mm_sub_epi32(d, bias32)),
                          bias16));
      i += 16;
    }
    // Then eight at a time, any character up to U+FFFF but a surrogate:
    // c >> 11 is 27 for D800..DFFF and above 31 for anything above U+FFFF.
    const __m128i surrogate = _mm_set1_epi32(0x1B);
    const __m128i bmpTop = _mm_set1_epi32(0x1F);
    while (n - i >= 8) {
      const __m128i a = Load(wide + i);
      const __m128i b = Load(wide + i + 4);
      const __m128i ta = _mm_srli_epi32(a, 11);
      const __m128i tb = _mm_srli_epi32(b, 11);
      const __m128i special =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(ta, surrogate),
                                    _mm_cmpgt_epi32(ta, bmpTop)),
                       _mm_or_si128(_mm_cmpeq_epi32(tb, surrogate),
                                    _mm_cmpgt_epi32(tb, bmpTop)));
      if (_mm_movemask_epi8(special) != 0) break;
      // Sign-extending the low half lets the signed pack keep it exactly.
      const __m128i la = _mm_srai_epi32(_mm_slli_epi32(a, 16), 16);
      const __m128i lb = _mm_srai_epi32(_mm_slli_epi32(b, 16), 16);
      Store(out + i, _mm_packs_epi32(la, lb));
      i += 8;
    }
  }
#endif
  for (; i < n; ++i) {
    const unsigned int c = static_cast<unsigned int>(wide[i]);
    if (c > 0xFFFFu || IsSurrogate(c)) break;
    out[i] = static_cast<Unit>(c);
  }
  return i;
}

// Writes the character c as units at out; returns how many (1 or 2).
inline size_t NarrowOne(unsigned int c, Unit* out) {
  if (c <= 0xFFFFu) {
    out[0] = static_cast<Unit>(IsSurrogate(c) ? kReplacement : c);
    return 1;
  }
  if (c <= 0x10FFFFu) {
    out[0] = static_cast<Unit>(0xD800u + ((c - 0x10000u) >> 10));
    out[1] = static_cast<Unit>(0xDC00u + ((c - 0x10000u) & 0x3FFu));
    return 2;
  }
  out[0] = static_cast<Unit>(kReplacement);
  return 1;
}

size_t UnitsOfWideBaseline(const wchar_t* wide, size_t n) {
  size_t units = n;
  for (size_t i = 0; i < n; ++i) {
    const unsigned int c = static_cast<unsigned int>(wide[i]);
    if (c > 0xFFFFu && c <= 0x10FFFFu) ++units;
  }
  return units;
}

size_t NarrowWideBaseline(const wchar_t* wide, size_t n, Unit* out) {
  size_t i = 0;
  size_t o = 0;
  for (;;) {
    const size_t k = NarrowPlain(wide + i, n - i, out + o);
    i += k;
    o += k;
    if (i == n) return o;
    o += NarrowOne(static_cast<unsigned int>(wide[i]), out + o);
    ++i;
  }
}

#if defined(QEL_GUI_INTERF_STRWIDE_AVX512)
#  define QEL_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi2,bmi2")))

QEL_AVX512 inline unsigned PrefixMask(size_t len) {
  return static_cast<unsigned>(_bzhi_u32(~0u, static_cast<unsigned>(len < 32 ? len : 32)));
}

// Widens 16 units: the high half of each pair in `pair` becomes its
// character (the unit after it, in `next`, is the low half), each unit in
// `lone` U+FFFD, and the lanes in `keep` are compressed together and stored
// at out, exactly as many as there are.
QEL_AVX512 inline void WidenSixteen(__m256i units, __m256i next, __mmask16 pair, __mmask16 lone,
                                    __mmask16 keep, wchar_t* out) {
  const __m512i u = _mm512_cvtepu16_epi32(units);
  const __m512i joined = _mm512_add_epi32(
      _mm512_add_epi32(_mm512_slli_epi32(u, 10), _mm512_cvtepu16_epi32(next)),
      _mm512_set1_epi32(static_cast<int>(0x10000u - (0xD800u << 10) - 0xDC00u)));
  __m512i c = _mm512_mask_mov_epi32(u, lone, _mm512_set1_epi32(static_cast<int>(kReplacement)));
  c = _mm512_mask_mov_epi32(c, pair, joined);
  const size_t k = static_cast<size_t>(__builtin_popcount(keep));
  _mm512_mask_storeu_epi32(out, static_cast<__mmask16>(PrefixMask(k)),
                           _mm512_maskz_compress_epi32(keep, c));
}

// Widens the 32 units in u (the unit after each in next; lanes outside `in`
// are zero in both) into out; `skip` is 1 when u's first unit is the low
// half of a pair that the step before joined. Returns the characters
// written; `skip` becomes the same for the step after.
QEL_AVX512 inline size_t WidenThirtyTwo(__m512i u, __m512i next, unsigned in, unsigned surrogate,
                                        unsigned& skip, wchar_t* out) {
  const __m512i top6 = _mm512_set1_epi16(static_cast<short>(0xFC00));
  const unsigned pair =
      _mm512_cmpeq_epi16_mask(_mm512_and_si512(u, top6), _mm512_set1_epi16(static_cast<short>(0xD800))) &
      _mm512_cmpeq_epi16_mask(_mm512_and_si512(next, top6), _mm512_set1_epi16(static_cast<short>(0xDC00))) &
      in;
  const unsigned pairLow = (pair << 1) | skip;
  const unsigned lone = surrogate & ~(pair | pairLow);
  const unsigned keep = in & ~pairLow;
  WidenSixteen(_mm512_castsi512_si256(u), _mm512_castsi512_si256(next), static_cast<__mmask16>(pair),
               static_cast<__mmask16>(lone), static_cast<__mmask16>(keep), out);
  if ((in >> 16) != 0) {
    WidenSixteen(_mm512_extracti64x4_epi64(u, 1), _mm512_extracti64x4_epi64(next, 1),
                 static_cast<__mmask16>(pair >> 16), static_cast<__mmask16>(lone >> 16),
                 static_cast<__mmask16>(keep >> 16),
                 out + __builtin_popcount(keep & 0xFFFFu));
  }
  skip = pair >> 31;
  return static_cast<size_t>(__builtin_popcount(keep));
}

// 32 units per step, as 16-bit lanes: a step without a surrogate is widened
// as it is; otherwise each unit becomes a 32-bit lane, the high half of a
// pair its character and the low half nothing, and the lanes that stay are
// compressed together and stored, exactly as many as there are. The unit
// after a step is read with it (a second load one unit on) while it lies in
// the input; the last step's loads are masked to the input.
QEL_AVX512 size_t WidenUnitsAvx512(const Unit* units, size_t n, wchar_t* out) {
  size_t i = 0;
  size_t o = 0;
  unsigned skip = 0;
  const __m512i top5 = _mm512_set1_epi16(static_cast<short>(0xF800));
  const __m512i high = _mm512_set1_epi16(static_cast<short>(0xD800));
  for (;;) {
    const size_t len = n - i;
    const bool last = len <= 32;
    const unsigned in = last ? PrefixMask(len) : ~0u;
    const __m512i u = _mm512_maskz_loadu_epi16(in, units + i);
    const unsigned surrogate = _mm512_mask_cmpeq_epi16_mask(in, _mm512_and_si512(u, top5), high);
    if ((surrogate | skip) == 0) {
      _mm512_mask_storeu_epi32(out + o, static_cast<__mmask16>(in),
                               _mm512_cvtepu16_epi32(_mm512_castsi512_si256(u)));
      if ((in >> 16) != 0) {
        _mm512_mask_storeu_epi32(out + o + 16, static_cast<__mmask16>(in >> 16),
                                 _mm512_cvtepu16_epi32(_mm512_extracti64x4_epi64(u, 1)));
      }
      if (last) return o + len;
      i += 32;
      o += 32;
      continue;
    }
    const __m512i next = _mm512_maskz_loadu_epi16(last ? in >> 1 : ~0u, units + i + 1);
    o += WidenThirtyTwo(u, next, in, surrogate, skip, out + o);
    if (last) return o;
    i += 32;
  }
}

QEL_AVX512 size_t UnitsOfWideAvx512(const wchar_t* wide, size_t n) {
  size_t units = n;
  for (size_t i = 0; i < n; i += 16) {
    const __mmask16 in = static_cast<__mmask16>(PrefixMask(n - i));
    const __m512i c = _mm512_maskz_loadu_epi32(in, wide + i);
    const __mmask16 astral = static_cast<__mmask16>(
        _mm512_mask_cmpgt_epu32_mask(in, c, _mm512_set1_epi32(0xFFFF)) &
        _mm512_cmple_epu32_mask(c, _mm512_set1_epi32(0x10FFFF)));
    units += static_cast<size_t>(__builtin_popcount(astral));
  }
  return units;
}

// 16 characters per step; with one above U+FFFF among them, each becomes
// two 16-bit lanes (its pair, or the unit and a lane that is dropped) and
// the lanes that stay are compressed together.
QEL_AVX512 size_t NarrowWideAvx512(const wchar_t* wide, size_t n, Unit* out) {
  size_t o = 0;
  for (size_t i = 0; i < n; i += 16) {
    const size_t len = n - i < 16 ? n - i : 16;
    const __mmask16 in = static_cast<__mmask16>(PrefixMask(len));
    const __m512i c = _mm512_maskz_loadu_epi32(in, wide + i);
    const __mmask16 big = _mm512_cmpgt_epu32_mask(c, _mm512_set1_epi32(0xFFFF));
    const __mmask16 surrogate = _mm512_cmpeq_epi32_mask(
        _mm512_and_si512(c, _mm512_set1_epi32(static_cast<int>(0xFFFFF800u))),
        _mm512_set1_epi32(0xD800));
    if ((big | surrogate) == 0) {
      _mm512_mask_cvtepi32_storeu_epi16(out + o, in, c);
      o += len;
      continue;
    }
    const __mmask16 astral = static_cast<__mmask16>(
        big & _mm512_cmple_epu32_mask(c, _mm512_set1_epi32(0x10FFFF)));
    const __mmask16 bad = static_cast<__mmask16>((big & ~astral) | surrogate);
    const __m512i v = _mm512_sub_epi32(c, _mm512_set1_epi32(0x10000));
    // Pair: high half in the low 16 bits of the lane, low half above it.
    const __m512i pair = _mm512_or_si512(
        _mm512_add_epi32(_mm512_srli_epi32(v, 10), _mm512_set1_epi32(0xD800)),
        _mm512_slli_epi32(_mm512_or_si512(_mm512_and_si512(v, _mm512_set1_epi32(0x3FF)),
                                          _mm512_set1_epi32(0xDC00)),
                          16));
    __m512i lanes = _mm512_mask_mov_epi32(c, bad, _mm512_set1_epi32(static_cast<int>(kReplacement)));
    lanes = _mm512_mask_mov_epi32(lanes, astral, pair);
    // Even 16-bit lanes for every character, odd ones for the low halves.
    const __mmask32 keep = static_cast<__mmask32>(
        _pdep_u32(in, 0x55555555u) | _pdep_u32(astral, 0xAAAAAAAAu));
    const size_t k = static_cast<size_t>(__builtin_popcount(keep));
    _mm512_mask_storeu_epi16(out + o, PrefixMask(k), _mm512_maskz_compress_epi16(keep, lanes));
    o += k;
  }
  return o;
}
#  undef QEL_AVX512
#endif

struct Kernels {
  size_t (*widen)(const Unit*, size_t, wchar_t*);
  size_t (*unitsOfWide)(const wchar_t*, size_t);
  size_t (*narrow)(const wchar_t*, size_t, Unit*);
};

const Kernels kBaseline = {WidenUnitsBaseline, UnitsOfWideBaseline, NarrowWideBaseline};
#if defined(QEL_GUI_INTERF_STRWIDE_AVX512)
const Kernels kAvx512 = {WidenUnitsAvx512, UnitsOfWideAvx512, NarrowWideAvx512};
#endif

// The CPU is checked before a function compiled for AVX-512 is ever called.
const Kernels* Form(qel_gui_interf_str::WideForm form) {
  if (form == qel_gui_interf_str::WideForm::Baseline) return &kBaseline;
#if defined(QEL_GUI_INTERF_STRWIDE_AVX512)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2") &&
      __builtin_cpu_supports("bmi2")) {
    return &kAvx512;
  }
#endif
  return nullptr;
}

// The form in use; null until the first call chooses the widest one. The
// forms are constant data, so a relaxed load sees a complete one.
std::atomic<const Kernels*> g_GuiInterfStrWide{nullptr};

const Kernels& Chosen() {
  const Kernels* k = g_GuiInterfStrWide.load(std::memory_order_relaxed);
  if (k == nullptr) {
    k = Form(qel_gui_interf_str::WideForm::Avx512);
    if (k == nullptr) k = &kBaseline;
    g_GuiInterfStrWide.store(k, std::memory_order_relaxed);
  }
  return *k;
}

}  // namespace

namespace qel_gui_interf_str {

size_t WidenUnits(const Unit* units, size_t n, wchar_t* out) {
  return Chosen().widen(units, n, out);
}

size_t UnitsOfWide(const wchar_t* wide, size_t n) { return Chosen().unitsOfWide(wide, n); }

size_t NarrowWide(const wchar_t* wide, size_t n, Unit* out) {
  return Chosen().narrow(wide, n, out);
}

bool UseWideForm(WideForm form) {
  const Kernels* k = Form(form);
  if (k == nullptr) return false;
  g_GuiInterfStrWide.store(k, std::memory_order_relaxed);
  return true;
}

}  // namespace qel_gui_interf_str
