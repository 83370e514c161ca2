#include "editor_text_match.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "editor_text.h"

namespace {

// A byte that is not UTF-8 decodes to this plus the byte: it equals only
// itself.
const char32_t kRawByte = 0x110000;

// The length of the sequence that `lead` starts, by its value; 1 for a
// byte that starts none.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

char32_t Decode(const unsigned char* data, size_t size, size_t at, size_t& len) {
  const unsigned char lead = data[at];
  len = 1;
  if (lead < 0x80) return lead;
  const size_t need = SequenceLength(lead);
  if (need == 1 || at + need > size || qel_EditorTextPrefix(data + at, need, false) != need)
    return kRawByte + lead;
  len = need;
  char32_t cp = lead & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
  for (size_t i = 1; i < need; ++i) cp = (cp << 6) | (data[at + i] & 0x3F);
  return cp;
}

// Unicode's simple lower case, from the C library's UTF-8 locale (ASCII
// only where the system has none).
char32_t Fold(char32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 0x20 : cp;
  if (cp >= kRawByte) return cp;
  static const locale_t utf8 = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (made == locale_t(0)) made = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", locale_t(0));
    return made;
  }();
  if (utf8 == locale_t(0)) return cp;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), utf8));
}

// Word bytes as the styled text control counts them in UTF-8: letters,
// digits, "_" and every byte of a character beyond ASCII.
bool WordByte(unsigned char c) {
  return c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

qel_CEditorTextMatch::qel_CEditorTextMatch(const std::string& what, bool matchCase,
                                           bool wholeWord)
    : m_What(what), m_MatchCase(matchCase), m_WholeWord(wholeWord) {
  if (matchCase) return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(what.data());
  for (size_t at = 0, len = 0; at < what.size(); at += len)
    m_Folded.push_back(Fold(Decode(bytes, what.size(), at, len)));
}

bool qel_CEditorTextMatch::Bounded(const unsigned char* data, size_t size, size_t start,
                                   size_t end) const {
  if (!m_WholeWord) return true;
  // The bytes around a character beyond ASCII are word bytes like it.
  const bool startOk = start == 0 || !WordByte(data[start - 1]) || !WordByte(data[start]);
  const bool endOk = end == size || !WordByte(data[end]) || !WordByte(data[end - 1]);
  return startOk && endOk;
}

size_t qel_CEditorTextMatch::MatchAt(const unsigned char* data, size_t size, size_t at) const {
  const size_t none = size + 1;
  if (m_MatchCase) {
    if (at + m_What.size() > size || std::memcmp(data + at, m_What.data(), m_What.size()) != 0)
      return none;
    return at + m_What.size();
  }
  size_t pos = at;
  for (const char32_t want : m_Folded) {
    if (pos >= size) return none;
    size_t len = 0;
    if (Fold(Decode(data, size, pos, len)) != want) return none;
    pos += len;
  }
  return pos;
}

bool qel_CEditorTextMatch::Search(const unsigned char* data, size_t size, size_t from, size_t to,
                                  size_t& start, size_t& end) const {
  if (m_What.empty() || data == nullptr) return false;
  from = std::min(from, size);
  to = std::min(to, size);
  if (from <= to && m_MatchCase) {
    // The C library's search, then the word check.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t at = text.find(m_What, from); at != std::string_view::npos && at < to;
         at = text.find(m_What, at + 1)) {
      if (Bounded(data, size, at, at + m_What.size())) {
        start = at;
        end = at + m_What.size();
        return true;
      }
    }
    return false;
  }
  // A first letter in ASCII rules out most places at a glance (a letter
  // beyond ASCII may fold into ASCII, so only ASCII bytes are skipped).
  const char32_t first = m_MatchCase ? char32_t(0x110000) : m_Folded.front();
  const auto worth = [&](size_t at) {
    if (Continuation(data[at])) return false;
    return first >= 0x80 || data[at] >= 0x80 || Fold(data[at]) == first;
  };
  // Forwards, a match may end anywhere; backwards, at `from` at the latest.
  const bool down = from <= to;
  const size_t limit = down ? size : from;
  for (size_t step = 0, count = down ? to - from : from - to; step < count; ++step) {
    const size_t at = down ? from + step : from - 1 - step;
    if (!worth(at)) continue;
    const size_t stop = MatchAt(data, size, at);
    if (stop <= limit && Bounded(data, size, at, stop)) {
      start = at;
      end = stop;
      return true;
    }
  }
  return false;
}
