// The trial load of a module build (internal to the host library).
//
// Loading a library runs its static initialisers, and calling its entry
// point runs its code, before any check of the host can catch what they do:
// a crash, an abort or an exit() there would end the editor. So a build the
// host has not seen pass before (by the SHA-256 of its bytes) is first
// loaded, and its entry point called, in a short-lived child process (the
// helper qelcore-modtrial, installed beside the library in
// <libdir>/qelcore/); only when the child comes back saying so is the build
// loaded in the editor. A build that passed is remembered in the user's
// cache folder ($XDG_CACHE_HOME/qelcore/trial-loads, or ~/.cache/...), so
// that a start with known modules pays nothing. A build the child could not
// load, or whose entry point threw, is left to the host's own checks, which
// refuse it safely with the loader's message or the exception's text.
#ifndef QEL_GUI_MODHOST_GUI_MODHOST_TRIAL_H
#define QEL_GUI_MODHOST_GUI_MODHOST_TRIAL_H

#include <string>

// How long a trial may take before it is ended and the build refused.
const int kQelGuiModHostTrialSeconds = 30;

// Tries the build whose bytes are in the descriptor `fd` (an in-memory
// copy), of SHA-256 `hash`, in a child process; `cacheDir` is where passed
// builds are remembered (empty: the user's cache folder). Empty when it may
// be loaded; else why not, naming the signal or the exit code.
std::string qel_GuiModHostTrialLoad(int fd, const std::string& hash,
                                    const std::string& cacheDir);

#endif
