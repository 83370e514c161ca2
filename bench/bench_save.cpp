// What a save's compare-and-swap costs beside the plain replacement a
// program without it would do: both write the new contents to a temporary
// file beside the old one and flush it; the plain one renames it over the
// old file, the editor's checks the old file before and after exchanging
// the two (reading its contents for the second check). Their ratio is
// the price of never replacing another program's change.
//
// Save/Plain/<bytes>: write, flush, rename over.
// Save/CompareAndSwap/<bytes>: qel_EditorSaveFile against the file as
// last written. Files live in a scratch folder of the benchmark's own
// (the scratch record too), removed at the end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_text.h"

#include "store/editor_save.h"

namespace {

std::string g_Dir;

void Plain(benchmark::State& state) {
  const std::string& text = qel_BenchDocument(static_cast<size_t>(state.range(0)));
  const int dir = ::open(g_Dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (auto _ : state) {
    const int fd = ::openat(dir, "plain.tmp", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 &&
                    ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                    ::fsync(fd) == 0 && ::close(fd) == 0 &&
                    ::renameat(dir, "plain.tmp", dir, "plain.txt") == 0;
    if (!ok) {
      state.SkipWithError("plain save failed");
      break;
    }
  }
  ::close(dir);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void CompareAndSwap(benchmark::State& state) {
  const std::string& text = qel_BenchDocument(static_cast<size_t>(state.range(0)));
  const int dir = ::open(g_Dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  qel_SEditorFileState last;
  bool known = false;
  for (auto _ : state) {
    qel_SEditorSave save;
    save.dirFd = dir;
    save.leaf = "cas.txt";
    save.exists = ::fstatat(dir, "cas.txt", &save.old, AT_SYMLINK_NOFOLLOW) == 0;
    save.expect = known ? &last : nullptr;
    save.data = reinterpret_cast<const unsigned char*>(text.data());
    save.size = text.size();
    if (!qel_EditorSaveFile(save)) {
      state.SkipWithError(save.reason.c_str());
      break;
    }
    last = save.written;
    known = true;
  }
  ::close(dir);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(Plain)->Name("Save/Plain")->Arg(4 << 10)->Arg(1 << 20)->Arg(16 << 20);
BENCHMARK(CompareAndSwap)->Name("Save/CompareAndSwap")->Arg(4 << 10)->Arg(1 << 20)->Arg(16 << 20);

}  // namespace

int main(int argc, char** argv) {
  std::string base = (std::filesystem::temp_directory_path() / "qel_bench_save_XXXXXX").string();
  if (::mkdtemp(&base[0]) == nullptr) return 1;
  g_Dir = base + "/project";
  std::filesystem::create_directories(g_Dir);
  ::setenv("XDG_STATE_HOME", (base + "/state").c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code error;
  std::filesystem::remove_all(base, error);
  return 0;
}
