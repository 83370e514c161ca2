// The converter's kernels, one path at a time: what each instruction set
// gives on its own, without the bridge around it.
//
// Kernel/<direction>/<pass>/<path>/<kind>/<bytes>: the count call or the
// fill call (into a buffer of exactly the counted size) of
// qel_SysUnicodeArray16uOfChar (8to16) or qel_SysUnicodeArrayCharOf16u
// (16to8, on the text's UTF-16 form), with the path forced through the
// dispatch unit of a copy of the converter compiled into this executable.
// Kernel/wide/widen|narrow/<path>/<kind>/<bytes>: the wide side, the text's
// UTF-16 units widened to 32-bit wchar_t, or its characters narrowed back
// to units. Only the paths this machine runs are registered. Bytes/second
// count the text's UTF-8 bytes.
//
// `qel_bench_unicode --qel_paths` prints the paths this machine runs, one a
// line, and exits (bench/run.sh measures the bridge once per path).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_text.h"
#include "sys/sys_unicode.h"
#include "sys/unicode/sys_unicode_dispatch.h"
#include "sys/unicode/sys_unicode_narrow.h"
#include "sys/unicode/sys_unicode_wide.h"

namespace {

const qel_ESysUnicodePath kPaths[] = {qel_ESysUnicodePath::Scalar, qel_ESysUnicodePath::Sse2,
                                      qel_ESysUnicodePath::Avx2, qel_ESysUnicodePath::Avx512};

struct Case {
  qel_ESysUnicodePath path;
  bool to16;
  bool fill;
  std::string text;
};

// The wide side: widen (units to characters) or narrow (back).
void RunWide(benchmark::State& state, qel_ESysUnicodePath path, bool widen, std::string text) {
  qel_SysUnicodeUsePath(path);
  const int n8 = static_cast<int>(text.size());
  const int n16 = qel_SysUnicodeArray16uOfChar(0, nullptr, n8, text.data());
  std::vector<unsigned short> units(static_cast<std::size_t>(n16) + 1);
  qel_SysUnicodeArray16uOfChar(n16, units.data(), n8, text.data());
  std::vector<wchar_t> wide(units.size());
  const std::size_t chars = qel_SysUnicodeWidenUnits(units.data(), units.size() - 1, wide.data());
  for (auto _ : state) {
    std::size_t r = widen ? qel_SysUnicodeWidenUnits(units.data(), units.size() - 1, wide.data())
                          : qel_SysUnicodeNarrowWide(wide.data(), chars, units.data());
    benchmark::DoNotOptimize(r);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n8);
}

void Run(benchmark::State& state, const Case& c) {
  qel_SysUnicodeUsePath(c.path);
  const int n8 = static_cast<int>(c.text.size());
  const int n16 = qel_SysUnicodeArray16uOfChar(0, nullptr, n8, c.text.data());
  std::vector<unsigned short> units(static_cast<std::size_t>(n16));
  qel_SysUnicodeArray16uOfChar(n16, units.data(), n8, c.text.data());
  const int bytes = qel_SysUnicodeArrayCharOf16u(0, nullptr, n16, units.data());
  std::vector<unsigned short> out16(static_cast<std::size_t>(n16));
  std::vector<char> out8(static_cast<std::size_t>(bytes));
  for (auto _ : state) {
    int r = 0;
    if (c.to16) {
      r = c.fill ? qel_SysUnicodeArray16uOfChar(n16, out16.data(), n8, c.text.data())
                 : qel_SysUnicodeArray16uOfChar(0, nullptr, n8, c.text.data());
    } else {
      r = c.fill ? qel_SysUnicodeArrayCharOf16u(bytes, out8.data(), n16, units.data())
                 : qel_SysUnicodeArrayCharOf16u(0, nullptr, n16, units.data());
    }
    benchmark::DoNotOptimize(r);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n8);
}

bool Register() {
  for (qel_ESysUnicodePath path : kPaths) {
    if (!qel_SysUnicodePathAvailable(path)) continue;
    for (const char* kind : qel_BenchTextKinds) {
      for (std::size_t size : {16u, 256u, 65536u}) {
        for (int k = 0; k < 4; ++k) {
          const Case c{path, k < 2, (k & 1) != 0, qel_BenchText(kind, size)};
          const std::string name = std::string("Kernel/") + (c.to16 ? "8to16/" : "16to8/") +
                                   (c.fill ? "fill/" : "count/") + qel_SysUnicodePathName(path) +
                                   "/" + kind + "/" + std::to_string(size);
          benchmark::RegisterBenchmark(name.c_str(), Run, c);
        }
        for (bool widen : {true, false}) {
          const std::string name = std::string("Kernel/wide/") + (widen ? "widen/" : "narrow/") +
                                   qel_SysUnicodePathName(path) + "/" + kind + "/" +
                                   std::to_string(size);
          benchmark::RegisterBenchmark(name.c_str(), RunWide, path, widen,
                                       qel_BenchText(kind, size));
        }
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--qel_paths") == 0) {
    for (qel_ESysUnicodePath path : kPaths) {
      if (qel_SysUnicodePathAvailable(path)) std::printf("%s\n", qel_SysUnicodePathName(path));
    }
    return 0;
  }
  Register();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
