// Engine text: qel_CUtilStr (a value) and qel_CUtilStrBuf (a growing buffer).
//
// Both hold 8-bit text (UTF-8 by convention) that GetChars() gives back
// zero-terminated. Construction from a `const char*` copies the bytes up to
// the first zero byte; a null pointer is the empty text. Both are plain values:
// copies are independent. Not thread-safe for concurrent writes; concurrent
// reads of one object are fine.
#ifndef QEL_UTIL_BASE_UTIL_STR_H
#define QEL_UTIL_BASE_UTIL_STR_H

#include <string>

#include "util/base/util_api.h"

class QEL_UTIL_API qel_CUtilStr {
 public:
  qel_CUtilStr();
  // Copies `chars` up to its first zero byte; null is the empty text.
  qel_CUtilStr(const char* chars);  // NOLINT: engine text converts implicitly
  // An independent copy of `other`'s text.
  qel_CUtilStr(const qel_CUtilStr& other);
  ~qel_CUtilStr();

  // Takes a copy of `other`'s text; self-assignment keeps it.
  qel_CUtilStr& operator=(const qel_CUtilStr& other);
  // Null empties the string.
  qel_CUtilStr& operator=(const char* chars);

  // The text, zero-terminated; valid until the string is changed or
  // destroyed. Never null.
  const char* GetChars() const;
  // Bytes before the terminator.
  int GetLen() const;

  // Whether both hold the same bytes.
  bool operator==(const qel_CUtilStr& other) const;
  // Whether the bytes differ.
  bool operator!=(const qel_CUtilStr& other) const { return !(*this == other); }
  // Byte-wise order, for sorted containers.
  bool operator<(const qel_CUtilStr& other) const;

 private:
  std::string m_Text;
};

class QEL_UTIL_API qel_CUtilStrBuf {
 public:
  qel_CUtilStrBuf();
  // Starts with `chars` up to its first zero byte; null starts empty.
  explicit qel_CUtilStrBuf(const char* chars);

  // Appends the bytes of `chars` up to its first zero byte; null appends
  // nothing.
  void Append(const char* chars);
  // The text so far, zero-terminated; valid until the next change. Never null.
  const char* GetChars() const;
  // Bytes so far, before the terminator.
  int GetLen() const;

 private:
  std::string m_Text;
};

#endif
