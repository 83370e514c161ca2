// The outline of a JSON document: its values as a tree of labelled
// entries, which is what the json kind's views show.
//
// JsonOutline parses UTF-8 text by the JSON grammar (RFC 8259) without
// building more than the outline: every member and array item becomes one
// entry "<key>: <summary>", where the summary of an object is "{n}", of an
// array "[n]", of a string the string in quotes (long ones cut), and of any
// other value its text. Bad input is answered, never trusted: the parse
// stops at the first error with its line and column, nesting deeper than
// kJsonMaxDepth is an error, and nothing is read beyond `size`.
#ifndef JSON_DOC_H
#define JSON_DOC_H

#include <cstddef>
#include <string>
#include <vector>

constexpr int kJsonMaxDepth = 256;

struct JsonEntry {
  std::string label;                // "<key>: <summary>", "[3]: true"
  std::vector<JsonEntry> children;  // members or items, in document order
};

struct JsonOutline {
  JsonEntry root;     // label: the summary of the whole document
  std::string error;  // empty when the document is valid
  int keys = 0;       // object members, at every depth
  int depth = 0;      // deepest nesting of objects and arrays (0: a scalar)
};

// Parses `size` bytes at `data`; the outline holds what was read up to an
// error, and the error's "line L, column C: <what>".
JsonOutline JsonParse(const char* data, std::size_t size);

#endif
