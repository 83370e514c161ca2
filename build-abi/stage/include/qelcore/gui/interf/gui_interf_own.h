// qel_CGuiInterfOwn: the owner, the side that holds dependents.
//
// A dependent receives its owner through DepSetOwn; every owner operation
// that concerns one dependent takes it as an argument (a borrowed pointer,
// null accepted). The editor implements owners; this library only declares
// the interface and its neutral defaults: nothing, false (OwnWantModify
// answers true), null and empty texts. No default writes an argument.
//
// Lifetime: watchable (virtual qel_CUtilEyeBase), not counted; its
// implementer decides when it ends, and weak references to it are cleared
// then. The order of the operations is the layout of the virtual table:
// append, never reorder.
//
// Threading: the editor's GUI thread only.
#ifndef QEL_GUI_INTERF_GUI_INTERF_OWN_H
#define QEL_GUI_INTERF_GUI_INTERF_OWN_H

#include "gui/interf/gui_interf_api.h"
#include "util/base/util_array.h"
#include "util/base/util_eyebase.h"
#include "util/base/util_ptr.h"
#include "util/base/util_snk.h"
#include "util/base/util_str.h"

class wxMenu;
class qel_CGuiInterfDep;
class qel_CGuiInterfIlk;

class QEL_GUI_INTERF_API qel_CGuiInterfOwn : public virtual qel_CUtilEyeBase {
 public:
  qel_CGuiInterfOwn();
  // A new object with no eyes attached.
  qel_CGuiInterfOwn(const qel_CGuiInterfOwn& other);
  // Keeps this object's eyes; there is nothing else to assign.
  qel_CGuiInterfOwn& operator=(const qel_CGuiInterfOwn& other);

  // Re-reads everything the owner shows.
  virtual void OwnRefresh();
  // Whether `dep` may change the resource now. Default true.
  virtual bool OwnWantModify(qel_CGuiInterfDep* dep);
  // `dep` changed the resource.
  virtual void OwnModified(qel_CGuiInterfDep* dep);
  // Marks the resource of `dep` as having unsaved changes.
  virtual void OwnMakeDirty(qel_CGuiInterfDep* dep);
  // Whether the owner has unsaved changes. Default false.
  virtual bool OwnIsDirty();
  // Saves what the owner holds.
  virtual void OwnSave();
  // `dep` became the active view.
  virtual void OwnActivate(qel_CGuiInterfDep* dep);
  // Appends the paths that `dep` refers to; `deep` asks for the references of
  // the references too. The default leaves the array as it was.
  virtual void OwnGetRefList(qel_CUtilArray<qel_CUtilStr>& refs,
                             qel_CGuiInterfDep* dep, bool deep);
  // The chunk that a reference names; the caller owns the returned
  // reference. Default null.
  virtual qel_CUtilPtr<qel_CUtilSnkChunk> OwnGetRefChunk(
      const qel_CUtilStr& ref);
  // Adds the owner's items for `dep` to a menu the caller owns.
  virtual void OwnDepMenuItems(qel_CGuiInterfDep* dep, wxMenu* menu);
  // Runs the command `cmd` of an item added by OwnDepMenuItems.
  virtual void OwnDepCmd(qel_CGuiInterfDep* dep, int cmd);
  // The kind of the resource that `dep` edits, borrowed (hold a
  // qel_CUtilPtr to keep it). Default null.
  virtual qel_CGuiInterfIlk* OwnGetDepIlk(qel_CGuiInterfDep* dep);
  // The label under which `dep` is shown; `withPath` asks for the full path,
  // `withDirty` for the unsaved-changes mark. Default empty.
  virtual qel_CUtilStr OwnGetDepLabel(qel_CGuiInterfDep* dep, bool withPath,
                                      bool withDirty);

  // Declared after the operations, so that they take the first slots.
  ~qel_CGuiInterfOwn() override;
};

#endif
