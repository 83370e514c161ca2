/*
 * A recursive-descent parser that turns JSON text straight into labelled outline entries, without
 * keeping the values themselves. JsonParse makes one Parser, and Run drives Value, which calls
 * Object and Array, which call Value again for what they hold. All of them share one cursor, m_At,
 * and one result, m_Out. A method that fails records the message at the cursor and returns false,
 * and its callers pass that false up at once, so the cursor must stand on the offending byte when
 * Fail is called.
 */
#include "json_doc.h"

#include <cstdint>

namespace {

constexpr std::size_t kMaxShown = 60;  // bytes of a string shown in a label

class Parser {
 public:
  Parser(const char* data, std::size_t size, JsonOutline& out)
      : m_Data(data), m_Size(size), m_Out(out) {}

  // Text after a complete value is an error, but the outline is already whole by then: "{} []"
  // keeps the root "{0}" beside its error.
  void Run() {
    Space();
    if (!Value(m_Out.root, 0)) return;
    Space();
    if (m_At < m_Size) Fail("text after the document");
  }

 private:
  bool Fail(const std::string& what) {
    if (!m_Out.error.empty()) return false;
    int line = 1;
    int col = 1;
    // The position is counted from the start only when an error occurs, so the parse itself keeps
    // no line numbers.
    for (std::size_t i = 0; i < m_At && i < m_Size; ++i) {
      if (m_Data[i] == '\n') {
        ++line;
        col = 1;
      } else if ((static_cast<unsigned char>(m_Data[i]) & 0xC0) != 0x80) {
        ++col;  // columns count characters, not bytes
      }
    }
    m_Out.error = "line " + std::to_string(line) + ", column " +
                  std::to_string(col) + ": " + what;
    return false;
  }
  bool More() const { return m_At < m_Size; }
  // At the end this gives '\0', which no grammar test accepts, so callers can compare without a
  // bounds check and fall into their own error.
  char Peek() const { return More() ? m_Data[m_At] : '\0'; }
  void Space() {
    while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' ||
                      Peek() == '\r'))
      ++m_At;
  }
  bool Literal(const char* word) {
    // The cursor stops on the first byte that differs: "[tru]" is reported at column 5, the
    // bracket, not at the 't'.
    for (const char* c = word; *c != '\0'; ++c, ++m_At)
      if (Peek() != *c) return Fail(std::string("expected '") + word + "'");
    return true;
  }

  // Appends to entry.label, which already holds "<key>: " or "[i]: " from the caller. `depth` is
  // the number of containers around the value, 0 for the root.
  bool Value(JsonEntry& entry, int depth) {
    if (!More()) return Fail("expected a value");
    const char c = Peek();
    if (c == '{' || c == '[') {
      // Checked before descending, because each level of nesting is a level of recursion on the
      // stack. The 256th bracket is accepted and the 257th fails.
      if (depth + 1 > kJsonMaxDepth)
        return Fail("nested deeper than " + std::to_string(kJsonMaxDepth));
      if (depth + 1 > m_Out.depth) m_Out.depth = depth + 1;
      return c == '{' ? Object(entry, depth + 1) : Array(entry, depth + 1);
    }
    std::string text;
    if (c == '"') {
      if (!String(text)) return false;
      if (text.size() > kMaxShown) {
        std::size_t cut = kMaxShown;  // not inside a UTF-8 sequence
        // text[cut] is the first byte dropped. If a two-byte character fills bytes 59 and 60, byte
        // 60 is a continuation byte, so the cut moves to 59 and the whole character goes.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
          --cut;
        text = text.substr(0, cut) + "...";
      }
      entry.label += "\"" + text + "\"";
      return true;
    }
    const std::size_t start = m_At;
    if (c == 't' || c == 'f' || c == 'n') {
      if (!Literal(c == 't' ? "true" : c == 'f' ? "false" : "null")) return false;
    } else if (!Number()) {
      return false;
    }
    // The source text is copied rather than converted, so "-0.5e+3" is shown as written and a huge
    // number cannot overflow.
    entry.label.append(m_Data + start, m_At - start);
    return true;
  }

  bool Number() {
    const auto digits = [this] {
      const std::size_t from = m_At;
      while (Peek() >= '0' && Peek() <= '9') ++m_At;
      return m_At > from;
    };
    if (Peek() == '-') ++m_At;
    // A leading 0 is taken alone. In "01" the '1' is left over and reaches the last check below,
    // which can only fire in this case because digits() takes every digit it finds.
    if (Peek() == '0') {
      ++m_At;
    } else if (!digits()) {
      return Fail("expected a value");
    }
    if (Peek() == '.') {
      ++m_At;
      if (!digits()) return Fail("expected digits after '.'");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++m_At;
      if (Peek() == '+' || Peek() == '-') ++m_At;
      if (!digits()) return Fail("expected digits in the exponent");
    }
    if (Peek() >= '0' && Peek() <= '9') return Fail("a number may not start with 0");
    return true;
  }

  // Writes one code point as one to four bytes: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
  // Surrogates must be combined or rejected before the call.
  static void Utf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool Hex4(std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i, ++m_At) {
      const char h = Peek();
      const int digit = h >= '0' && h <= '9'   ? h - '0'
                        : h >= 'a' && h <= 'f' ? h - 'a' + 10
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                               : -1;
      if (digit < 0) return Fail("expected four hex digits after \\u");
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
  }

  // A string value or key, without its quotes, escapes resolved.
  bool String(std::string& out) {
    ++m_At;  // the opening quote
    while (true) {
      if (!More()) return Fail("unterminated string");
      const char c = m_Data[m_At];
      if (c == '"') {
        ++m_At;
        return true;
      }
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
      // and be taken for control characters.
      if (static_cast<unsigned char>(c) < 0x20)
        return Fail("control character in a string");
      ++m_At;
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the last byte reads '\0' here and ends in the default case.
      const char e = Peek();
      ++m_At;
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t cp;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00) {  // a pair's high half
            std::uint32_t low;
            // The second byte is indexed directly, not through Peek, so it needs its own bounds
            // check.
            if (Peek() != '\\' || m_At + 1 >= m_Size || m_Data[m_At + 1] != 'u')
              return Fail("unpaired surrogate");
            m_At += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("unpaired surrogate");
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return Fail("unpaired surrogate");
          }
          Utf8(cp, out);
          break;
        }
        default:
          // Steps back so that the reported column is that of the letter after the backslash.
          --m_At;
          return Fail("unknown escape");
      }
    }
  }

  bool Object(JsonEntry& entry, int depth) {
    ++m_At;
    Space();
    std::size_t cnt = 0;
    if (Peek() == '}') {
      ++m_At;
    } else {
      while (true) {
        if (Peek() != '"') return Fail("expected a key in quotes");
        JsonEntry member;
        if (!String(member.label)) return false;
        // Counted as soon as the key is read; a repeated key counts again and gets its own entry.
        ++m_Out.keys;
        Space();
        if (Peek() != ':') return Fail("expected ':' after the key");
        ++m_At;
        Space();
        member.label += ": ";
        const bool ok = Value(member, depth);
        // Added before the result is tested, so a value that fails halfway still leaves its key
        // and the children read so far in the outline.
        entry.children.push_back(std::move(member));
        ++cnt;
        if (!ok) return false;
        Space();
        if (Peek() == '}') {
          ++m_At;
          break;
        }
        if (Peek() != ',') return Fail("expected ',' or '}'");
        ++m_At;
        // The loop now demands another key, so a comma before '}' is an error.
        Space();
      }
    }
    // Reached only when the object is closed; a broken one keeps the bare label "<key>: " without
    // a count.
    entry.label += "{" + std::to_string(cnt) + "}";
    return true;
  }

  bool Array(JsonEntry& entry, int depth) {
    ++m_At;
    Space();
    std::size_t cnt = 0;
    if (Peek() == ']') {
      ++m_At;
    } else {
      while (true) {
        JsonEntry item;
        item.label = "[" + std::to_string(cnt) + "]: ";
        // After a comma, a ']' lands in Value and fails there with "expected a value", which rules
        // out a trailing comma.
        const bool ok = Value(item, depth);
        entry.children.push_back(std::move(item));
        ++cnt;
        if (!ok) return false;
        Space();
        if (Peek() == ']') {
          ++m_At;
          break;
        }
        if (Peek() != ',') return Fail("expected ',' or ']'");
        ++m_At;
        Space();
      }
    }
    entry.label += "[" + std::to_string(cnt) + "]";
    return true;
  }

  // Borrowed for the length of the parse and not expected to end in a NUL; m_Size is the only
  // limit.
  const char* m_Data;
  std::size_t m_Size;
  std::size_t m_At = 0;
  JsonOutline& m_Out;
};

}  // namespace

JsonOutline JsonParse(const char* data, std::size_t size) {
  JsonOutline out;
  if (data == nullptr) size = 0;
  Parser(data, size, out).Run();
  return out;
}
