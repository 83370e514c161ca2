// Sample texts of the string benchmarks.
//
// qel_BenchText(kind, bytes) gives exactly `bytes` bytes of well-formed
// UTF-8: "ascii" is printable ASCII; "mixed" cycles through ASCII, accented
// Latin (2 bytes), CJK (3 bytes) and emoji (4 bytes, outside the BMP), the
// tail padded with ASCII so that no character is cut.
#ifndef QEL_BENCH_BENCH_TEXT_H
#define QEL_BENCH_BENCH_TEXT_H

#include <cstring>
#include <string>

inline std::string qel_BenchText(const std::string& kind, std::size_t bytes) {
  static const char* const kAscii[] = {"T", "h", "e", " ", "q", "u", "i", "c",
                                       "k", " ", "f", "o", "x", "1", "2", "."};
  static const char* const kMixed[] = {
      "a", "\xC3\xA9", "\xC3\xBC", " ", "\xE4\xB8\xAD", "\xE6\x96\x87", "b",
      "\xF0\x9F\x98\x80", "\xC3\xB1", "\xE3\x81\x82", "c",
      "\xF0\x9F\x9A\x80", " ", "\xC3\x9F", "\xE5\xAD\x97", "d"};
  const char* const* table = kind == "mixed" ? kMixed : kAscii;
  std::string text;
  text.reserve(bytes);
  for (std::size_t i = 0;; i = (i + 1) % 16) {
    const std::size_t len = std::strlen(table[i]);
    if (text.size() + len > bytes) break;
    text += table[i];
  }
  text.append(bytes - text.size(), 'z');
  return text;
}

#endif
