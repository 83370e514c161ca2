// Tree facades and the plain item data of the binding benchmarks.
//
// - qel_CBenchCtrlTree answers only TreeGetTreeCtrl: enough for
//   NodeOfTreeItemId and NodeAssign.
// - qel_CBenchNaiveTree adds the walk the way an editor writes it first:
//   TreeGetNextSibling is wxTreeCtrl::GetNextSibling, which on the generic
//   control searches the parent's child array (linear per call).
// - qel_CBenchPlainData is what an editor stores without the library: a
//   wxTreeItemData subclass holding one pointer.
#ifndef QEL_BENCH_BENCH_TREE_H
#define QEL_BENCH_BENCH_TREE_H

#include <wx/treectrl.h>

#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_tree.h"
#include "util/base/util_ptr.h"

class qel_CBenchCtrlTree : public qel_CGuiInterfTree {
 public:
  explicit qel_CBenchCtrlTree(wxTreeCtrl* ctrl) : m_Ctrl(ctrl) {}
  wxTreeCtrl* TreeGetTreeCtrl() override { return m_Ctrl; }

 protected:
  wxTreeCtrl* m_Ctrl;
};

class qel_CBenchNaiveTree : public qel_CBenchCtrlTree {
 public:
  explicit qel_CBenchNaiveTree(wxTreeCtrl* ctrl) : qel_CBenchCtrlTree(ctrl) {}
  void TreeGetFirstChild(wxTreeItemId& result,
                         const wxTreeItemId& parent) override {
    wxTreeItemIdValue cookie;
    result = m_Ctrl->GetFirstChild(parent, cookie);
  }
  void TreeGetNextSibling(wxTreeItemId& result,
                          const wxTreeItemId& item) override {
    result = m_Ctrl->GetNextSibling(item);
  }
};

class qel_CBenchPlainData : public wxTreeItemData {
 public:
  explicit qel_CBenchPlainData(void* ptr) : m_Ptr(ptr) {}
  void* m_Ptr;
};



// Appends `count` children under the root of `ctrl`, each bound through
// `tree` to a node of its own; the items hold the nodes. Answers the
// dependent part of the last child's node, the target of a full walk.
inline qel_CGuiInterfDep* qel_BenchFillChildren(wxTreeCtrl* ctrl,
                                                qel_CGuiInterfTree* tree,
                                                int count) {
  const wxTreeItemId root = ctrl->GetRootItem();
  const wxString text("child");
  qel_CGuiInterfDep* last = nullptr;
  for (int i = 0; i < count; ++i) {
    const qel_CUtilPtr<qel_CGuiInterfNode> node(new qel_CGuiInterfNode);
    qel_CGuiInterfNode::NodeAssign(tree, ctrl->AppendItem(root, text), node);
    last = node;
  }
  return last;
}

#endif
