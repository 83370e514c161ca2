// Small helpers of the project's file operations: a handle that closes
// itself, and a rename that never replaces an entry.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_FD_H
#define QEL_EXAMPLES_EDITOR_EDITOR_FD_H

#include <unistd.h>

// Owns one file descriptor (-1: none) and closes it.
class qel_CEditorFd {
 public:
  explicit qel_CEditorFd(int fd = -1) : m_Fd(fd) {}
  ~qel_CEditorFd() { reset(-1); }
  qel_CEditorFd(const qel_CEditorFd&) = delete;
  qel_CEditorFd& operator=(const qel_CEditorFd&) = delete;
  int get() const { return m_Fd; }
  void reset(int fd) {
    if (m_Fd >= 0) ::close(m_Fd);
    m_Fd = fd;
  }

 private:
  int m_Fd;
};

// Renames `from` of the folder `fromDir` to `to` of `toDir` unless an
// entry of that name exists (EEXIST then); on a file system without
// RENAME_NOREPLACE the name is checked just before. False with errno set.
bool qel_EditorRenameNoReplace(int fromDir, const char* from, int toDir, const char* to);

#endif
