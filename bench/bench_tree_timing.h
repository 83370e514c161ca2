// Benchmark bodies shared by every facade: the look-up of one bound child
// and the walk over N bound children, each on a fresh control.
#ifndef QEL_BENCH_BENCH_TREE_TIMING_H
#define QEL_BENCH_BENCH_TREE_TIMING_H

#include <benchmark/benchmark.h>
#include <wx/treectrl.h>

#include "bench_tree.h"
#include "bench_wxapp.h"
#include "gui/interf/gui_interf_node.h"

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
