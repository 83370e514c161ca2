// Writing one file of the project so that nothing is lost.
//
// qel_EditorSaveFile writes `size` bytes at `data` as the entry `leaf` of
// the folder `dirFd` (a handle from qel_CEditorPaths::OpenParent):
// - a new file, or one with a single name: the bytes go to a temporary
//   file in the same folder, created exclusively and never through a link,
//   given the old file's mode, owner and group (owner and group where the
//   process may set them), flushed to disk, then renamed over the old one
//   (a new file is linked in, so an entry made meanwhile is not replaced):
//   the old contents stay whole until the new ones are complete;
// - a file with several hard links is written in place, so that every
//   name sees the new contents; a backup copy of the old contents, flushed
//   to disk first, is put back if the write fails, and removed once the new
//   contents are on disk.
// On failure nothing else is left changed and `reason` holds the system's
// error text.
//
// Temporary and backup files carry short names (".qeltmp<pid>.<n>",
// ".qelbak<pid>.<n>") that qel_EditorIsScratchName recognises, so a name of
// any allowed length can be saved and the tree never shows them.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_SAVE_H
#define QEL_EXAMPLES_EDITOR_EDITOR_SAVE_H

#include <sys/stat.h>

#include <cstddef>
#include <string>

// `exists`: whether `leaf` is a regular file now, `old` its status then.
bool qel_EditorSaveFile(int dirFd, const std::string& leaf, bool exists,
                        const struct stat& old, const unsigned char* data,
                        size_t size, std::string& reason);

// What a scratch name of a save is.
enum class qel_EEditorScratch {
  kNone,       // an ordinary name
  kLive,       // a save of a running process: hidden
  kDeadTemp,   // a temporary file of a process that is gone: removable
  kDeadBackup  // a backup of a process that is gone: the only full copy of
               // a file whose in-place write was cut short; shown
};
qel_EEditorScratch qel_EditorScratchOf(const std::string& name);

#endif
