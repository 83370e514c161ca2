// What keeping a document's unsaved text for recovery costs, by the
// thread that pays: the GUI thread only copies the text (the snapshot),
// the recovery thread writes the record (a temporary file, flushed to
// disk, renamed over the record). Their ratio is what the GUI thread is
// spared by not writing itself.
//
// Recovery/Snapshot/<bytes>: the copy of a document of that size.
// Recovery/Write/<bytes>: one atomic record write of it, under a state
// folder of the benchmark's own (removed at the end).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench_text.h"

#include "store/editor_recovery_store.h"

namespace {

void Snapshot(benchmark::State& state) {
  const std::string& text = qel_BenchDocument(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::string copy;
    copy.assign(text.data(), text.size());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void Write(benchmark::State& state) {
  const std::string& text = qel_BenchDocument(static_cast<size_t>(state.range(0)));
  qel_CEditorRecoveryStore store;
  store.Open("/bench/project");
  const qel_SEditorFileState file;
  std::string error;
  for (auto _ : state) {
    if (!store.Write("doc.txt", text, file, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  store.Clear();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(Snapshot)->Name("Recovery/Snapshot")->Arg(4 << 10)->Arg(1 << 20)->Arg(16 << 20);
BENCHMARK(Write)->Name("Recovery/Write")->Arg(4 << 10)->Arg(1 << 20)->Arg(16 << 20);

}  // namespace

int main(int argc, char** argv) {
  std::string state = (std::filesystem::temp_directory_path() / "qel_bench_state_XXXXXX").string();
  if (::mkdtemp(&state[0]) == nullptr) return 1;
  ::setenv("XDG_STATE_HOME", state.c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code error;
  std::filesystem::remove_all(state, error);
  return 0;
}
