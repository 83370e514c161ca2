// qel_CEditorPaths: project paths confined to the project folder.
//
// A project path is '/'-separated and relative to the project folder; ""
// names the folder itself. Its spelling is normalised first ("a/./b//c" ->
// "a/b/c", "a/../b" -> "b"); absolute paths and ".." that climbs above the
// folder are refused. A backslash is an ordinary byte of a name.
//
// The folder is held open as a directory handle, and every path is opened
// relative to it in one step that refuses to leave it: links inside the
// folder are followed, a link (or a ".." through a link) leading out, an
// absolute link and a dangling or looping link are refused. There is no
// separate check before the open, so a folder swapped for a link between
// two operations cannot lead one of them out. On Linux the step is one
// openat2 call (RESOLVE_BENEATH); where that call is missing, a walk of
// openat calls with O_NOFOLLOW, one component at a time, does the same.
//
// Refused paths name nothing: the editor reads, writes and renames only
// through handles that Open and OpenParent give.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_PATHS_H
#define QEL_EXAMPLES_EDITOR_EDITOR_PATHS_H

#include <sys/stat.h>

#include <string>
#include <utility>

class qel_CEditorPaths {
 public:
  qel_CEditorPaths() = default;
  ~qel_CEditorPaths() { Clear(); }
  qel_CEditorPaths(const qel_CEditorPaths&) = delete;
  qel_CEditorPaths& operator=(const qel_CEditorPaths&) = delete;
  qel_CEditorPaths(qel_CEditorPaths&& other) noexcept { *this = std::move(other); }
  qel_CEditorPaths& operator=(qel_CEditorPaths&& other) noexcept;

  // Makes the existing folder `dir` the project and holds it open; false
  // (nothing changed) when it cannot be opened as a folder, with errno set.
  bool SetRoot(const std::string& dir);
  void Clear();
  // The project folder, canonical and absolute; empty before SetRoot.
  const std::string& Root() const { return m_Root; }
  // The project folder's handle; -1 before SetRoot. Owned by this object.
  int RootFd() const { return m_RootFd; }

  // The normal form of a project path; false when the path is refused by
  // its spelling alone.
  static bool Normalise(const std::string& path, std::string& normal);
  // The file-system path of `path` (the project folder joined with its
  // normal form); false when it leaves the project or passes a dangling
  // link. A path that names nothing yet, below folders that exist or not,
  // is inside.
  bool Resolve(const std::string& path, std::string& resolved) const;
  // The project path of a file-system path inside the project; false when
  // it lies outside.
  bool ProjectPathOf(const std::string& fsPath, std::string& path) const;

  // A new handle of the normal path `normal`, opened beneath the project
  // with `flags` (O_PATH, O_RDONLY, O_DIRECTORY ...; O_CLOEXEC is added);
  // -1 with errno set (EXDEV for a path leading out). The caller closes it.
  int Open(const std::string& normal, int flags) const;
  // Where a file at the normal path `normal` is written: a handle of the
  // folder that holds it (O_PATH; the caller closes it) and the entry name
  // in it, after following a link at the end (inside only). `exists` tells
  // whether that entry exists; it is then a regular file and `st` its
  // status. -1 with errno set when the path names no file that may be
  // written: a folder, a link that leads out or to nothing, or something
  // else than a regular file.
  int OpenParent(const std::string& normal, std::string& leaf,
                 struct stat& st, bool& exists) const;

  // The reason to tell the user of a failed Open or OpenParent with
  // `error`: EXDEV means a link leading out, not a crossing of devices.
  static std::string ReasonOf(int error);

  // Tests: resolve by the openat walk even where openat2 exists.
  static void UseWalkForTests(bool walk);

 private:
  bool Missing(const std::string& normal) const;

  std::string m_Root;
  int m_RootFd = -1;
};

#endif
