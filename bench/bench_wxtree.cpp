// The shipped tree facade (qel_CGuiWxTree) in the lookup and walk pairs of
// bench_node.cpp (same control set-up, same targets), and the walks of a
// wide folder: siblings only, and depth first (each child asked for its
// first child) against the cookie walk a wxWidgets user writes.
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
  for (int n : {12500, 50000}) {
    benchmark::RegisterBenchmark("Walk/siblings/shipped",
                                 qel_BenchWalkWith<qel_CGuiWxTree>, false)
        ->Arg(n);
    benchmark::RegisterBenchmark("Walk/depthfirst/shipped",
                                 qel_BenchWalkWith<qel_CGuiWxTree>, true)
        ->Arg(n);
    benchmark::RegisterBenchmark("Walk/depthfirst/cookie", qel_BenchWalkCookie)
        ->Arg(n);
  }
}
