// Start-up of the library.
//
// Loading the library checks, before the load returns, that it was built for
// the engine build it runs with (sys/sys_versioncheck.h). Nothing else runs
// at load or unload.
#ifndef QEL_GUI_INTERF_GUI_INTERF_DLLINIT_H
#define QEL_GUI_INTERF_GUI_INTERF_DLLINIT_H

#include "gui/interf/gui_interf_api.h"

// Refreshes wxWidgets' class registry for editors that load modules late.
// Keeps no state; may be called any number of times. With wxWidgets 3 the
// registry keeps itself up to date as libraries load and unload, so there is
// nothing to rebuild and the call does nothing.
QEL_GUI_INTERF_API void qel_GuiInterfWxDllInit();

#endif
