// Shared checks of the fuzz targets for the character conversion.
//
// Every conversion goes through the count/fill protocol, and every property
// of the contract that can be checked without a reference is checked on each
// call: the fill with exactly `count` returns `count`; a fill with less room
// writes a whole-character prefix of the full output into a buffer of exactly
// that size (so AddressSanitizer sees any write past it); outputs are
// well-formed. A violation aborts, which libFuzzer reports as a finding.
//
// Each target runs the converter's path named by QEL_SYS_UNICODE_TEST_PATH
// ("scalar", "sse2", "avx2", "avx512"; unset: the one the dispatch chooses)
// and exits with status 77 when this machine cannot run it.
#ifndef QEL_FUZZ_FUZZ_SUPPORT_H
#define QEL_FUZZ_FUZZ_SUPPORT_H

#include "sys/sys_unicode.h"
#include "sys/unicode/sys_unicode_dispatch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#define QEL_FUZZ_CHECK(cond)                                                \
  do {                                                                      \
    if (!(cond)) {                                                          \
      std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__,  \
                   __LINE__);                                               \
      std::abort();                                                         \
    }                                                                       \
  } while (0)

namespace qel_fuzz {

using Units = std::vector<unsigned short>;

inline int Size(std::size_t n) { return static_cast<int>(n); }

// A capacity in [0, count] derived from the input, to vary short fills.
inline int SomeCap(const void* data, std::size_t bytes, int count) {
  std::uint32_t h = 2166136261u;
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 16777619u;
  return static_cast<int>(h % (static_cast<std::uint32_t>(count) + 1u));
}

// Strict UTF-8 validation, independent of the converter.
inline bool IsValidUtf8(const std::string& s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  auto at = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  while (i < n) {
    const unsigned b = at(i);
    std::size_t len = 0;
    unsigned lo = 0x80;
    unsigned hi = 0xBF;
    if (b < 0x80) {
      len = 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (n - i < len) return false;
    if (len > 1 && (at(i + 1) < lo || at(i + 1) > hi)) return false;
    for (std::size_t k = 2; k < len; ++k) {
      if ((at(i + k) & 0xC0) != 0x80) return false;
    }
    i += len;
  }
  return true;
}

// No lone surrogates.
inline bool IsValidUtf16(const Units& u) {
  for (std::size_t i = 0; i < u.size(); ++i) {
    const unsigned c = u[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= u.size() || (u[i + 1] & 0xFC00) != 0xDC00) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

// A fill into exactly `cap` units: a whole-character prefix of `full`, at
// most one unit short of `cap`.
inline void CheckShortFill16(const char* src, int n, const Units& full, int cap) {
  // new[] of exactly cap units: never null, even for cap 0, so this is a
  // fill and not a count call.
  std::unique_ptr<unsigned short[]> buf(new unsigned short[static_cast<std::size_t>(cap)]);
  const int r = qel_SysUnicodeArray16uOfChar(cap, buf.get(), n, src);
  QEL_FUZZ_CHECK(r >= 0 && r <= cap && r >= cap - 1);
  QEL_FUZZ_CHECK(std::memcmp(buf.get(), full.data(), static_cast<std::size_t>(r) * 2) == 0);
  // Not between the halves of a pair.
  QEL_FUZZ_CHECK(r == 0 || r == Size(full.size()) ||
                 (full[static_cast<std::size_t>(r - 1)] & 0xFC00) != 0xD800);
}

// UTF-8 -> UTF-16 with every protocol check; returns the output.
inline Units To16(const char* src, int n) {
  const int count = qel_SysUnicodeArray16uOfChar(0, nullptr, n, src);
  // Each byte yields at most one unit; each unit takes at most three bytes.
  QEL_FUZZ_CHECK(count >= 0 && count <= n && 3 * static_cast<long long>(count) >= n);
  Units full(static_cast<std::size_t>(count));
  if (count > 0) {
    QEL_FUZZ_CHECK(qel_SysUnicodeArray16uOfChar(count, full.data(), n, src) == count);
    CheckShortFill16(src, n, full, count - 1);
    CheckShortFill16(src, n, full, SomeCap(src, static_cast<std::size_t>(n), count));
  }
  QEL_FUZZ_CHECK(IsValidUtf16(full));
  return full;
}

inline void CheckShortFill8(const unsigned short* src, int n, const std::string& full,
                            int cap) {
  std::unique_ptr<char[]> buf(new char[static_cast<std::size_t>(cap)]);
  const int r = qel_SysUnicodeArrayCharOf16u(cap, buf.get(), n, src);
  QEL_FUZZ_CHECK(r >= 0 && r <= cap && r >= cap - 3);
  QEL_FUZZ_CHECK(std::memcmp(buf.get(), full.data(), static_cast<std::size_t>(r)) == 0);
  // Ends before a lead byte (or at the end).
  QEL_FUZZ_CHECK(r == Size(full.size()) ||
                 (static_cast<unsigned char>(full[static_cast<std::size_t>(r)]) & 0xC0) != 0x80);
}

// UTF-16 -> UTF-8 with every protocol check; returns the output.
inline std::string To8(const unsigned short* src, int n) {
  const int count = qel_SysUnicodeArrayCharOf16u(0, nullptr, n, src);
  // Each unit yields one to three bytes (a pair: four for two).
  QEL_FUZZ_CHECK(count >= n && count <= 3 * static_cast<long long>(n));
  std::string full(static_cast<std::size_t>(count), '\0');
  if (count > 0) {
    QEL_FUZZ_CHECK(qel_SysUnicodeArrayCharOf16u(count, &full[0], n, src) == count);
    CheckShortFill8(src, n, full, count - 1);
    CheckShortFill8(src, n, full, SomeCap(src, static_cast<std::size_t>(n) * 2, count));
  }
  QEL_FUZZ_CHECK(IsValidUtf8(full));
  return full;
}

inline Units To16(const std::string& s) { return To16(s.data(), Size(s.size())); }
inline std::string To8(const Units& u) { return To8(u.data(), Size(u.size())); }

// The input bytes as UTF-16LE units, in a buffer of exactly their size.
inline Units UnitsOf(const std::uint8_t* data, std::size_t size) {
  Units u(size / 2);
  for (std::size_t i = 0; i < u.size(); ++i) {
    u[i] = static_cast<unsigned short>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  return u;
}

}  // namespace qel_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = std::getenv("QEL_SYS_UNICODE_TEST_PATH");
  if (name == nullptr) return 0;
  for (qel_ESysUnicodePath path :
       {qel_ESysUnicodePath::Scalar, qel_ESysUnicodePath::Sse2,
        qel_ESysUnicodePath::Avx2, qel_ESysUnicodePath::Avx512}) {
    if (std::strcmp(name, qel_SysUnicodePathName(path)) != 0) continue;
    if (qel_SysUnicodeUsePath(path)) return 0;
    std::fprintf(stderr, "path %s not available on this machine\n", name);
    std::exit(77);
  }
  std::fprintf(stderr, "unknown path %s\n", name);
  std::exit(2);
}

#endif
