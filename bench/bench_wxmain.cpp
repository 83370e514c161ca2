// The benchmark main: a real wxApp with a hidden frame (the tree benchmarks
// need real controls), a second thread parked for the whole run, then the
// registered benchmarks.
//
// Own flag, taken out before Google Benchmark reads the rest:
//   --qel_naive_full   also walk 100,000 children with the naive facade
//                      (one iteration; several seconds).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bench_wxapp.h"

void qel_BenchRegisterNaiveFull();
void qel_BenchRegisterWxTree();

int main(int argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--qel_naive_full") == 0)
      qel_BenchRegisterNaiveFull();
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
#ifdef QEL_BENCH_HAVE_WXTREE
  qel_BenchRegisterWxTree();
#endif

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const qel_CBenchCompanionThread companion;
  if (!qel_BenchWxStart(argc, argv)) {
    std::fprintf(stderr, "cannot initialise wxWidgets (no display?)\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  qel_BenchWxStop();
  return 0;
}
