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

#include <benchmark/benchmark.h>
#include <wx/treectrl.h>

#include "bench_wxapp.h"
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

// Times NodeOfTreeItemId on one bound child, through a facade of class F
// over a fresh control.
template <class F>
void qel_BenchLookupWith(benchmark::State& state) {
  wxTreeCtrl* ctrl = qel_BenchNewTreeCtrl();
  F tree(ctrl);
  qel_CGuiInterfTree* facade = &tree;
  qel_BenchFillChildren(ctrl, facade, 1);
  wxTreeItemIdValue cookie;
  const wxTreeItemId item = ctrl->GetFirstChild(ctrl->GetRootItem(), cookie);
  for (auto _ : state) {
    qel_CGuiInterfNode* node = qel_CGuiInterfNode::NodeOfTreeItemId(facade, item);
    benchmark::DoNotOptimize(node);
  }
  delete ctrl;
}

// Times NodeIdxOfDep for the last of state.range(0) bound children, through a
// facade of class F; items per second count the children walked.
template <class F>
void qel_BenchChildIdxWith(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  wxTreeCtrl* ctrl = qel_BenchNewTreeCtrl();
  F tree(ctrl);
  qel_CGuiInterfDep* target = qel_BenchFillChildren(ctrl, &tree, count);
  const wxTreeItemId root = ctrl->GetRootItem();
  for (auto _ : state) {
    int idx = qel_CGuiInterfNode::NodeIdxOfDep(&tree, root, target);
    benchmark::DoNotOptimize(idx);
  }
  state.SetItemsProcessed(state.iterations() * count);
  delete ctrl;
}

#endif
