// qel_CGuiInterfNode: a tree node, the dependent that the editor shows as one
// item of its tree; and the binding of tree items to nodes.
//
// A node is a component object (counted, watchable, typed) whose second base
// is the dependent. Its dependent identity is the address of its
// qel_CGuiInterfDep part, which differs from its address as a component.
//
// The binding. A bound tree item carries, as its wxWidgets item data, an
// object of the library's own item-data class, which holds one counted
// reference to the node. The control deletes that data with the item, which
// releases the reference: a node lives at least as long as the items that
// show it, and the editor may drop its own reference once the node is bound.
// One node may be bound to several items, each holding its own reference.
// The static operations below work through a tree facade and ask it for its
// control at every call; they keep no pointer they are given.
//
// Item data of other classes is never read as a binding: such an item reads
// as unbound. NodeAssign replaces (and deletes) it. An item whose data is
// being deleted (the control deleting the item, or NodeAssign replacing it)
// already reads as unbound, or as bound to its new node, while the released
// node's destructor runs.
//
// Heap: the item data comes from the engine's heap hooks, 32 bytes or less
// per bound item; when the hook gives no memory the item is left unbound.
//
// Threading: the thread that owns the tree control.
#ifndef QEL_GUI_INTERF_GUI_INTERF_NODE_H
#define QEL_GUI_INTERF_GUI_INTERF_NODE_H

#include <wx/treebase.h>

#include "comp/comp_obj.h"
#include "gui/interf/gui_interf_api.h"
#include "gui/interf/gui_interf_dep.h"
#include "util/base/util_rtti.h"
#include "util/base/util_snk.h"
#include "util/base/util_str.h"

class qel_CGuiInterfEnv;
class qel_CGuiInterfTree;

// Stands for qel_CGuiInterfNode; type name "qel_CGuiInterfNode".
QEL_GUI_INTERF_API extern qel_CUtilRttiDesc qel_UtilRttiDesc_qel_CGuiInterfNode;

class QEL_GUI_INTERF_API qel_CGuiInterfNode : public qel_CCompObj,
                                              public qel_CGuiInterfDep {
 public:
  qel_CGuiInterfNode();
  // A copy is bound to no item: the binding lives in the item.
  qel_CGuiInterfNode(const qel_CGuiInterfNode& other);
  // Keeps this node's count, eyes and binding; there is nothing else to
  // assign.
  qel_CGuiInterfNode& operator=(const qel_CGuiInterfNode& other);
  ~qel_CGuiInterfNode() override;

  // Initialises the node with a text of the editor's choosing (its label or
  // path, say), the environment and its chunk; all borrowed. Default:
  // nothing.
  virtual void NodeInit(const qel_CUtilStr& text, qel_CGuiInterfEnv* env,
                        qel_CUtilSnkChunk* chunk);
  // Tells the node the facade and item that show it; borrowed. The library
  // never calls it (NodeAssign does not). Default: nothing.
  virtual void NodeSetItem(qel_CGuiInterfTree* tree, const wxTreeItemId& item);

  // "qel_CGuiInterfNode".
  const char* RttiTypeName() override;
  // The node for &qel_UtilRttiDesc_qel_CGuiInterfNode; otherwise
  // qel_CCompObj::RttiCast.
  void* RttiCast(const qel_CUtilRttiDesc* desc) override;

  // The node bound to `item`, borrowed (no reference is added); null when
  // `tree` is null, has no control, `item` is invalid, or the item is
  // unbound. Valid while the item keeps its binding or another reference
  // holds the node.
  static qel_CGuiInterfNode* NodeOfTreeItemId(qel_CGuiInterfTree* tree,
                                              const wxTreeItemId& item);
  // Binds `node` to `item`: the item takes one reference, then its old data
  // (of any class) is deleted, which may end the node it held. Rebinding an
  // item to the node it already holds keeps the node alive. The new data is
  // set before the old is deleted, so code run by the old node's destruction
  // already sees the new binding. Nothing happens for a null node, a null
  // tree, a facade without control or an invalid item. When no memory can be
  // had, the old data is deleted all the same and the item is left unbound.
  // Calls no operation of the node.
  static void NodeAssign(qel_CGuiInterfTree* tree, const wxTreeItemId& item,
                         qel_CGuiInterfNode* node);
  // The 0-based position, among the children of `parent`, of the first child
  // whose node's dependent part is `dep`; -1 when none (or `tree` is null).
  // Every child counts, bound or not; a null `dep` matches the first unbound
  // child. Walks with TreeGetFirstChild and TreeGetNextSibling; allocates
  // nothing.
  static int NodeIdxOfDep(qel_CGuiInterfTree* tree,
                          const wxTreeItemId& parent, qel_CGuiInterfDep* dep);
  // For a valid `item`: calls DepDestroy of its node, when bound, then has
  // the facade delete the item; the control's deletion of the item data
  // releases the node's reference. Children get no DepDestroy. An invalid
  // item (or a null tree) leaves the facade untouched.
  static void NodeDestroyItem(qel_CGuiInterfTree* tree,
                              const wxTreeItemId& item);
};

#endif
