// Scratch files of saves: the temporary and backup files the editor makes
// beside a file while it saves it, and the record that lets it tell them
// from the user's own files.
//
// A scratch name is ".qeltmp-<token>" (a temporary file) or ".qelbak-<token>"
// (the backup of an in-place save), the token 16 random hexadecimal digits.
// Before the file is made, a record of it is written in the user's state
// folder ($XDG_STATE_HOME, else ~/.local/state, subfolder
// "qelcore/scratch"): the token as its name, the making process (its id
// and start time, so that a reused id is not taken for it) and the folder
// (device and inode) that holds the file. The record goes once the file is
// gone.
//
// Only a recorded name is the editor's: a file whose name merely looks like
// a scratch name is the user's, shown and never removed. A recorded
// temporary file of a process that is gone is removed when its folder is
// listed; a recorded backup of a process that is gone is shown (it may be
// the only whole copy of a file whose in-place save was cut short). Where
// no record can be written (no state folder), saves still work and their
// scratch files are simply not recognised later.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_SCRATCH_H
#define QEL_EXAMPLES_EDITOR_EDITOR_SCRATCH_H

#include <string>

// What a name in a project folder is to the editor.
enum class qel_EEditorScratch {
  kNone,       // the user's: shown, never removed
  kLive,       // a scratch file of a running save: hidden
  kDeadTemp,   // a temporary file of a process that is gone: removable
  kDeadBackup  // a backup of a process that is gone: shown
};

// The state folder's registry of scratch files ("" when there is no
// usable state folder); made on demand with mode 0700.
std::string qel_EditorScratchRegistry(bool create);

// A new scratch file in the folder `dirFd`, created exclusively, never
// through a link, with `mode`; its name in `name`. `backup` picks the
// backup prefix. -1 with errno set on failure (nothing left behind).
int qel_EditorScratchCreate(int dirFd, bool backup, unsigned mode, std::string& name);
// Removes the scratch file `name` of `dirFd` (when `unlink`) and its
// record. `unlink` false: the file was renamed away, only the record goes.
void qel_EditorScratchDrop(int dirFd, const std::string& name, bool unlink);
// Keeps the scratch file `name` but drops its record, so that it is shown
// as the user's (a backup that holds contents the user must see).
void qel_EditorScratchKeep(const std::string& name);

// What the entry `name` of the folder `dirFd` is.
qel_EEditorScratch qel_EditorScratchOf(int dirFd, const std::string& name);

#endif
