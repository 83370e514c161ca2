// The user's state folder, where the editor keeps what outlives a run
// outside every project: scratch records, recovery records, sessions and
// recent projects, all below "<state>/qelcore".
//
// <state> is $XDG_STATE_HOME when it is an absolute path (a relative value
// is ignored), else ~/.local/state, the home folder being $HOME when it is
// absolute, else the user's entry in the password database.
//
// Threading: any thread; nothing is cached (the environment is read on
// each call).
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_STATE_DIR_H
#define QEL_EXAMPLES_EDITOR_EDITOR_STATE_DIR_H

#include <string>
#include <vector>

// The state folder as the environment names it now; empty when there is
// no home folder.
std::string qel_EditorStateHome();
// Creates the folders of the absolute path `dir` that are missing, each
// with mode 0700; true when it is a folder afterwards.
bool qel_EditorMakeFolders(const std::string& dir);
// A handle of the folder <state>/<names[0]>/<names[1]>/..., each level
// below the state folder opened (and, when `create`, made with mode 0700)
// without following a link, a real folder of this user made private
// (qel_EditorRecoveryOpenPrivate). -1 with the reason in `error` (and
// errno ENOENT when a level is missing). The caller closes the handle.
int qel_EditorStateOpen(const std::vector<std::string>& names, bool create,
                        std::string& error);

#endif
