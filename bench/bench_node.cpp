// The item binding against what an editor writes on its own wxTreeCtrl.
//
// Lookup    NodeOfTreeItemId through a facade that answers the control, vs
//           static_cast<plain data*>(ctrl->GetItemData(id))->pointer; the
//           floor asks the facade for the control first, inline.
// ChildIdx  NodeIdxOfDep over N children for the last child (a full walk)
//           through the naive facade, vs the cookie walk a user writes to
//           find a node among items holding plain data (GetFirstChild/
//           GetNextChild, each item's data read for its node pointer, which
//           is compared with the target), over a control of N such items.
//           Items/second count children. The naive facade at 100,000 children takes seconds per
//           walk: it runs once, and only with --qel_naive_full.
// Bind      Appending N items and binding each (NodeAssign) vs appending the
//           same items with plain data; every iteration also deletes them
//           (DeleteChildren), timed, so both pay for their data's release.
//           BindAppend is the same with the deletion outside the timing.
// Memory    engine heap bytes live per bound item after binding N items, as
//           requested and as the C heap rounds them, vs the plain data.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <wx/treectrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_heap.h"
#include "bench_tree.h"
#include "bench_tree_timing.h"
#include "bench_wxapp.h"
#include "gui/interf/gui_interf_node.h"
#include "util/base/util_ptr.h"

