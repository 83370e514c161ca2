// Internal to qelcore_sys (not installed): what the converter's kernels
// share.
//
// A kernel converts one direction with one instruction set: a count pass and
// a fill pass with the contract of sys_unicode.h (the entry points have
// already checked the arguments: srcCount > 0, src and, for a fill, dst not
// null). Every kernel applies the same decoding rules, so all of them give
// identical results for every input: well-formed sequences convert exactly;
// an ill-formed UTF-8 sequence yields one U+FFFD per maximal subpart
// (IllFormedLength); a lone surrogate yields one U+FFFD. A fill writes whole
// characters only, never reads past s[n - 1] and writes nothing past the
// count it returns.
#ifndef QEL_SYS_UNICODE_SYS_UNICODE_IMPL_H
#define QEL_SYS_UNICODE_SYS_UNICODE_IMPL_H

#include <cstddef>
#include <cstdint>

namespace qel_sys_unicode {

using Byte = unsigned char;
using Unit = unsigned short;
using std::size_t;
using std::uint32_t;
using std::uint64_t;

constexpr uint32_t kReplacement = 0xFFFDu;

// One direction's kernel: count pass and fill pass.
struct Utf8To16 {
  uint64_t (*count)(const Byte* s, size_t n);
  size_t (*fill)(const Byte* s, size_t n, Unit* d, size_t cap);
};
struct Utf16To8 {
  uint64_t (*count)(const Unit* s, size_t n);
  size_t (*fill)(const Unit* s, size_t n, Byte* d, size_t cap);
};

// The wide side of a wxString: the widening of 16-bit units into a 32-bit
// wchar_t (contract in sys_unicode_wide.h) and the narrowing back (contract
// in sys_unicode_narrow.h).
struct Wide {
  size_t (*widen)(const Unit* units, size_t n, wchar_t* out);
};
struct Narrow {
  size_t (*unitsOfWide)(const wchar_t* wide, size_t n);
  size_t (*narrow)(const wchar_t* wide, size_t n, Unit* out);
  size_t (*narrowUntilPair)(const wchar_t* wide, size_t n, Unit* out);
};

// The kernels, files of their own per direction and instruction set. The vector ones exist
// only in builds for x86-64 without QEL_PORTABLE_SCALAR, and only the
// dispatch unit may hand them out, after checking the CPU.
extern const Utf8To16 kUtf8To16Scalar;
extern const Utf16To8 kUtf16To8Scalar;
extern const Utf8To16 kUtf8To16Sse2;
extern const Utf16To8 kUtf16To8Sse2;
extern const Utf8To16 kUtf8To16Avx2;
extern const Utf16To8 kUtf16To8Avx2;
extern const Utf8To16 kUtf8To16Avx512;
extern const Utf16To8 kUtf16To8Avx512;
extern const Wide kWideScalar;
extern const Wide kWideSse2;
extern const Wide kWideAvx2;
extern const Wide kWideAvx512;
extern const Narrow kNarrowScalar;
extern const Narrow kNarrowSse2;
extern const Narrow kNarrowAvx2;
extern const Narrow kNarrowAvx512;

// The helpers have internal linkage: every kernel file is compiled for its
// own instruction set, and a shared out-of-line copy chosen by the linker
// could carry one file's instructions into another's kernel.
namespace {

inline bool IsContinuation(uint32_t b) { return (b & 0xC0u) == 0x80u; }
inline bool IsSurrogate(uint32_t u) { return (u & 0xF800u) == 0xD800u; }
inline bool IsLowSurrogate(uint32_t u) { return (u & 0xFC00u) == 0xDC00u; }
inline size_t Min(size_t a, size_t b) { return a < b ? a : b; }

// The validation of UTF-8 by nibble tables. Every rule of a well-formed
// sequence is a rule on two neighbouring bytes (the high and low nibble of
// the first, the high nibble of the second), but for the third and fourth
// bytes of a sequence, which must be continuations where the byte two or
// three places back is a 3- or 4-byte lead. Each table byte holds one bit per
// rule; a pair breaks a rule where all three tables have its bit:
//   0x01 a lead (C0..FF) not followed by a continuation
//   0x02 a continuation after ASCII
//   0x04 E0 80..9F (overlong)          0x08 ED A0..BF (a surrogate)
//   0x10 C0 or C1 and a continuation (overlong)
//   0x20 F4 90..BF and F5..FF 90..BF (above U+10FFFF)
//   0x40 F0 80..8F (overlong) and F5..FF 80..8F
//   0x80 two continuations: an error unless the byte must be a continuation,
//        so it is flipped where the third or fourth byte of a sequence is.
// The tables, indexed by nibble, for a byte shuffle of each 16-byte lane.
alignas(16) constexpr struct Utf8NibbleTables {
  Byte prevHigh[16] = {0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02,
                       0x80, 0x80, 0x80, 0x80, 0x11, 0x01, 0x0D, 0x61};
  Byte prevLow[16] = {0xD7, 0x93, 0x83, 0x83, 0xA3, 0xE3, 0xE3, 0xE3,
                      0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xEB, 0xE3, 0xE3};
  Byte curHigh[16] = {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
                      0xD6, 0xB6, 0xBA, 0xBA, 0x01, 0x01, 0x01, 0x01};
} kUtf8Nibbles{};

// ---------------------------------------------------------------------------
// UTF-8 -> UTF-16, one character at a time

// Length of the maximal subpart of the ill-formed sequence at s[0]: the
// longest prefix of some well-formed sequence, or 1 if s[0] starts none.
// Only called when the sequence at s is not well-formed.
inline size_t IllFormedLength(const Byte* s, size_t avail) {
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
// one. Every fast path must agree with this function.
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

// Units of the sequence at s[i] (s[i] >= 0x80); advances i past it.
inline uint64_t CountMultiByte(const Byte* s, size_t n, size_t& i) {
  uint32_t cp;
  i += DecodeMultiByte(s + i, n - i, cp);
  return cp >= 0x10000u ? 2u : 1u;
}

// Counts the characters that start in s[i..stop) one at a time (the last
// may end past stop, not past n) and advances i past them.
inline uint64_t CountUtf16Chars(const Byte* s, size_t n, size_t& i, size_t stop) {
  uint64_t total = 0;
  while (i < stop) {
    if (s[i] < 0x80u) {
      ++total;
      ++i;
    } else {
      total += CountMultiByte(s, n, i);
    }
  }
  return total;
}

// Counts s[i..n) one character at a time.
inline uint64_t CountUtf16Tail(const Byte* s, size_t n, size_t i) {
  return CountUtf16Chars(s, n, i, n);
}

// Decodes the character at s[i] (s[i] >= 0x80) into d[o] and advances both,
// when s[i..i + 3] are readable and two units fit at d[o]: the fast path of
// the fills' rounds, with the results of DecodeMultiByte.
inline void DecodeInRound(const Byte* s, size_t n, size_t& i, Unit* d, size_t& o) {
  const uint32_t b0 = s[i];
  const uint32_t b1 = s[i + 1];
  if (b0 < 0xE0u) {
    if (b0 >= 0xC2u && IsContinuation(b1)) {
      d[o++] = static_cast<Unit>(((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu));
      i += 2;
      return;
    }
  } else if (b0 < 0xF0u) {
    const uint32_t b2 = s[i + 2];
    if (IsContinuation(b1) && IsContinuation(b2)) {
      const uint32_t c = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
      if (c >= 0x800u && !IsSurrogate(c)) {
        d[o++] = static_cast<Unit>(c);
        i += 3;
        return;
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
        return;
      }
    }
  }
  d[o++] = static_cast<Unit>(kReplacement);
  i += IllFormedLength(s + i, n - i);
}

// Writes the character at s[i] (s[i] >= 0x80, `avail` bytes readable) to
// d[o] if it fits in cap; false when it does not (nothing written).
inline bool PutDecoded(const Byte* s, size_t avail, size_t& i, Unit* d,
                       size_t cap, size_t& o) {
  uint32_t cp;
  const size_t len = DecodeMultiByte(s + i, avail, cp);
  if (cp < 0x10000u) {
    if (o == cap) return false;
    d[o++] = static_cast<Unit>(cp);
  } else {
    if (cap - o < 2) return false;
    const uint32_t v = cp - 0x10000u;
    d[o] = static_cast<Unit>(0xD800u | (v >> 10));
    d[o + 1] = static_cast<Unit>(0xDC00u | (v & 0x3FFu));
    o += 2;
  }
  i += len;
  return true;
}

// Converts the characters that start in s[i..stop) one at a time into
// d[o..cap), advancing i and o; false at the first one that does not fit.
inline bool FillUtf16Chars(const Byte* s, size_t n, size_t& i, size_t stop, Unit* d,
                           size_t cap, size_t& o) {
  while (i < stop) {
    if (s[i] < 0x80u) {
      if (o == cap) return false;
      d[o++] = s[i++];
    } else if (!PutDecoded(s, n - i, i, d, cap, o)) {
      return false;
    }
  }
  return true;
}

// The careful loop of every UTF-8 -> UTF-16 fill: converts s[i..n) into
// d[o..cap) one character at a time, stops at the first one that does not
// fit and returns the new o. `widen(s, avail, d)` copies the leading ASCII
// bytes of s[0..avail) as units and returns how many.
template <class Widen>
size_t FillUtf16Tail(const Byte* s, size_t n, size_t i, Unit* d, size_t cap,
                     size_t o, Widen widen) {
  while (i < n) {
    if (s[i] < 0x80u) {
      const size_t room = Min(n - i, cap - o);
      if (room == 0) break;
      const size_t k = widen(s + i, room, d + o);
      i += k;
      o += k;
      continue;
    }
    if (!PutDecoded(s, n - i, i, d, cap, o)) break;
  }
  return o;
}

// ---------------------------------------------------------------------------
// UTF-16 -> UTF-8, one character at a time

// Bytes the character at s[0] encodes to; `avail` units are readable.
inline size_t EncodedLength(const Unit* s, size_t avail) {
  const uint32_t u = s[0];
  if (u < 0x80u) return 1;
  if (u < 0x800u) return 2;
  if (u < 0xD800u || u >= 0xDC00u) return 3;  // BMP, or a lone low surrogate
  return (avail >= 2 && IsLowSurrogate(s[1])) ? 4 : 3;
}

// Counts s[i..n) one character at a time.
inline uint64_t CountUtf8Tail(const Unit* s, size_t n, size_t i) {
  uint64_t total = 0;
  while (i < n) {
    const size_t len = EncodedLength(s + i, n - i);
    total += len;
    i += len == 4 ? 2 : 1;
  }
  return total;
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

// Encodes the character at s[i] (s[i] >= 0x80) into d[o] and advances both,
// when s[i] lies before `end` <= n and four bytes fit at d[o]: the fast path
// of the fills' rounds. False, with nothing written, when it is the high half
// of a pair whose low half lies at `end`, past the round.
inline bool EncodeInRound(const Unit* s, size_t n, size_t end, size_t& i, Byte* d,
                          size_t& o) {
  const uint32_t u = s[i];
  if (u < 0x800u) {
    Put2(d + o, u);
    o += 2;
  } else if (!IsSurrogate(u)) {
    Put3(d + o, u);
    o += 3;
  } else if (u < 0xDC00u && i + 1 < n && IsLowSurrogate(s[i + 1])) {
    if (i + 1 == end) return false;
    PutPair(d + o, u, s[i + 1]);
    o += 4;
    ++i;
  } else {
    Put3(d + o, kReplacement);  // lone surrogate
    o += 3;
  }
  ++i;
  return true;
}

// Writes the character at s[i] (s[i] >= 0x80) to d[o] if it fits in cap;
// false when it does not (nothing written).
inline bool PutEncoded(const Unit* s, size_t n, size_t& i, Byte* d,
                       size_t cap, size_t& o) {
  const uint32_t u = s[i];
  const size_t len = EncodedLength(s + i, n - i);
  if (cap - o < len) return false;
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
  return true;
}

// The careful loop of every UTF-16 -> UTF-8 fill, as FillUtf16Tail;
// `narrow(s, avail, d)` copies the leading units below 0x80 as bytes.
template <class Narrow>
size_t FillUtf8Tail(const Unit* s, size_t n, size_t i, Byte* d, size_t cap,
                    size_t o, Narrow narrow) {
  while (i < n) {
    if (s[i] < 0x80u) {
      const size_t room = Min(n - i, cap - o);
      if (room == 0) break;
      const size_t k = narrow(s + i, room, d + o);
      i += k;
      o += k;
      continue;
    }
    if (!PutEncoded(s, n, i, d, cap, o)) break;
  }
  return o;
}

}  // namespace
}  // namespace qel_sys_unicode

#endif
