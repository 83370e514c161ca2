// The shipped tree facade (qel_CGuiWxTree) in the lookup and walk pairs of
// bench_node.cpp: same control set-up, same targets.
#include <benchmark/benchmark.h>
#include <wx/treectrl.h>

#include "bench_tree.h"
#include "bench_wxapp.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/wxtree/gui_wxtree_facade.h"

namespace {

void LookupShipped(benchmark::State& state) {
  wxTreeCtrl* ctrl = qel_BenchNewTreeCtrl();
  qel_CGuiWxTree tree(ctrl);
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

void ChildIdxShipped(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  wxTreeCtrl* ctrl = qel_BenchNewTreeCtrl();
  qel_CGuiWxTree tree(ctrl);
  qel_CGuiInterfDep* target = qel_BenchFillChildren(ctrl, &tree, count);
  const wxTreeItemId root = ctrl->GetRootItem();
  for (auto _ : state) {
    int idx = qel_CGuiInterfNode::NodeIdxOfDep(&tree, root, target);
    benchmark::DoNotOptimize(idx);
  }
  state.SetItemsProcessed(state.iterations() * count);
  delete ctrl;
}

}  // namespace

void qel_BenchRegisterWxTree() {
  benchmark::RegisterBenchmark("Lookup/ours/shipped", LookupShipped);
  for (int n : {10, 1000, 100000})
    benchmark::RegisterBenchmark("ChildIdx/shipped", ChildIdxShipped)->Arg(n);
}
