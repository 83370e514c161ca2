// Choice of the converter's kernels (see sys_unicode_dispatch.h).
#include "sys/sys_unicode_dispatch.h"

#include <atomic>

namespace {

using namespace qel_sys_unicode;

struct Path {
  qel_ESysUnicodePath id;
  const Utf8To16* to16;
  const Utf16To8* to8;
};

// Every path of this build, narrowest first.
const Path kPaths[] = {
    {qel_ESysUnicodePath::Scalar, &kUtf8To16Scalar, &kUtf16To8Scalar},
#if defined(QEL_SYS_UNICODE_X86)
    {qel_ESysUnicodePath::Sse2, &kUtf8To16Sse2, &kUtf16To8Sse2},
#endif
#if defined(QEL_SYS_UNICODE_AVX2)
    {qel_ESysUnicodePath::Avx2, &kUtf8To16Avx2, &kUtf16To8Avx2},
#endif
#if defined(QEL_SYS_UNICODE_AVX512)
    {qel_ESysUnicodePath::Avx512, &kUtf8To16Avx512, &kUtf16To8Avx512},
#endif
};

// The active path; null until the first conversion chooses one.
std::atomic<const Path*> g_SysUnicodeActive{nullptr};

// What the kernels of a path were compiled for: this CPU must have it.
bool CpuRuns(qel_ESysUnicodePath id) {
  switch (id) {
    case qel_ESysUnicodePath::Scalar:
      return true;
#if defined(QEL_SYS_UNICODE_X86)
    case qel_ESysUnicodePath::Sse2:
      return true;  // the x86-64 baseline
    case qel_ESysUnicodePath::Avx2:
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
             __builtin_cpu_supports("popcnt");
    case qel_ESysUnicodePath::Avx512:
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
             __builtin_cpu_supports("avx512vbmi2") &&
             __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
#endif
    default:
      return false;
  }
}

const Path* Find(qel_ESysUnicodePath id) {
  for (const Path& p : kPaths) {
    if (p.id == id) return CpuRuns(id) ? &p : nullptr;
  }
  return nullptr;
}

// Makes `p` the path of every later conversion.
void Use(const Path& p) {
  g_SysUnicodeActive.store(&p, std::memory_order_relaxed);
  g_SysUnicodeUtf8To16.store(p.to16, std::memory_order_relaxed);
  g_SysUnicodeUtf16To8.store(p.to8, std::memory_order_relaxed);
}

const Path& Active() {
  const Path* p = g_SysUnicodeActive.load(std::memory_order_relaxed);
  if (p == nullptr) {
    // The widest path the CPU runs; threads racing here choose the same.
    for (const Path& candidate : kPaths) {
      if (CpuRuns(candidate.id)) p = &candidate;
    }
    Use(*p);
  }
  return *p;
}

// The first-use kernels: choose the path, then run its kernel.
uint64_t Count8To16FirstUse(const Byte* s, size_t n) { return Active().to16->count(s, n); }
size_t Fill8To16FirstUse(const Byte* s, size_t n, Unit* d, size_t cap) {
  return Active().to16->fill(s, n, d, cap);
}
uint64_t Count16To8FirstUse(const Unit* s, size_t n) { return Active().to8->count(s, n); }
size_t Fill16To8FirstUse(const Unit* s, size_t n, Byte* d, size_t cap) {
  return Active().to8->fill(s, n, d, cap);
}

const Utf8To16 kUtf8To16FirstUse = {Count8To16FirstUse, Fill8To16FirstUse};
const Utf16To8 kUtf16To8FirstUse = {Count16To8FirstUse, Fill16To8FirstUse};

}  // namespace

const char* qel_SysUnicodePathName(qel_ESysUnicodePath path) {
  switch (path) {
    case qel_ESysUnicodePath::Scalar: return "scalar";
    case qel_ESysUnicodePath::Sse2: return "sse2";
    case qel_ESysUnicodePath::Avx2: return "avx2";
    case qel_ESysUnicodePath::Avx512: return "avx512";
  }
  return "";
}

bool qel_SysUnicodePathAvailable(qel_ESysUnicodePath path) {
  return Find(path) != nullptr;
}

bool qel_SysUnicodeUsePath(qel_ESysUnicodePath path) {
  const Path* p = Find(path);
  if (p == nullptr) return false;
  Use(*p);
  return true;
}

qel_ESysUnicodePath qel_SysUnicodeActivePath() { return Active().id; }

namespace qel_sys_unicode {

std::atomic<const Utf8To16*> g_SysUnicodeUtf8To16{&kUtf8To16FirstUse};
std::atomic<const Utf16To8*> g_SysUnicodeUtf16To8{&kUtf16To8FirstUse};

}  // namespace qel_sys_unicode
