// Sample texts of the string benchmarks.
//
// qel_BenchText(kind, bytes) gives well-formed UTF-8 of one kind:
// - "ascii": printable ASCII, exactly `bytes` bytes;
// - "mixed": a synthetic worst case cycling through ASCII, accented Latin
//   (2 bytes), CJK (3 bytes) and emoji (4 bytes, outside the BMP), exactly
//   `bytes` bytes, the tail padded with ASCII so that no character is cut;
// - "latin", "cyrillic", "cjk", "indic" (Devanagari), "chat" (ASCII with
//   emoji): a sentence of that script repeated and cut at the last character
//   boundary at or below `bytes` (so up to 3 bytes short).
// qel_BenchTextKinds lists them all.
#ifndef QEL_BENCH_BENCH_TEXT_H
#define QEL_BENCH_BENCH_TEXT_H

#include <cstring>
#include <string>

inline const char* const qel_BenchTextKinds[] = {"ascii", "mixed", "latin", "cyrillic",
                                                 "cjk", "indic", "chat"};

inline const char* qel_BenchSentence(const std::string& kind) {
  if (kind == "latin")
    return "Ce matin, No\xC3\xABl a pr\xC3\xA9par\xC3\xA9 un caf\xC3\xA9 tr\xC3\xA8s fort "
           "pour l'\xC3\xA9quipe; \xC3\xA0 Z\xC3\xBCrich il f\xC3\xA4hrt mit dem Fahrrad. ";
  if (kind == "cyrillic")
    return "\xD0\x92\xD1\x87\xD0\xB5\xD1\x80\xD0\xB0 \xD0\xBC\xD1\x8B \xD0\xB4\xD0\xBE\xD0"
           "\xBB\xD0\xB3\xD0\xBE \xD0\xB3\xD1\x83\xD0\xBB\xD1\x8F\xD0\xBB\xD0\xB8 \xD0\xBF"
           "\xD0\xBE \xD0\xBF\xD0\xB0\xD1\x80\xD0\xBA\xD1\x83, \xD0\xB0 \xD0\xBF\xD0\xBE"
           "\xD1\x82\xD0\xBE\xD0\xBC \xD0\xBF\xD0\xB8\xD0\xBB\xD0\xB8 \xD1\x87\xD0\xB0\xD0"
           "\xB9 \xD1\x81 \xD0\xB2\xD0\xB0\xD1\x80\xD0\xB5\xD0\xBD\xD1\x8C\xD0\xB5\xD0\xBC. ";
  if (kind == "cjk")
    return "\xE6\x88\x91\xE4\xBB\xAC\xE4\xBB\x8A\xE5\xA4\xA9\xE5\x9C\xA8\xE5\x9B\xBE\xE4"
           "\xB9\xA6\xE9\xA6\x86\xE9\x87\x8C\xE8\xAF\xBB\xE4\xB9\xA6\xEF\xBC\x8C\xE7\x84"
           "\xB6\xE5\x90\x8E\xE5\x8E\xBB\xE5\x85\xAC\xE5\x9B\xAD\xE6\x95\xA3\xE6\xAD\xA5"
           "\xE3\x80\x82\xE6\x98\x8E\xE6\x97\xA5\xE3\x81\xAE\xE5\xA4\xA9\xE6\xB0\x97\xE3"
           "\x81\xAF\xE6\x99\xB4\xE3\x82\x8C\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82";
  if (kind == "indic")
    return "\xE0\xA4\xB9\xE0\xA4\xAE \xE0\xA4\x86\xE0\xA4\x9C \xE0\xA4\xAA\xE0\xA5\x81\xE0"
           "\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA4\x95\xE0\xA4\xBE\xE0\xA4\xB2\xE0\xA4"
           "\xAF \xE0\xA4\xAE\xE0\xA5\x87\xE0\xA4\x82 \xE0\xA4\x95\xE0\xA4\xBF\xE0\xA4\xA4"
           "\xE0\xA4\xBE\xE0\xA4\xAC\xE0\xA5\x87\xE0\xA4\x82 \xE0\xA4\xAA\xE0\xA4\xA2\xE0"
           "\xA4\xBC\xE0\xA5\x87\xE0\xA4\x82\xE0\xA4\x97\xE0\xA5\x87\xE0\xA5\xA4 ";
  if (kind == "chat")
    return "ok see you at 8 \xF0\x9F\x98\x80 bring snacks \xF0\x9F\x8D\x95\xF0\x9F\x8E\x89 "
           "lol \xF0\x9F\x91\x8D ";
  return nullptr;
}

inline std::string qel_BenchText(const std::string& kind, std::size_t bytes) {
  if (const char* sentence = qel_BenchSentence(kind)) {
    std::string text;
    while (text.size() < bytes + 4) text += sentence;
    std::size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
    text.resize(cut);
    return text;
  }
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
