// qel_CGuiInterfIlk: a kind, the description of one kind of editable
// resource and the factory of the three views that edit it.
//
// A component object (counted, watchable, typed). Editor modules derive
// their kinds from it; the editor calls the operations. The defaults
// describe a kind that detects nothing, describes itself with empty texts,
// creates no view and no resource, and lists only itself. No default keeps
// a pointer it is given, and only GetIcon (which empties both strings) and
// CollectIlkArray (which appends the kind) write an argument.
//
// Ownership of what crosses the interface:
// - DetectByChunk, DetectByPath, CreateNode, CreateProp and CreateNewChunk
//   return counted pointers: the caller owns its reference; null means none.
// - CreateEdit returns a raw, uncounted editing view; its holder ends it
//   only through DepDestroy, never by deleting it.
// - Environments and chunks passed in are borrowed; a kind that keeps a
//   chunk holds its own qel_CUtilPtr<qel_CUtilSnkChunk>.
//
// The order of the operations is the layout of the virtual table: append,
// never reorder.
//
// Threading: the GUI thread.
#ifndef QEL_GUI_INTERF_GUI_INTERF_ILK_H
#define QEL_GUI_INTERF_GUI_INTERF_ILK_H

#include "comp/comp_obj.h"
#include "gui/interf/gui_interf_api.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_prop.h"
#include "util/base/util_ptr.h"
#include "util/base/util_ptrarray.h"
#include "util/base/util_rtti.h"
#include "util/base/util_set.h"
#include "util/base/util_snk.h"
#include "util/base/util_str.h"

class qel_CGuiInterfDep;
class qel_CGuiInterfEnv;

// Stands for qel_CGuiInterfIlk; type name "qel_CGuiInterfIlk".
QEL_GUI_INTERF_API extern qel_CUtilRttiDesc qel_UtilRttiDesc_qel_CGuiInterfIlk;

class QEL_GUI_INTERF_API qel_CGuiInterfIlk : public qel_CCompObj {
 public:
  qel_CGuiInterfIlk();
  // A new object: count 0, no eyes attached, nothing of the source's.
  qel_CGuiInterfIlk(const qel_CGuiInterfIlk& other);
  // Keeps this object's count and eyes; there is nothing else to assign.
  qel_CGuiInterfIlk& operator=(const qel_CGuiInterfIlk& other);
  ~qel_CGuiInterfIlk() override;

  // Initialises the kind with the environment and a chunk (its settings,
  // say); both borrowed, null accepted.
  virtual void IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk);
  // The kind responsible for `chunk`; default null.
  virtual qel_CUtilPtr<qel_CGuiInterfIlk> DetectByChunk(
      qel_CUtilSnkChunk* chunk);
  // The kind responsible for the resource at `path`; default null.
  virtual qel_CUtilPtr<qel_CGuiInterfIlk> DetectByPath(
      const qel_CUtilStr& path);
  // Appends the kinds this one stands for; the default appends the kind
  // itself (one more reference), whatever the array holds already.
  virtual void CollectIlkArray(qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks);
  // A description for people; default empty.
  virtual qel_CUtilStr GetDesc();
  // Writes the names of the kind's icons: shown normally, and selected. The
  // default makes both empty.
  virtual void GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selectedIcon);
  // Whether the kind's chunks carry names; default false.
  virtual bool HasChunkName();
  // The name of `chunk`; default empty, for null too.
  virtual qel_CUtilStr GetChunkName(qel_CUtilSnkChunk* chunk);
  // Renames `chunk`; the default leaves it untouched.
  virtual void SetChunkName(qel_CUtilSnkChunk* chunk, const qel_CUtilStr& name);
  // A new tree node for a resource of this kind; default null.
  virtual qel_CUtilPtr<qel_CGuiInterfNode> CreateNode();
  // A new editing view, uncounted (end it with DepDestroy); default null.
  virtual qel_CGuiInterfDep* CreateEdit();
  // A new property panel; default null.
  virtual qel_CUtilPtr<qel_CGuiInterfProp> CreateProp();
  // Whether CreateNewChunk can make a new resource; default false.
  virtual bool CanCreateNewChunk();
  // A new, empty resource of this kind; default null.
  virtual qel_CUtilPtr<qel_CUtilSnkChunk> CreateNewChunk();
  // Whether resources of other kinds may be edited as this kind; default
  // false.
  virtual bool AllowEditAs();
  // Whether CreateNewFile can make a new file; default false.
  virtual bool CanCreateNewFile();
  // Creates a new file of this kind at `path`; default: nothing.
  virtual void CreateNewFile(const qel_CUtilStr& path);
  // The name offered for a new resource; default empty.
  virtual qel_CUtilStr GetDefaultNewName();
  // Runs the self test of the kind's three views, adding what their
  // DepSelfTest report to `results`:
  // 1. CreateNode; its DepSelfTest. The node is held to the end.
  // 2. CreateEdit, watched through an eye; its DepSelfTest while it lives,
  //    then its DepDestroy if it still lives. It is never deleted here.
  // 3. CreateProp; its DepSelfTest.
  // 4. Releases the panel, then the eye, then the node (which may end it).
  // Null views are skipped. If a call throws, what was acquired is released
  // in the order of step 4 (a live editing view gets no DepDestroy) and the
  // exception passes on.
  virtual void SelfTest(qel_CUtilSet<qel_CUtilStr>& results);

  // "qel_CGuiInterfIlk".
  const char* RttiTypeName() override;
  // The kind for &qel_UtilRttiDesc_qel_CGuiInterfIlk; otherwise
  // qel_CCompObj::RttiCast.
  void* RttiCast(const qel_CUtilRttiDesc* desc) override;
};

#endif
