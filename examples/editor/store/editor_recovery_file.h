// The files of the editor's recovery folders (editor_recovery_store.h):
// private folders, whole reads, atomic writes, and the bytes of a record.
//
// A record is the line "qelcore recovery 1", the line "path <n>" followed
// by the n bytes of the project path and a line end, the line "state
// <known> <dev> <ino> <size> <mtime ns> <ctime ns> <hash> <recent>" (the
// state of the file when the text was read), the line "text <n>", then the
// n bytes of the text up to the end: any bytes survive, and a record cut
// short or changed in its lengths is no record.
//
// Every handle is borrowed and stays open; names are entries of the folder
// of `dirFd` and no link is followed.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_RECOVERY_FILE_H
#define QEL_EXAMPLES_EDITOR_EDITOR_RECOVERY_FILE_H

#include <sys/stat.h>

#include <string>
#include <vector>

#include "store/editor_save.h"

// One recovered document.
struct qel_SEditorRecovered {
  std::string path;  // its project path (normal form)
  std::string text;  // the unsaved bytes
  qel_SEditorFileState state;  // of its file when the text was read
  long long writtenNs = 0;  // when its record was written
};

// The folder `name`, created with mode 0700 when `create`; it must be a
// real folder of this user, and is made private (0700) when it is open to
// others. A new handle (the caller closes it), or -1 with the reason in
// `error`.
int qel_EditorRecoveryOpenPrivate(int dirFd, const char* name, bool create,
                                  std::string& error);
// The whole regular file `name` and its status; false when it cannot be
// read.
bool qel_EditorRecoveryReadAll(int dirFd, const std::string& name, std::string& bytes,
                               struct stat& st);
// Makes `bytes` the file `name` atomically, mode 0600: a temporary file
// written and flushed to disk, renamed over the old one, the folder
// flushed. False with the reason in `error`; the old file then stays and
// no temporary file is left. `what` names the file in the reason ("a
// recovery record").
bool qel_EditorRecoveryWriteAtomic(int dirFd, const std::string& name,
                                   const std::string& bytes, std::string& error,
                                   const char* what = "a recovery record");
// The bytes of the record of `text` at `path`, read with state `state`.
std::string qel_EditorRecoveryEncode(const std::string& path, const std::string& text,
                                     const qel_SEditorFileState& state);
// The document of the record `bytes`; false (`out` unspecified) when the
// bytes are no whole record.
bool qel_EditorRecoveryDecode(const std::string& bytes, qel_SEditorRecovered& out);
// Removes the folder `name` with the files in it (it holds no folders).
void qel_EditorRecoveryRemoveFolder(int dirFd, const std::string& name);
// The names in the folder of `dirFd` that do not start with '.', sorted.
std::vector<std::string> qel_EditorRecoveryNames(int dirFd);

#endif
