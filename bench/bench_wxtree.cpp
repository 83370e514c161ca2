// The shipped tree facade (qel_CGuiWxTree) in the lookup and walk pairs of
// bench_node.cpp: same control set-up, same targets.
#include <benchmark/benchmark.h>

#include "bench_tree.h"
#include "bench_tree_timing.h"
#include "bench_wxapp.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/wxtree/gui_wxtree_facade.h"

void qel_BenchRegisterWxTree() {
  benchmark::RegisterBenchmark("Lookup/ours/shipped",
                               qel_BenchLookupWith<qel_CGuiWxTree>);
  for (int n : {10, 1000, 100000})
    benchmark::RegisterBenchmark("ChildIdx/shipped",
                                 qel_BenchChildIdxWith<qel_CGuiWxTree>)
        ->Arg(n);
}
