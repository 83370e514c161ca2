// The converter's kernels, one path at a time: what each instruction set
// gives on its own, without the bridge around it.
//
// Kernel/<direction>/<pass>/<path>/<kind>/<bytes>: the count call or the
// fill call (into a buffer of exactly the counted size) of
// qel_SysUnicodeArray16uOfChar (8to16) or qel_SysUnicodeArrayCharOf16u
// (16to8, on the text's UTF-16 form), with the path forced through the
// dispatch unit of a copy of the converter compiled into this executable.
// Only the paths this machine runs are registered. Bytes/second count the
// text's UTF-8 bytes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_text.h"
#include "sys/sys_unicode.h"
#include "sys/unicode/sys_unicode_dispatch.h"

namespace {

struct Case {
  qel_ESysUnicodePath path;
  bool to16;
  bool fill;
  std::string text;
};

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
  const qel_ESysUnicodePath paths[] = {qel_ESysUnicodePath::Scalar, qel_ESysUnicodePath::Sse2,
                                       qel_ESysUnicodePath::Avx2, qel_ESysUnicodePath::Avx512};
  for (qel_ESysUnicodePath path : paths) {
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
      }
    }
  }
  return true;
}

const bool g_Registered = Register();

}  // namespace

BENCHMARK_MAIN();
