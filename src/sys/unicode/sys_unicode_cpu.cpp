// The CPU features of each path (see sys_unicode_cpu.h).
#include "sys/unicode/sys_unicode_cpu.h"

namespace {

// One bit per feature a kernel file is compiled for.
enum Feature : unsigned {
  kSse2 = 1u << 0,
  kPopcnt = 1u << 1,
  kBmi2 = 1u << 2,
  kAvx2 = 1u << 3,
  kAvx512F = 1u << 4,
  kAvx512Bw = 1u << 5,
  kAvx512Vl = 1u << 6,
  kAvx512Vbmi = 1u << 7,
  kAvx512Vbmi2 = 1u << 8,
};

// What each path needs: the flags of its kernel files in sys_unicode.cmake.
const struct {
  qel_ESysUnicodePath path;
  unsigned needs;
} kNeeds[] = {
    {qel_ESysUnicodePath::Scalar, 0},
    {qel_ESysUnicodePath::Sse2, kSse2},
    {qel_ESysUnicodePath::Avx2, kSse2 | kAvx2 | kBmi2 | kPopcnt},
    {qel_ESysUnicodePath::Avx512, kSse2 | kAvx2 | kBmi2 | kPopcnt | kAvx512F | kAvx512Bw |
                                      kAvx512Vl | kAvx512Vbmi | kAvx512Vbmi2},
};

// The features of this CPU.
unsigned ReadCpu() {
  unsigned has = 0;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __builtin_cpu_init();
  has |= kSse2;  // the x86-64 baseline
  if (__builtin_cpu_supports("popcnt")) has |= kPopcnt;
  if (__builtin_cpu_supports("bmi2")) has |= kBmi2;
  if (__builtin_cpu_supports("avx2")) has |= kAvx2;
  if (__builtin_cpu_supports("avx512f")) has |= kAvx512F;
  if (__builtin_cpu_supports("avx512bw")) has |= kAvx512Bw;
  if (__builtin_cpu_supports("avx512vl")) has |= kAvx512Vl;
  if (__builtin_cpu_supports("avx512vbmi")) has |= kAvx512Vbmi;
  if (__builtin_cpu_supports("avx512vbmi2")) has |= kAvx512Vbmi2;
#endif
  return has;
}

}  // namespace

bool qel_SysUnicodeCpuRuns(qel_ESysUnicodePath path) {
  static const unsigned has = ReadCpu();
  for (const auto& row : kNeeds) {
    if (row.path == path) return (has & row.needs) == row.needs;
  }
  return false;
}
