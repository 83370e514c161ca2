// Copies of project entries, made beside them: the tree's Duplicate.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_COPY_H
#define QEL_EXAMPLES_EDITOR_EDITOR_COPY_H

#include <cstdint>
#include <functional>
#include <string>

// The name of the `n`th copy of `name` (n >= 1): "name copy.ext", then
// "name copy 2.ext" ...; a folder's name (`folder`) keeps no extension
// apart. Cut so that it fits NAME_MAX, never inside a UTF-8 sequence.
std::string qel_EditorCopyName(const std::string& name, bool folder, int n);

// Told how far a copy has come: the entries made and the bytes copied so
// far. Answers false to stop the copy. Called on the copying thread before
// each entry, after each block of a file's bytes, and once with the whole
// count when the copy is made (that answer is not heard).
using qel_FEditorCopyProgress = std::function<bool(uint64_t entries, uint64_t bytes)>;

// Copies the entry `name` of the folder open as `dirFd` (a real handle,
// not O_PATH) beside it under the first free copy name, `copy`: a file
// with its bytes and mode, a folder with everything in it, a link as a
// link (never followed). An entry of another type (a pipe, a device) is
// refused. A copy that fails half way, or that `progress` stops ("stopped"),
// is removed again, only what this call made; false with `reason`.
bool qel_EditorCopyEntry(int dirFd, const std::string& name, std::string& copy,
                         std::string& reason,
                         const qel_FEditorCopyProgress& progress = qel_FEditorCopyProgress());

#endif
