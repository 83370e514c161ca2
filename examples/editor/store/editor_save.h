// Writing one file of the project so that nothing is lost, also when
// another program changes the file while the editor saves it.
//
// A save is a compare-and-swap against the file as the editor last read or
// wrote it (`expect`):
// - a file with a single name: the bytes go to a new temporary file in the
//   same folder (editor_scratch.h), given the old file's owner, group,
//   mode, ACL and user extended attributes, and flushed to disk. Just before the
//   swap the file at the name is checked to be still the one expected; the
//   two are then exchanged in one step (renameat2 RENAME_EXCHANGE), and the
//   old file, now under the temporary name, is checked once more: if it
//   changed in between, the swap is undone and the save reports a conflict.
//   The old contents stay whole until the new ones are complete;
// - a file with several hard links, one whose owner, group, ACL or
//   attributes cannot be given to a new file (another user's file the user
//   may write), or one in a sticky folder that neither it nor the folder
//   belongs to the user of (it may be written, not replaced): written in
//   place, so that every name sees the
//   new contents, only after the same check, with a backup copy of the old
//   contents (flushed first; put back if the write fails). Afterwards the
//   name must still lead to the file and the file hold exactly the bytes
//   written, else a conflict is reported and the backup is kept;
// - a new file is moved in only if no entry of its name was made meanwhile.
// "Still the one expected": the same device, inode, size and times, and,
// when the file changed within a timestamp tick of being read, the same
// contents (a change within one tick leaves the times as they were). The
// second check compares the contents always: the exchange itself changes
// the change time.
//
// What is left: a program that keeps the file open and writes to it after
// the second check, or one that ignores the times and contents, can still
// have its write replaced; on a file system without RENAME_EXCHANGE the
// second check cannot undo the replacement.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_SAVE_H
#define QEL_EXAMPLES_EDITOR_EDITOR_SAVE_H

#include <sys/stat.h>

#include <cstddef>
#include <string>

// A file as the editor saw it at one moment.
struct qel_SEditorFileState {
  bool known = false;  // a file was seen
  unsigned long long dev = 0, ino = 0;
  long long size = 0, mtimeNs = 0, ctimeNs = 0;
  unsigned long long hash = 0;  // of its contents then
  // Last changed within a timestamp tick of being seen: a later change may
  // leave the times as they were, only the contents tell.
  bool recent = false;

  // The state of the file of status `st` holding `size` bytes at `data`,
  // seen now.
  static qel_SEditorFileState Of(const struct stat& st, const unsigned char* data,
                                 size_t size);
  // Whether the open file `fd` is still this one: same device, inode, size
  // and modification time (and change time when `withCtime`; a rename
  // changes it), and, when recent or `contents`, the same contents (read
  // through `fd`).
  bool Holds(int fd, bool withCtime, bool contents = false) const;
  // Holds(fd, true); when it holds and the file's last change lies more
  // than a tick before this check, any later change shows in the times, so
  // the contents are not read again by later checks.
  bool Check(int fd);
};

// The points between the steps of a save, for tests that act there.
enum class qel_EEditorSaveStep {
  kWritten,  // the new contents are on disk, nothing checked yet
  kChecked,  // the file was checked; the swap (or in-place write) is next
  kSwapped,  // swapped (or written in place); the second check is next
};
// Tests: `hook` (null: none) is called at each step with `data`.
void qel_EditorSetSaveHookForTests(void (*hook)(qel_EEditorSaveStep, void*), void* data);

struct qel_SEditorSave {
  // In: the folder (a handle from qel_CEditorPaths::OpenParent, borrowed)
  // and entry name, whether it is a regular file now and its status then.
  int dirFd = -1;
  std::string leaf;
  bool exists = false;
  struct stat old = {};
  // The file as last read or written (borrowed); null: as it is when the
  // save starts.
  const qel_SEditorFileState* expect = nullptr;
  // The bytes to write (borrowed).
  const unsigned char* data = nullptr;
  size_t size = 0;
  // Out: the file written, from the handle it was written through.
  qel_SEditorFileState written;
  // The file changed on disk during the save: nothing of it was replaced.
  bool conflict = false;
  std::string reason;  // why it failed
};

// Saves as above; false with `reason` (and `conflict`) on failure, the
// disk then holding what it held, or what another program wrote.
bool qel_EditorSaveFile(qel_SEditorSave& save);

#endif