namespace {

constexpr int kBindCount = 100000;

void LookupRaw(benchmark::State& state) {
  wxTreeCtrl* ctrl = qel_BenchNewTreeCtrl();
  int target = 0;
  const wxTreeItemId item = ctrl->AppendItem(
      ctrl->GetRootItem(), "child", -1, -1, new qel_CBenchPlainData(&target));
  for (auto _ : state) {
    void* ptr = static_cast<qel_CBenchPlainData*>(ctrl->GetItemData(item))->m_Ptr;
    benchmark::DoNotOptimize(ptr);
  }
  delete ctrl;
}

// The least that any form of NodeOfTreeItemId costs, written inline at the
// call: the facade asked for its control (a virtual call, not devirtualised),
// then the raw read.
void LookupFloor(benchmark::State& state) {
  wxTreeCtrl* ctrl = qel_BenchNewTreeCtrl();
  qel_CBenchCtrlTree tree(ctrl);
  qel_CGuiInterfTree* facade = &tree;
  benchmark::DoNotOptimize(facade);
  int target = 0;
  const wxTreeItemId item = ctrl->AppendItem(
      ctrl->GetRootItem(), "child", -1, -1, new qel_CBenchPlainData(&target));
  for (auto _ : state) {
    wxTreeCtrl* c = facade->TreeGetTreeCtrl();
    void* ptr = c != nullptr && item.IsOk()
                    ? static_cast<qel_CBenchPlainData*>(c->GetItemData(item))->m_Ptr
                    : nullptr;
    benchmark::DoNotOptimize(ptr);
  }
  delete ctrl;
}

void ChildIdxCookie(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  wxTreeCtrl* ctrl = qel_BenchNewTreeCtrl();
  const wxTreeItemId root = ctrl->GetRootItem();
  const wxString text("child");
  // Each item holds a node of its own, as the bound children do.
  std::vector<qel_CUtilPtr<qel_CGuiInterfNode>> nodes;
  for (int i = 0; i < count; ++i) {
    nodes.emplace_back(new qel_CGuiInterfNode);
    ctrl->AppendItem(root, text, -1, -1, new qel_CBenchPlainData(nodes.back()));
  }
  const void* target = static_cast<qel_CGuiInterfNode*>(nodes.back());
  for (auto _ : state) {
    int found = -1;
    int idx = 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId id = ctrl->GetFirstChild(root, cookie); id.IsOk();
         id = ctrl->GetNextChild(root, cookie), ++idx) {
      if (static_cast<qel_CBenchPlainData*>(ctrl->GetItemData(id))->m_Ptr == target) {
        found = idx;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * count);
  delete ctrl;
}

// Appends state.range(0) items under the root with `append(root, text)`,
// then deletes them; the deletion is timed only when `timeDelete`. Every item
// refers to the same node, so the loop measures the item data, not nodes.
template <class Append>
void BindLoop(benchmark::State& state, bool timeDelete, wxTreeCtrl* ctrl,
              Append append) {
  const int count = static_cast<int>(state.range(0));
  const wxTreeItemId root = ctrl->GetRootItem();
  const wxString text("child");
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) append(root, text);
    if (!timeDelete) state.PauseTiming();
    ctrl->DeleteChildren(root);
    if (!timeDelete) state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BindOurs(benchmark::State& state, bool timeDelete) {
  wxTreeCtrl* ctrl = qel_BenchNewTreeCtrl();
  qel_CBenchCtrlTree tree(ctrl);
  const qel_CUtilPtr<qel_CGuiInterfNode> node(new qel_CGuiInterfNode);
  BindLoop(state, timeDelete, ctrl,
           [&](const wxTreeItemId& root, const wxString& text) {
             qel_CGuiInterfNode::NodeAssign(&tree, ctrl->AppendItem(root, text),
                                            node);
           });
  delete ctrl;
}

void BindPlain(benchmark::State& state, bool timeDelete) {
  wxTreeCtrl* ctrl = qel_BenchNewTreeCtrl();
  const qel_CUtilPtr<qel_CGuiInterfNode> node(new qel_CGuiInterfNode);
  BindLoop(state, timeDelete, ctrl,
           [&](const wxTreeItemId& root, const wxString& text) {
             ctrl->AppendItem(root, text, -1, -1, new qel_CBenchPlainData(node));
           });
  delete ctrl;
}

void MemoryBind(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  wxTreeCtrl* ctrl = qel_BenchNewTreeCtrl();
  qel_CBenchCtrlTree tree(ctrl);
  const qel_CUtilPtr<qel_CGuiInterfNode> node(new qel_CGuiInterfNode);
  const wxTreeItemId root = ctrl->GetRootItem();
  const wxString text("child");
  double bytes = 0;
  double usable = 0;
  for (auto _ : state) {
    qel_CBenchHeap heap;
    for (int i = 0; i < count; ++i)
      qel_CGuiInterfNode::NodeAssign(&tree, ctrl->AppendItem(root, text), node);
    bytes = static_cast<double>(heap.LiveBytes()) / count;
    usable = static_cast<double>(heap.LiveUsableBytes()) / count;
    ctrl->DeleteChildren(root);
  }
  void* probe = std::malloc(sizeof(qel_CBenchPlainData));
  state.counters["engine_bytes_per_item"] = bytes;
  state.counters["engine_usable_per_item"] = usable;
  state.counters["plain_sizeof"] = sizeof(qel_CBenchPlainData);
  state.counters["plain_usable"] = static_cast<double>(malloc_usable_size(probe));
  std::free(probe);
  delete ctrl;
}

bool Register() {
  benchmark::RegisterBenchmark("Lookup/ours/ctrlfacade", qel_BenchLookupWith<qel_CBenchCtrlTree>);
  benchmark::RegisterBenchmark("Lookup/raw", LookupRaw);
  benchmark::RegisterBenchmark("Lookup/floor", LookupFloor);
  for (int n : {10, 1000, 100000})
    benchmark::RegisterBenchmark("ChildIdx/cookie", ChildIdxCookie)->Arg(n);
  for (int n : {10, 1000})
    benchmark::RegisterBenchmark("ChildIdx/naive", qel_BenchChildIdxWith<qel_CBenchNaiveTree>)->Arg(n);
  benchmark::RegisterBenchmark("Bind/ours", BindOurs, true)->Arg(kBindCount);
  benchmark::RegisterBenchmark("Bind/plain", BindPlain, true)->Arg(kBindCount);
  benchmark::RegisterBenchmark("BindAppend/ours", BindOurs, false)
      ->Arg(kBindCount);
  benchmark::RegisterBenchmark("BindAppend/plain", BindPlain, false)
      ->Arg(kBindCount);
  benchmark::RegisterBenchmark("Memory/bind", MemoryBind)
      ->Arg(kBindCount)
      ->Iterations(1);
  return true;
}

const bool g_Registered = Register();

}  // namespace

void qel_BenchRegisterNaiveFull() {
  benchmark::RegisterBenchmark("ChildIdx/naive", qel_BenchChildIdxWith<qel_CBenchNaiveTree>)
      ->Arg(100000)
      ->Iterations(1);
}
