// What checking a module before it runs costs at load, for the sample
// editor's three modules, against loading them with no trial load:
//
// ModLoad/NoTrial: read, check, copy to memory, load, make the kinds.
// ModLoad/KnownBuilds: the same with the trial load on, the builds known
//   (what every start after the first pays: the files' SHA-256).
// ModLoad/NewBuilds: every build new (a byte appended past its end), so
//   each is tried in a child process first (a first start, or a rebuild).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gui/modhost/gui_modhost_host.h"

namespace fs = std::filesystem;

namespace {

const char* const kModules[] = {"folder.so", "text.so", "binary.so"};

// A scratch folder of the benchmark's own, removed at the end.
const std::string& Scratch() {
  static const std::string dir = [] {
    std::string pattern = (fs::temp_directory_path() / "qel_bench_modload_XXXXXX").string();
    return std::string(mkdtemp(&pattern[0]));
  }();
  return dir;
}

void Load(benchmark::State& state, const std::vector<std::string>& files, bool trial,
          const std::string& cache) {
  qel_CGuiModHost host;
  host.SetTrialLoad(trial);
  host.SetTrialCacheDir(cache);
  for (const std::string& file : files)
    if (!host.ModHostLoadFile(file)->ModIsLoaded()) state.SkipWithError("refused");
  host.ModHostUnloadAll();
}

std::vector<std::string> Shipped() {
  std::vector<std::string> files;
  for (const char* name : kModules) files.push_back(std::string(QEL_BENCH_MODULES_DIR) + "/" + name);
  return files;
}

void NoTrial(benchmark::State& state) {
  const std::vector<std::string> files = Shipped();
  for (auto _ : state) Load(state, files, false, Scratch() + "/cache");
}

void KnownBuilds(benchmark::State& state) {
  const std::vector<std::string> files = Shipped();
  Load(state, files, true, Scratch() + "/cache");  // known from here on
  for (auto _ : state) Load(state, files, true, Scratch() + "/cache");
}

void NewBuilds(benchmark::State& state) {
  std::vector<std::string> bytes;
  for (const std::string& file : Shipped()) {
    std::ifstream in(file, std::ios::binary);
    bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  long build = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> files;
    for (size_t i = 0; i < bytes.size(); ++i) {
      const std::string file = Scratch() + "/" + std::to_string(i) + "-" + kModules[i];
      std::ofstream(file, std::ios::binary | std::ios::trunc)
          << bytes[i] << "build " << ++build;  // past the end: a new hash
      files.push_back(file);
    }
    state.ResumeTiming();
    Load(state, files, true, Scratch() + "/cache");
  }
}

}  // namespace

BENCHMARK(NoTrial)->Name("ModLoad/NoTrial")->Unit(benchmark::kMillisecond);
BENCHMARK(KnownBuilds)->Name("ModLoad/KnownBuilds")->Unit(benchmark::kMillisecond);
BENCHMARK(NewBuilds)->Name("ModLoad/NewBuilds")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::error_code error;
  fs::remove_all(Scratch(), error);
  return 0;
}
