// qel_CEditorRecoveryStore: the unsaved text of a project's documents, kept
// on disk outside the project so that a crash or a kill loses none of it.
//
// Layout: <state>/qelcore/recovery/<key>/, where <state> is
// $XDG_STATE_HOME when it is an absolute path, else ~/.local/state, and
// <key> is 16 hex digits of a hash of the project folder's canonical path
// (the file "project" beside the sessions holds that path, so another
// project whose path hashes alike is never offered this one's text). Each
// running editor writes into a session folder of its own, "session-<pid>-
// <n>", holding an exclusive lock on its file "lock" while it lives; a
// session whose lock nobody holds has ended without a clean quit, and its
// records are the recovered documents. Two editors on one project never
// see or remove each other's live text.
//
// A record is one file per document, "<hash of its project path>.rec":
// the project path, the status of the file when its text was read (to tell
// a conflict: the file changed on disk since) and the text's bytes. Every
// record is written atomically: a temporary file created exclusively in
// the session folder, written, flushed to disk, renamed over the record,
// then the folder flushed; a record is either the old or the new one,
// never a part. Folders are created with mode 0700 and records with 0600;
// a folder of the layout that is a link or another user's is refused.
//
// Not thread-safe: one thread at a time (qel_CEditorRecovery runs the
// writes on its worker thread).
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_RECOVERY_STORE_H
#define QEL_EXAMPLES_EDITOR_EDITOR_RECOVERY_STORE_H

#include <map>
#include <string>
#include <vector>

#include "store/editor_recovery_file.h"

class qel_CEditorRecoveryStore {
 public:
  qel_CEditorRecoveryStore() = default;
  ~qel_CEditorRecoveryStore();
  qel_CEditorRecoveryStore(const qel_CEditorRecoveryStore&) = delete;
  qel_CEditorRecoveryStore& operator=(const qel_CEditorRecoveryStore&) = delete;

  // The folder holding every project's recovery folder, from the
  // environment as it is now; empty when there is no home folder.
  static std::string BaseFolder();
  // The key of the project at the canonical path `project`.
  static std::string KeyOf(const std::string& project);
  // The name of the record of the project path `path`.
  static std::string RecordName(const std::string& path);

  // Makes `project` (canonical, absolute) the store's project; creates
  // nothing. Ends the previous session first (its data kept).
  void Open(const std::string& project);
  // This project's recovery folder (it may not exist yet); empty before
  // Open or without a home folder.
  const std::string& Folder() const { return m_Folder; }
  // This editor's session folder; empty until the first write.
  const std::string& SessionFolder() const { return m_Session; }

  // The documents of the ended sessions of this project, one per path
  // (the latest record when several sessions hold one); unreadable or
  // damaged records are left out, and left alone. Reads only; the ended
  // sessions stay locked by this store until DropEnded or Open.
  std::vector<qel_SEditorRecovered> ReadEnded();
  // Removes the folders of the ended sessions ReadEnded found.
  void DropEnded();
  // Lets go of the ended sessions ReadEnded found, leaving them as they
  // are: another editor may take them.
  void ReleaseEnded();

  // Writes the record of `path` (its text and the state of its file when
  // the text was read) atomically, creating the folders on first
  // use; false with the reason in `error`, the previous record kept.
  bool Write(const std::string& path, const std::string& text,
             const qel_SEditorFileState& state, std::string& error);
  // Removes the record of `path`; true when none is left.
  bool Remove(const std::string& path);
  // Moves the records of `from` and of every path below it to the same
  // paths below `to`; false with the reason in `error` when one could not
  // be moved (it stays under its old path).
  bool Rekey(const std::string& from, const std::string& to, std::string& error);
  // The paths this session holds records of.
  std::vector<std::string> Paths() const;
  // Removes this session's folder with every record in it and, when no
  // other session is left, the project's folder.
  void Clear();
  // Ends the session, keeping its records (they are recovered next time).
  void Close();

 private:
  // Opens (creating with mode 0700 when `create`) the folders down to the
  // project's; -1 with the reason in `error`.
  int OpenProjectDir(bool create, std::string& error);
  bool StartSession(std::string& error);
  // Removes the session folders `names` and, when no session is left, the
  // project's folder.
  void RemoveSessions(const std::vector<std::string>& names);

  std::string m_Project;
  std::string m_Folder;
  std::string m_Session;
  int m_SessionFd = -1;
  int m_LockFd = -1;
  // Path -> record name, for this session.
  std::map<std::string, std::string> m_Records;
  // The ended sessions found: their folder names and held lock handles.
  std::vector<std::pair<std::string, int>> m_Ended;
};

#endif
