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
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_STATE_HOME_H
#define QEL_EXAMPLES_EDITOR_EDITOR_STATE_HOME_H

#include <string>

// The state folder as the environment names it now; empty when there is
// no home folder.
std::string qel_EditorStateHome();
// Creates the folders of the absolute path `dir` that are missing, each
// with mode 0700; true when it is a folder afterwards.
bool qel_EditorMakeFolders(const std::string& dir);

#endif
