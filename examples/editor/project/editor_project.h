// qel_CEditorProject: the project folder as the editor sees it: its paths
// and their confinement, its folders' entries, the first bytes of its files
// (head chunks), renames on disk, and the names and marks its tree items
// show.
//
// Every path passes qel_CEditorPaths and is opened beneath the project's
// folder handle; a refused path names nothing, so look-ups answer false,
// null or empty and nothing outside the project is touched. Every failure
// leaves its reason (the system's error text) in LastError, which the
// rooms above (the chunk store, the environment) set too: one reason, the
// last.
//
// Ownership: the environment owns the project; the folder handle belongs
// to it until Close. Entries handed to UseListing are borrowed for that
// time.
//
// Threading: the GUI thread.
#ifndef QEL_EXAMPLES_EDITOR_PROJECT_EDITOR_PROJECT_H
#define QEL_EXAMPLES_EDITOR_PROJECT_EDITOR_PROJECT_H

#include <wx/treebase.h>

#include <dirent.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "project/editor_paths.h"
#include "util/base/util_ptr.h"
#include "util/base/util_snk.h"

class qel_CEditorProject {
 public:
  // One entry of a project folder as the tree shows it.
  struct Entry {
    std::string name;     // the name's bytes on disk
    bool folder = false;  // a folder, or a link to a folder inside
    bool link = false;    // a link (to a file or folder inside)
    std::string problem;  // why it cannot be read or entered; empty if it can
  };

  // Makes `dir` the project; false (nothing changed, LastError says why)
  // when it is no folder that can be listed and entered.
  bool Open(const std::string& dir);
  // Forgets the project: its handle, names and marks.
  void Close();
  const qel_CEditorPaths& Paths() const { return m_Paths; }
  // The project folder, absolute; empty without a project.
  const std::string& Root() const { return m_Paths.Root(); }
  int Fd() const { return m_Paths.RootFd(); }

  // The normal form of a project path that stays inside; false otherwise.
  bool Normal(const std::string& path, std::string& normal) const;
  // Whether something is at the normal path `normal`.
  bool Exists(const std::string& normal) const;
  // Whether the normal path `normal` is a folder (or a link to one inside);
  // answered from the listing in use (UseListing) when it holds the entry.
  bool IsFolder(const std::string& normal) const;
  // Whether the normal path `normal` is a regular file.
  bool IsFile(const std::string& normal) const;
  // Whether the folder at the normal path `normal` is gone: nothing is
  // there, or no folder, or a link that leads out. A failure of the system
  // itself (no descriptor or memory left) is not "gone".
  bool IsFolderGone(const std::string& normal) const;
  // Whether the file at the normal path `normal` may be written (or made);
  // false with the reason in LastError.
  bool CanWrite(const std::string& normal) const;

  // The entries of the folder `folder` that stay inside, sorted by their
  // name bytes, in at most three system calls per entry. Temporary files
  // of saves are left out, and those of processes that are gone removed.
  // False (no entries) when the folder cannot be read.
  bool List(const std::string& folder, std::vector<Entry>& entries);
  // The same listing read in parts, for a folder too large to read
  // between two events: ListStart opens the folder (null, LastError, when
  // it cannot be read), ListMore reads on until `until` (at least one
  // entry) and answers true once every entry is in, sorted as List sorts
  // them. The reading owns the folder's handle until it is destroyed.
  class Reading {
   public:
    Reading() = default;
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    // The entries read so far; all of them, sorted, once ListMore is done.
    std::vector<Entry>& Entries() { return m_Entries; }

   private:
    friend class qel_CEditorProject;
    DIR* m_Dir = nullptr;  // owns the folder's descriptor
    std::string m_Normal;
    std::vector<Entry> m_Entries;
  };
  std::unique_ptr<Reading> ListStart(const std::string& folder);
  bool ListMore(Reading& reading, std::chrono::steady_clock::time_point until);
  // While `entries` (sorted by name, as List gives them) of the folder
  // `folder` are being inserted into the tree, IsFolder answers for them
  // without a system call; null ends it.
  void UseListing(const std::string* folder, const std::vector<Entry>* entries) {
    m_UseFolder = folder;
    m_UseEntries = entries;
  }

  // The entry at the normal path `normal` as List gives it; false when
  // there is none that stays inside.
  bool EntryOf(const std::string& normal, Entry& entry) const;
  // Reads the regular file at the normal path `normal`: all of it when it
  // is at most `max` bytes, else its first bytes (at most `max`, at most
  // 1 MiB); `st` is its status when opened. False (LastError) on failure.
  bool Read(const std::string& normal, long long max, std::vector<unsigned char>& bytes,
            struct stat& st) const;
  // A new chunk, not shared, of the first `max` bytes of the file at
  // `path`, for detection; null when it is no regular file inside or
  // cannot be read.
  qel_CUtilPtr<qel_CUtilSnkChunk> HeadChunk(const std::string& path, int max) const;
  // Renames the entry at the normal path `from` to `to` on disk, never
  // replacing an entry of that name; false (LastError) on failure.
  bool Rename(const std::string& from, const std::string& to);

  // The name on disk of the entry an item stands for, when its text is not
  // that name (names that are not UTF-8, entries carrying a mark).
  void SetItemName(const wxTreeItemId& item, const std::string& name);
  // The name kept for `item`; false when none is (its text is its name).
  bool ItemName(const wxTreeItemId& item, std::string& name) const;
  void ForgetItem(const wxTreeItemId& item);
  // The mark ("changed on disk", "gone") of the normal path `normal`; ""
  // removes it. False when it was so already.
  bool SetMark(const std::string& normal, const std::string& mark);
  std::string MarkOf(const std::string& normal) const;
  // Forgets the marks of `normal` and of every path below it.
  void ForgetMarks(const std::string& normal);
  // After a rename: the marks under `from` move under `to`.
  void MoveMarks(const std::string& from, const std::string& to);

  // The reason of the last failure; SetLastError records one.
  const std::string& LastError() const { return m_LastError; }
  void SetLastError(const std::string& reason) const { m_LastError = reason; }

 private:
  // Fills `entry` (its name set) of the folder `fd` at the normal path
  // `normal`, of directory entry type `type` (DT_UNKNOWN: looked up); false
  // when it is not listed (a link leading out, gone meanwhile).
  bool Describe(int fd, const std::string& normal, unsigned char type, Entry& entry) const;

  qel_CEditorPaths m_Paths;
  std::map<std::string, std::string> m_Marks;  // path -> its item's mark
  std::map<void*, std::string> m_ItemNames;
  // The last folder listed and its names: inside, no look-up needed.
  std::string m_ListedFolder;
  std::vector<std::string> m_ListedNames;  // sorted
  // The listing being inserted (UseListing).
  const std::string* m_UseFolder = nullptr;
  const std::vector<Entry>* m_UseEntries = nullptr;
  mutable std::string m_LastError;
};

#endif
