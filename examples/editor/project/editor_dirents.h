// Reading a folder's entries in large batches (getdents64): the few system
// calls a folder of thousands of entries needs, and each entry's type
// from the record itself where the file system gives one.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_DIRENTS_H
#define QEL_EXAMPLES_EDITOR_EDITOR_DIRENTS_H

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

// The kernel's getdents64 record.
struct qel_SEditorDirent64 {
  uint64_t ino;
  int64_t off;
  unsigned short reclen;
  unsigned char type;  // DT_DIR, DT_LNK ... or DT_UNKNOWN
  char name[1];
};

// Calls `each(name, type)` for every entry of the folder open at `fd`
// (O_RDONLY | O_DIRECTORY), "." and ".." left out, reading `buffer.size()`
// bytes at a time; false (errno set) when a read fails.
template <class Each>
bool qel_EditorReadDirents(int fd, std::vector<char>& buffer, Each each) {
  for (;;) {
    const long got = ::syscall(SYS_getdents64, fd, buffer.data(), buffer.size());
    if (got < 0) return false;
    if (got == 0) return true;
    for (long at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const qel_SEditorDirent64*>(buffer.data() + at);
      at += entry->reclen;
      const char* name = entry->name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      each(name, entry->type);
    }
  }
}

#endif
