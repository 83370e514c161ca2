// The build check that runs when the library is loaded.
//
// The one object below is constructed by the run-time start-up before the
// load returns, so the engine has compared its build with the one this
// library was made for before any exported function can be called. What a
// mismatch does is the engine's decision (sys/sys_versioncheck.h).
#include "sys/sys_versioncheck.h"

namespace {

class qel_CGuiInterfVersionCheck {
 public:
  qel_CGuiInterfVersionCheck() {
    qel_SysVersionCheckWith(__FILE__, QEL_SYS_BUILD_SIGNATURE);
  }
};

const qel_CGuiInterfVersionCheck s_VersionCheck;

}  // namespace
