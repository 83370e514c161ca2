// The folders of the user's state folder (base/editor_state_home.h),
// opened level by level with the rules of the recovery folders.
//
// Threading: any thread; nothing is cached (the environment is read on
// each call).
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_STATE_DIR_H
#define QEL_EXAMPLES_EDITOR_EDITOR_STATE_DIR_H

#include <string>
#include <vector>

#include "base/editor_state_home.h"

// A handle of the folder <state>/<names[0]>/<names[1]>/..., each level
// below the state folder opened (and, when `create`, made with mode 0700)
// without following a link, a real folder of this user made private
// (qel_EditorRecoveryOpenPrivate). -1 with the reason in `error` (and
// errno ENOENT when a level is missing). The caller closes the handle.
int qel_EditorStateOpen(const std::vector<std::string>& names, bool create,
                        std::string& error);

#endif
