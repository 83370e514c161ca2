// qel_CEditorPaths: project paths confined to the project folder.
//
// A project path is '/'-separated and relative to the project folder; ""
// names the folder itself. Resolve answers the file-system path only for a
// path that stays inside: absolute paths, backslashes, and ".." that climbs
// above the folder are refused, and so is a path whose existing part
// resolves (through symbolic links) outside the folder. Refused paths name
// nothing: the editor reads, writes and renames only what Resolve accepts.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_PATHS_H
#define QEL_EXAMPLES_EDITOR_EDITOR_PATHS_H

#include <string>

class qel_CEditorPaths {
 public:
  // Makes the existing folder `dir` the project; false (nothing changed)
  // when it is not a folder.
  bool SetRoot(const std::string& dir);
  void Clear() { m_Root.clear(); }
  // The project folder, canonical and absolute; empty before SetRoot.
  const std::string& Root() const { return m_Root; }

  // The normal form of a project path ("a/./b//c" -> "a/b/c"); false when
  // the path is refused by its spelling alone.
  static bool Normalise(const std::string& path, std::string& normal);
  // The file-system path of `path`; false when it leaves the project.
  bool Resolve(const std::string& path, std::string& resolved) const;
  // The project path of a file-system path inside the project; false when
  // it lies outside.
  bool ProjectPathOf(const std::string& fsPath, std::string& path) const;

 private:
  bool Inside(const std::string& canonical) const;

  std::string m_Root;
};

#endif
