// qel_CEditorStateStore: the recent projects and each project's session,
// kept in the user's state folder, never in a project.
//
// Layout: <state>/qelcore/recent (the recent list) and
// <state>/qelcore/sessions/<key> (a project's session), <state> as
// qel_EditorStateHome names it and <key> the hash of the project folder's
// real path that its recovery folder has (qel_CEditorRecoveryStore::KeyOf).
// A session file names its project, so that another project whose path
// hashes alike never takes it. Formats: editor_session.h.
//
// Folders are made with mode 0700 and files 0600; a folder of the layout
// that is a link or another user's is refused, and so is a file that is a
// link or no regular file. Every write is atomic (a temporary file of the
// writer's own, flushed, renamed over the old one, the folder flushed), so
// a reader sees the old file or the new one; when two editors write one
// file, the last write wins. The recent list is read, changed and written
// under a lock on its folder, so two editors never lose each other's
// entries. A file above 4 MiB is not read.
//
// Everything here reads or writes the disk when called: nothing is cached.
// A failure answers false with the reason in `error`; a file that does not
// exist is no failure (an empty list, no session).
//
// Threading: stateless; any thread. The editor calls it on the GUI thread.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_STATE_STORE_H
#define QEL_EXAMPLES_EDITOR_EDITOR_STATE_STORE_H

#include <string>
#include <vector>

#include "state/editor_session.h"

class qel_CEditorStateStore {
 public:
  // How many recent projects are kept.
  static const size_t kMaxRecent = 10;

  // The files, from the environment as it is now; empty when there is no
  // home folder. `project` is a real path.
  static std::string RecentFile();
  static std::string SessionFile(const std::string& project);

  // The recent projects, most recent first. False with the reason when
  // the list cannot be read or is damaged (`projects` is then empty).
  static bool ReadRecent(std::vector<std::string>& projects, std::string& error);
  // Puts the real path `project` first and drops the other entries of the
  // same real folder and those beyond kMaxRecent. A damaged list is
  // replaced.
  static bool AddRecent(const std::string& project, std::string& error);
  // Drops `project` from the list.
  static bool DropRecent(const std::string& project, std::string& error);

  // The session of the real path `project`: false with `found` false when
  // there is none; false with `found` true and the reason when its file
  // cannot be read, is damaged or belongs to another project.
  static bool ReadSession(const std::string& project, qel_SEditorSession& session,
                          bool& found, std::string& error);
  // Writes `session` as the session of its project (session.project).
  static bool WriteSession(const qel_SEditorSession& session, std::string& error);

 private:
  // Changes the recent list under the lock of its folder.
  template <class Change>
  static bool ChangeRecent(Change change, std::string& error);
};

#endif
