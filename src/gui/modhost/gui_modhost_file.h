// Reading a module file for the host (internal to the host library): the
// checks made before a byte of it is read, and the private copy it is
// loaded from.
//
// A module runs with the editor's rights, so a file that another user
// could have replaced is never loaded: the file must be a regular file
// that belongs to this user or to root and that no one else may write, in
// a folder that belongs to this user or to root and that no one else may
// write to (unless its sticky bit keeps them from replacing what is not
// theirs). For a link, the folder of the link and the folder of the file
// it leads to are both checked. A file above kMaxModuleBytes is refused
// before it is read.
#ifndef QEL_GUI_MODHOST_GUI_MODHOST_FILE_H
#define QEL_GUI_MODHOST_GUI_MODHOST_FILE_H

#include <string>

// The largest module file read, in bytes (a module with full debug
// information is far below it).
const long long kQelGuiModHostMaxModuleBytes = 512LL << 20;

// Reads the module file `file` into `bytes` after the checks above. When
// `file` is a link, `leadsTo` is the real path of what it leads to (else
// empty). False, with a one-line `reason`, when the file is refused or
// cannot be read.
bool qel_GuiModHostReadModule(const std::string& file, std::string& bytes,
                              std::string& leadsTo, std::string& reason);

// A private, in-memory copy of `bytes` (memfd_create), named after `name`
// for the loader's messages: its descriptor (close-on-exec), loaded through
// /proc/self/fd/<fd>, so that no folder of the file system (TMPDIR or
// another) is needed. -1 with `reason` on failure.
int qel_GuiModHostMemCopy(const std::string& bytes, const std::string& name,
                          std::string& reason);

#endif
