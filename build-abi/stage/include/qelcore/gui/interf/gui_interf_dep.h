// qel_CGuiInterfDep: the dependent, the interface of every view in which a
// resource is edited.
//
// An editing view handed out by a kind's CreateEdit is a dependent; so are
// the dependent parts of a tree node (qel_CGuiInterfNode) and of a property
// panel (qel_CGuiInterfProp). A dependent receives its owner through
// DepSetOwn.
//
// Every operation has a neutral default: it returns at once, writes no
// argument and keeps no pointer; queries answer false, except DepFlush,
// DepFinish, DepSaveAll and DepUpdateAll, which answer true; look-ups answer
// null. Derived views override what they need.
//
// Lifetime: a dependent is watchable (virtual qel_CUtilEyeBase) and not
// counted. The library never deletes one. An editing view is ended through
// its DepDestroy, which may destroy the view; holders that may outlive a
// dependent watch it with qel_CUtilEye<qel_CGuiInterfDep>, which reads null
// once it is gone. A dependent may end itself inside DepSelfTest or
// DepDestroy. A node's DepDestroy must leave its tree item in place: the item
// is deleted right after the call.
//
// The library itself calls DepDestroy (NodeDestroyItem, a kind's SelfTest)
// and DepSelfTest (SelfTest) only. The order of the operations below is the
// layout of the virtual table that prebuilt modules rely on: append, never
// reorder or insert.
//
// Threading: the editor's GUI thread only.
#ifndef QEL_GUI_INTERF_GUI_INTERF_DEP_H
#define QEL_GUI_INTERF_GUI_INTERF_DEP_H

#include "gui/interf/gui_interf_api.h"
#include "util/base/util_array.h"
#include "util/base/util_eyebase.h"
#include "util/base/util_ptr.h"
#include "util/base/util_set.h"
#include "util/base/util_snk.h"
#include "util/base/util_str.h"

class wxMenu;
class wxPoint;
class qel_CGuiInterfOwn;

class QEL_GUI_INTERF_API qel_CGuiInterfDep : public virtual qel_CUtilEyeBase {
 public:
  qel_CGuiInterfDep();
  // A new object with no eyes attached.
  qel_CGuiInterfDep(const qel_CGuiInterfDep& other);
  // Keeps this object's eyes; there is nothing else to assign.
  qel_CGuiInterfDep& operator=(const qel_CGuiInterfDep& other);

  // Whether the view refuses changes now. Default false.
  virtual bool DepPreventModify();
  // Re-reads what the view shows.
  virtual void DepRefresh();
  // Writes pending edits back to the resource; false if that failed.
  // Default true.
  virtual bool DepFlush();
  // Ends editing (the view is about to close); false to refuse. Default true.
  virtual bool DepFinish();
  // Ends the view. An editing view usually destroys itself here; a node must
  // leave its tree item in place.
  virtual void DepDestroy();
  // Saves everything the view holds; false if that failed. Default true.
  virtual bool DepSaveAll();
  // Brings everything the view shows up to date; false if that failed.
  // Default true.
  virtual bool DepUpdateAll();
  // The view became the active one.
  virtual void DepActivate();
  // Tells the view its owner; borrowed, not stored by the default.
  virtual void DepSetOwn(qel_CGuiInterfOwn* own);
  // Tells the view the path of its resource.
  virtual void DepSetPath(const qel_CUtilStr& path);
  // Tells the view its chunk; borrowed: a view that keeps it holds its own
  // qel_CUtilPtr<qel_CUtilSnkChunk>.
  virtual void DepSetChunk(qel_CUtilSnkChunk* chunk);
  // Forgets unsaved changes (after a save).
  virtual void DepResetDirty();
  // Whether the view has unsaved changes. Default false.
  virtual bool DepIsDirty();
  // Shows the place that `info` names (a line, an element); false if the view
  // does not know it. Default false.
  virtual bool DepJumpToInfo(const qel_CUtilStr& info);
  // A resource the view depends on changed outside; true if the view took
  // note. Default false.
  virtual bool DepExtChanged(const qel_CUtilStr& path);
  // Appends the paths of the resources the view refers to. The default
  // leaves the array as it was (it does not clear it).
  virtual void DepGetRefList(qel_CUtilArray<qel_CUtilStr>& refs);
  // The chunk that a reference names; the caller owns the returned
  // reference. Default null.
  virtual qel_CUtilPtr<qel_CUtilSnkChunk> DepGetRefChunk(
      const qel_CUtilStr& ref);
  // Shows the view's context menu at `pos` (client coordinates of the view).
  virtual void DepCtxMenu(const wxPoint& pos);
  // Adds the view's own items to a menu the caller owns; null is ignored.
  virtual void DepOwnMenuItems(wxMenu* menu);
  // Runs the command `cmd` of a menu item added by DepOwnMenuItems.
  virtual void DepCmd(int cmd);
  // Runs the view's self test and adds the names of failed checks (or
  // whatever the view reports) to `results`. The default adds nothing.
  virtual void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results);

  // Declared after the operations, so that they take the first slots.
  ~qel_CGuiInterfDep() override;
};

#endif
