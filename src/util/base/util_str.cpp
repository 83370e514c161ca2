/*
 * Wraps std::string for both text classes, turning null pointers into empty text and lengths into
 * int. LenOf serves both, so they report length alike.
 */
#include "util/base/util_str.h"

#include <climits>

namespace {
int LenOf(const std::string& text) {
  // Lengths above INT_MAX are reported as INT_MAX, because the plain cast could give a negative
  // number.
  return text.size() > static_cast<std::size_t>(INT_MAX)
             ? INT_MAX
             : static_cast<int>(text.size());
}
}  // namespace

qel_CUtilStr::qel_CUtilStr() = default;
// Building a std::string from a null pointer is undefined, hence the replacement by an empty
// literal.
qel_CUtilStr::qel_CUtilStr(const char* chars)
    : m_Text(chars != nullptr ? chars : "") {}
qel_CUtilStr::qel_CUtilStr(const qel_CUtilStr& other) = default;
qel_CUtilStr::~qel_CUtilStr() = default;

qel_CUtilStr& qel_CUtilStr::operator=(const qel_CUtilStr& other) = default;

qel_CUtilStr& qel_CUtilStr::operator=(const char* chars) {
  if (chars == nullptr)
    m_Text.clear();
  else
    m_Text.assign(chars);  // handles chars pointing into m_Text itself
  return *this;
}

const char* qel_CUtilStr::GetChars() const { return m_Text.c_str(); }
int qel_CUtilStr::GetLen() const { return LenOf(m_Text); }

bool qel_CUtilStr::operator==(const qel_CUtilStr& other) const {
  return m_Text == other.m_Text;
}
// Bytes compare as unsigned values and a prefix sorts first: "ab" comes before "abc", and UTF-8
// bytes from 0x80 up come after ASCII.
bool qel_CUtilStr::operator<(const qel_CUtilStr& other) const {
  return m_Text < other.m_Text;
}

qel_CUtilStrBuf::qel_CUtilStrBuf() = default;
qel_CUtilStrBuf::qel_CUtilStrBuf(const char* chars)
    : m_Text(chars != nullptr ? chars : "") {}

void qel_CUtilStrBuf::Append(const char* chars) {
  if (chars != nullptr) m_Text.append(chars);
}
const char* qel_CUtilStrBuf::GetChars() const { return m_Text.c_str(); }
int qel_CUtilStrBuf::GetLen() const { return LenOf(m_Text); }
