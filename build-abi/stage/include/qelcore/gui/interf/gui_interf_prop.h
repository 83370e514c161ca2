// qel_CGuiInterfProp: a property panel, the dependent that the editor shows
// as a panel of controls.
//
// A component object (counted, watchable, typed) whose second base is the
// dependent, like the node; it is never bound to a tree item, so
// qel_CGuiInterfNode::NodeIdxOfDep never finds one. The library calls none of
// its operations except DepSelfTest (from a kind's SelfTest).
//
// Threading: the GUI thread.
#ifndef QEL_GUI_INTERF_GUI_INTERF_PROP_H
#define QEL_GUI_INTERF_GUI_INTERF_PROP_H

#include "comp/comp_obj.h"
#include "gui/interf/gui_interf_api.h"
#include "gui/interf/gui_interf_dep.h"
#include "util/base/util_rtti.h"
#include "util/base/util_snk.h"

class wxSizer;
class wxWindow;
class qel_CGuiInterfEnv;

// Stands for qel_CGuiInterfProp; type name "qel_CGuiInterfProp".
QEL_GUI_INTERF_API extern qel_CUtilRttiDesc qel_UtilRttiDesc_qel_CGuiInterfProp;

class QEL_GUI_INTERF_API qel_CGuiInterfProp : public qel_CCompObj,
                                              public qel_CGuiInterfDep {
 public:
  qel_CGuiInterfProp();
  // A new object: count 0, no eyes attached, nothing of the source's.
  qel_CGuiInterfProp(const qel_CGuiInterfProp& other);
  // Keeps this object's count and eyes; there is nothing else to assign.
  qel_CGuiInterfProp& operator=(const qel_CGuiInterfProp& other);
  ~qel_CGuiInterfProp() override;

  // Hands the panel the environment and its chunk, borrowed. Default:
  // nothing.
  virtual void PropInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk);
  // Hands the panel the window to build its controls in and the sizer to
  // lay them out with; both stay the caller's. Default: nothing.
  virtual void PropAssignWnd(wxWindow* wnd, wxSizer* sizer);

  // "qel_CGuiInterfProp".
  const char* RttiTypeName() override;
  // The panel for &qel_UtilRttiDesc_qel_CGuiInterfProp; otherwise
  // qel_CCompObj::RttiCast.
  void* RttiCast(const qel_CUtilRttiDesc* desc) override;
};

#endif
