/*
 * Supplies the do-nothing behaviour of a dependent, so a derived view overrides only the
 * operations it supports. No default keeps state, which is why copying passes on nothing but the
 * virtual base.
 */
#include "gui/interf/gui_interf_dep.h"

#include "gui/interf/gui_interf_objmodel.h"

qel_CGuiInterfDep::qel_CGuiInterfDep() = default;

qel_CGuiInterfDep::qel_CGuiInterfDep(const qel_CGuiInterfDep& other)
    : qel_CUtilEyeBase(other) {}

qel_CGuiInterfDep& qel_CGuiInterfDep::operator=(const qel_CGuiInterfDep& other) {
  qel_GuiInterfAssignWatchable(this, other);
  return *this;
}

qel_CGuiInterfDep::~qel_CGuiInterfDep() = default;

bool qel_CGuiInterfDep::DepPreventModify() { return false; }
void qel_CGuiInterfDep::DepRefresh() {}
// True means success or consent here, so a view with nothing to write does not hold up its caller;
// false would report a failure or a refusal.
bool qel_CGuiInterfDep::DepFlush() { return true; }
bool qel_CGuiInterfDep::DepFinish() { return true; }
// The default leaves the object alive, but an override may destroy it, so after this call a holder
// should reach it only through an eye.
void qel_CGuiInterfDep::DepDestroy() {}
bool qel_CGuiInterfDep::DepSaveAll() { return true; }
bool qel_CGuiInterfDep::DepUpdateAll() { return true; }
void qel_CGuiInterfDep::DepActivate() {}
void qel_CGuiInterfDep::DepSetOwn(qel_CGuiInterfOwn*) {}
void qel_CGuiInterfDep::DepSetPath(const qel_CUtilStr&) {}
void qel_CGuiInterfDep::DepSetChunk(qel_CUtilSnkChunk*) {}
void qel_CGuiInterfDep::DepResetDirty() {}
bool qel_CGuiInterfDep::DepIsDirty() { return false; }
bool qel_CGuiInterfDep::DepJumpToInfo(const qel_CUtilStr&) { return false; }
bool qel_CGuiInterfDep::DepExtChanged(const qel_CUtilStr&) { return false; }
void qel_CGuiInterfDep::DepGetRefList(qel_CUtilArray<qel_CUtilStr>&) {}
qel_CUtilPtr<qel_CUtilSnkChunk> qel_CGuiInterfDep::DepGetRefChunk(
    const qel_CUtilStr&) {
  return qel_CUtilPtr<qel_CUtilSnkChunk>(nullptr);
}
void qel_CGuiInterfDep::DepCtxMenu(const wxPoint&) {}
void qel_CGuiInterfDep::DepOwnMenuItems(wxMenu*) {}
void qel_CGuiInterfDep::DepCmd(int) {}
void qel_CGuiInterfDep::DepSelfTest(qel_CUtilSet<qel_CUtilStr>&) {}
