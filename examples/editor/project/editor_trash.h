// qel_CEditorTrash: moves entries to the desktop trash and back, as other
// desktop programs read it.
//
// The home trash is `$XDG_DATA_HOME/Trash` (`~/.local/share/Trash` when
// XDG_DATA_HOME is unset, empty or not absolute), made on first use with
// mode 0700. An entry is trashed as `files/<name>` with its record
// `info/<name>.trashinfo`:
//   [Trash Info]
//   Path=<the original path, URL-escaped>
//   DeletionDate=<local time, YYYY-MM-DDThh:mm:ss>
// The record is made first (O_CREAT | O_EXCL, so two programs never take
// one name), written and flushed, and only then is the entry renamed into
// `files/` (never replacing an entry there); a name already taken in
// either folder makes the next one ("name.2.ext", "name.3.ext" ...), cut
// short so that its record's name fits the file system's limit.
//
// An entry on another file system than the home trash goes to the trash
// of that file system's top folder: `$topdir/.Trash/$uid` when `.Trash` is
// a real folder (no link) with the sticky bit, else `$topdir/.Trash-$uid`
// (made with mode 0700 when missing); a trash folder that is a link, is
// another user's, or lies on another file system is refused. There `Path=`
// is relative to the top folder. When no trash can take the entry the move
// is refused with the reason, and nothing changed.
//
// Nothing here ever removes a file of the user's: the entry is renamed
// (one step, on one file system), and a restore renames it back, then
// removes the record it made.
//
// Threading: any thread; the calls share no state.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_TRASH_H
#define QEL_EXAMPLES_EDITOR_EDITOR_TRASH_H

#include <string>

// Where one entry went: enough to bring it back.
struct qel_SEditorTrashed {
  std::string trash;   // the trash folder's absolute path (holds files/, info/)
  std::string name;    // the entry's name in files/ (and of info/<name>.trashinfo)
  std::string origin;  // the entry's absolute path before it was trashed
};

class qel_CEditorTrash {
 public:
  // The home trash folder's path from the environment (XDG_DATA_HOME, HOME);
  // empty when neither gives an absolute folder.
  static std::string HomeTrash();

  // Moves the entry `name` of the folder held open as `dirFd` (any handle
  // of a folder, O_PATH will do), whose absolute path is `absPath`, to the
  // trash (a link itself, never what it leads to). False, with `reason`
  // and nothing changed, when it cannot be.
  static bool Trash(int dirFd, const std::string& name, const std::string& absPath,
                    qel_SEditorTrashed& trashed, std::string& reason);
  // Renames what `trashed` names back to the entry `name` of the folder
  // `dirFd`, never replacing an entry there, then removes its record.
  // False, with `reason` and nothing changed, when the trashed entry or its
  // record is gone or the name is taken.
  static bool Restore(const qel_SEditorTrashed& trashed, int dirFd, const std::string& name,
                      std::string& reason);

  // The trash folder of the top folder `topdir` (an absolute path) for the
  // user `uid`, as Trash chooses it, made when missing; empty with `reason`
  // when none may be used there. For tests: Trash chooses it by itself.
  static std::string TopDirTrash(const std::string& topdir, unsigned uid, std::string& reason);
  // `text` URL-escaped as a trash record's Path= holds it ('/' kept).
  static std::string Escape(const std::string& text);
};

#endif
