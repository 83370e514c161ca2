// qel_CEditorFileOps: the tree's file operations on the project's files
// (rename, move, new file or folder, duplicate, move to the trash and back),
// each through the project's confinement (qel_CEditorPaths): every folder
// is opened beneath the project's handle, so no operation reaches outside
// the project, also through a link.
//
// Paths are project paths ('/'-separated, relative to the project folder);
// the project folder itself is never renamed, moved, duplicated or
// trashed. An operation either happens in one step or not at all: a
// refusal answers false with the reason (the system's text where the
// system refused) and changes nothing. A name is refused when it is empty,
// "." or "..", holds '/' or a zero byte, or is longer than the file
// system allows. No operation replaces an entry (RENAME_NOREPLACE,
// O_EXCL), and none removes one of the user's: a trashed entry is renamed
// into the trash (editor_trash.h); only RemoveMade deletes, and only an
// entry the editor made that is still as it was made.
//
// Threading: the GUI thread (or any one thread at a time).
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_FILEOPS_H
#define QEL_EXAMPLES_EDITOR_EDITOR_FILEOPS_H

#include <sys/types.h>

#include <string>

#include "project/editor_copy.h"
#include "project/editor_paths.h"
#include "project/editor_trash.h"

// Which entry a path named when it was last seen.
struct qel_SEditorEntryId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool folder = false;
  long long size = 0;  // a file's size in bytes
  bool operator==(const qel_SEditorEntryId& other) const {
    return dev == other.dev && ino == other.ino;
  }
};

class qel_CEditorFileOps {
 public:
  // `paths` is borrowed and outlives this object.
  explicit qel_CEditorFileOps(const qel_CEditorPaths& paths) : m_Paths(paths) {}

  // Whether `name` may name a new entry; false with the reason.
  static bool CheckName(const std::string& name, std::string& reason);
  // The folder part and the name of a normal project path.
  static std::string FolderOf(const std::string& path);
  static std::string NameOf(const std::string& path);
  static std::string Join(const std::string& folder, const std::string& name);

  // Renames the entry at `path` to `name` in its folder; `to` is its new
  // project path.
  bool Rename(const std::string& path, const std::string& name, std::string& to,
              std::string& reason) const;
  // Moves the entry at `path` into the folder `folder`, keeping its name;
  // refused out of the project, into the entry itself or below it, onto a
  // taken name, and when it is in that folder already.
  bool MoveInto(const std::string& path, const std::string& folder, std::string& to,
                std::string& reason) const;
  // Moves the entry at `from` to the path `to` (any folder inside).
  bool Move(const std::string& from, const std::string& to, std::string& reason) const;
  // Makes an empty file (mode 0666 less the umask) or folder `name` in the
  // folder `folder`; `made` is its project path.
  bool NewFile(const std::string& folder, const std::string& name, std::string& made,
               std::string& reason) const;
  bool NewFolder(const std::string& folder, const std::string& name, std::string& made,
                 std::string& reason) const;
  // Copies the entry at `path` beside it as "name copy.ext", "name copy
  // 2.ext" ... (a folder with everything in it; links are copied as
  // links, never followed); `made` is the copy's project path. A copy that
  // fails half way, or that `progress` stops, is removed again (only what
  // this call made).
  bool Duplicate(const std::string& path, std::string& made, std::string& reason,
                 const qel_FEditorCopyProgress& progress = qel_FEditorCopyProgress()) const;
  // Moves the entry at `path` to the desktop trash (qel_CEditorTrash).
  bool Trash(const std::string& path, qel_SEditorTrashed& trashed, std::string& reason) const;
  // Brings `trashed` back as the entry at `path`, never replacing one.
  bool Restore(const qel_SEditorTrashed& trashed, const std::string& path,
               std::string& reason) const;
  // Removes the entry at `path` when it is still `made`: the same entry,
  // an empty file or an empty folder. Refused otherwise.
  bool RemoveMade(const std::string& path, const qel_SEditorEntryId& made,
                  std::string& reason) const;
  // Which entry `path` names now (a link itself); false when none.
  bool Identify(const std::string& path, qel_SEditorEntryId& id) const;

 private:
  // NewFile (`isFolder` false) and NewFolder.
  bool Make(const std::string& folder, const std::string& name, bool isFolder, std::string& made,
            std::string& reason) const;
  // A handle (O_PATH) of the folder holding the normal path `normal`, and
  // its name; -1 with `reason`.
  int OpenFolderOf(const std::string& normal, std::string& name, std::string& reason) const;
  // A handle (O_PATH) of the folder at `folder`; -1 with `reason`.
  int OpenFolder(const std::string& folder, std::string& reason) const;
  // Normalises `path` into `normal`; false with `reason` when it leaves the
  // project or (unless `root`) names the project folder.
  static bool Normal(const std::string& path, std::string& normal, std::string& reason,
                     bool root = false);

  const qel_CEditorPaths& m_Paths;
};

#endif
