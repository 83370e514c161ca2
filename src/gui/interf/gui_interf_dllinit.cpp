/*
 * Rebuilds wxWidgets' class registry before 3.0.0, cleaning up first.
 */
#include "gui/interf/gui_interf_dllinit.h"

#include <wx/defs.h>
#include <wx/object.h>

void qel_GuiInterfWxDllInit() {
#if !wxCHECK_VERSION(3, 0, 0)
  wxClassInfo::CleanUpClasses();
  wxClassInfo::InitializeClasses();
#endif
}
