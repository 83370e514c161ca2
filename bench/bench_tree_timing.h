// Benchmark bodies shared by every facade: the look-up of one bound child,
// the walk over N bound children, and the walks of a wide folder, each on a
// fresh control.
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

// Appends `count` leaves under the root of `ctrl`: the wide folder.
inline void qel_BenchFillLeaves(wxTreeCtrl* ctrl, int count) {
  const wxTreeItemId root = ctrl->GetRootItem();
  const wxString text("file");
  for (int i = 0; i < count; ++i) ctrl->AppendItem(root, text);
}

// Walks the state.range(0) leaves of a wide folder through a facade of
// class F, one object as result and item; with `deep`, each child is first
// asked for its first child (a depth-first walk, which finds none). Items
// per second count the children.
template <class F>
void qel_BenchWalkWith(benchmark::State& state, bool deep) {
  const int count = static_cast<int>(state.range(0));
  wxTreeCtrl* ctrl = qel_BenchNewTreeCtrl();
  F tree(ctrl);
  qel_BenchFillLeaves(ctrl, count);
  const wxTreeItemId root = ctrl->GetRootItem();
  for (auto _ : state) {
    int seen = 0;
    wxTreeItemId child;
    tree.TreeGetFirstChild(child, root);
    while (child.IsOk()) {
      if (deep) {
        wxTreeItemId first;
        tree.TreeGetFirstChild(first, child);
        benchmark::DoNotOptimize(first);
      }
      ++seen;
      tree.TreeGetNextSibling(child, child);
    }
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations() * count);
  delete ctrl;
}

// The same depth-first walk as a wxWidgets user writes it with cookies.
inline void qel_BenchWalkCookie(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  wxTreeCtrl* ctrl = qel_BenchNewTreeCtrl();
  qel_BenchFillLeaves(ctrl, count);
  const wxTreeItemId root = ctrl->GetRootItem();
  for (auto _ : state) {
    int seen = 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId id = ctrl->GetFirstChild(root, cookie); id.IsOk();
         id = ctrl->GetNextChild(root, cookie)) {
      wxTreeItemIdValue inner;
      wxTreeItemId first = ctrl->GetFirstChild(id, inner);
      benchmark::DoNotOptimize(first);
      ++seen;
    }
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations() * count);
  delete ctrl;
}

#endif
