/*
 * Supplies the property panel's type identity, its copying and its empty default operations.
 */
#include "gui/interf/gui_interf_prop.h"

#include "gui/interf/gui_interf_objmodel.h"

namespace {
const char kTypeName[] = "qel_CGuiInterfProp";
}

qel_CUtilRttiDesc qel_UtilRttiDesc_qel_CGuiInterfProp = {kTypeName};

qel_CGuiInterfProp::qel_CGuiInterfProp() = default;

qel_CGuiInterfProp::qel_CGuiInterfProp(const qel_CGuiInterfProp& other)
    : qel_CUtilEyeBase(other), qel_CUtilRttiBase(other), qel_CCompObj(other),
      qel_CGuiInterfDep(other) {}

qel_CGuiInterfProp& qel_CGuiInterfProp::operator=(
    const qel_CGuiInterfProp& other) {
  // The two base operators below leave the shared virtual bases alone, so this call assigns them,
  // once, for a complete panel.
  qel_GuiInterfAssignComponent(this, other);
  qel_CCompObj::operator=(other);
  qel_CGuiInterfDep::operator=(other);
  return *this;
}

qel_CGuiInterfProp::~qel_CGuiInterfProp() = default;

void qel_CGuiInterfProp::PropInit(qel_CGuiInterfEnv*, qel_CUtilSnkChunk*) {}
void qel_CGuiInterfProp::PropAssignWnd(wxWindow*, wxSizer*) {}

const char* qel_CGuiInterfProp::RttiTypeName() { return kTypeName; }

void* qel_CGuiInterfProp::RttiCast(const qel_CUtilRttiDesc* desc) {
  // Matches by the descriptor's address, not its name. The result is a void pointer, so cast it
  // back to exactly qel_CGuiInterfProp.
  if (desc == &qel_UtilRttiDesc_qel_CGuiInterfProp) return this;
  return qel_CCompObj::RttiCast(desc);
}
