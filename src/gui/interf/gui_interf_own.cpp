/*
 * Neutral bodies for the owner interface, so that a derived owner overrides just the operations it
 * supports.
 */
#include "gui/interf/gui_interf_own.h"

#include "gui/interf/gui_interf_objmodel.h"

qel_CGuiInterfOwn::qel_CGuiInterfOwn() = default;

// The most derived class constructs a virtual base, so this initialiser takes effect just for a
// complete qel_CGuiInterfOwn.
qel_CGuiInterfOwn::qel_CGuiInterfOwn(const qel_CGuiInterfOwn& other)
    : qel_CUtilEyeBase(other) {}

qel_CGuiInterfOwn& qel_CGuiInterfOwn::operator=(const qel_CGuiInterfOwn& other) {
  // Does nothing when `self` is the base part of a derived owner: that class's own operator must
  // assign the shared base.
  qel_GuiInterfAssignWatchable(this, other);
  return *this;
}

qel_CGuiInterfOwn::~qel_CGuiInterfOwn() = default;

void qel_CGuiInterfOwn::OwnRefresh() {}
// Answering false here would refuse changes under an owner that does not override this.
bool qel_CGuiInterfOwn::OwnWantModify(qel_CGuiInterfDep*) { return true; }
void qel_CGuiInterfOwn::OwnModified(qel_CGuiInterfDep*) {}
void qel_CGuiInterfOwn::OwnMakeDirty(qel_CGuiInterfDep*) {}
bool qel_CGuiInterfOwn::OwnIsDirty() { return false; }
void qel_CGuiInterfOwn::OwnSave() {}
void qel_CGuiInterfOwn::OwnActivate(qel_CGuiInterfDep*) {}
void qel_CGuiInterfOwn::OwnGetRefList(qel_CUtilArray<qel_CUtilStr>&,
                                      qel_CGuiInterfDep*, bool) {}
qel_CUtilPtr<qel_CUtilSnkChunk> qel_CGuiInterfOwn::OwnGetRefChunk(
    const qel_CUtilStr&) {
  return qel_CUtilPtr<qel_CUtilSnkChunk>(nullptr);
}
void qel_CGuiInterfOwn::OwnDepMenuItems(qel_CGuiInterfDep*, wxMenu*) {}
void qel_CGuiInterfOwn::OwnDepCmd(qel_CGuiInterfDep*, int) {}
qel_CGuiInterfIlk* qel_CGuiInterfOwn::OwnGetDepIlk(qel_CGuiInterfDep*) {
  return nullptr;
}
qel_CUtilStr qel_CGuiInterfOwn::OwnGetDepLabel(qel_CGuiInterfDep*, bool, bool) {
  return qel_CUtilStr("");
}
