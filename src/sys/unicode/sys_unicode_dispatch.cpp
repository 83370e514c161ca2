// Choice of the converter's kernels (see sys_unicode_dispatch.h).
#include "sys/unicode/sys_unicode_dispatch.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

using namespace qel_sys_unicode;

struct Path {
  qel_ESysUnicodePath id;
  const Utf8To16* to16;
  const Utf16To8* to8;
  const Wide* wide;
  const Narrow* narrow;
};

// Every path of this build, narrowest first.
const Path kPaths[] = {
    {qel_ESysUnicodePath::Scalar, &kUtf8To16Scalar, &kUtf16To8Scalar, &kWideScalar,
     &kNarrowScalar},
#if defined(QEL_SYS_UNICODE_X86)
    {qel_ESysUnicodePath::Sse2, &kUtf8To16Sse2, &kUtf16To8Sse2, &kWideSse2,
     &kNarrowSse2},
    {qel_ESysUnicodePath::Avx2, &kUtf8To16Avx2, &kUtf16To8Avx2, &kWideAvx2,
     &kNarrowAvx2},
    {qel_ESysUnicodePath::Avx512, &kUtf8To16Avx512, &kUtf16To8Avx512, &kWideAvx512,
     &kNarrowAvx512},
#endif
};

// The active path; null until the first conversion chooses one.
std::atomic<const Path*> g_SysUnicodeActive{nullptr};

const Path* Find(qel_ESysUnicodePath id) {
  for (const Path& p : kPaths) {
    if (p.id == id) return qel_SysUnicodeCpuRuns(id) ? &p : nullptr;
  }
  return nullptr;
}

// Makes `p` the path of every later conversion.
void Use(const Path& p) {
  g_SysUnicodeActive.store(&p, std::memory_order_relaxed);
  g_SysUnicodeUtf8To16.store(p.to16, std::memory_order_relaxed);
  g_SysUnicodeUtf16To8.store(p.to8, std::memory_order_relaxed);
  g_SysUnicodeWide.store(p.wide, std::memory_order_relaxed);
  g_SysUnicodeNarrow.store(p.narrow, std::memory_order_relaxed);
}

// The path QEL_SYS_UNICODE_PATH names, if this machine runs it; else the
// widest it runs. Threads racing here choose the same.
const Path& Choose() {
  const Path* widest = nullptr;
  for (const Path& candidate : kPaths) {
    if (qel_SysUnicodeCpuRuns(candidate.id)) widest = &candidate;
  }
  if (const char* name = std::getenv("QEL_SYS_UNICODE_PATH")) {
    for (const Path& candidate : kPaths) {
      if (std::strcmp(name, qel_SysUnicodePathName(candidate.id)) == 0) {
        if (const Path* p = Find(candidate.id)) return *p;
      }
    }
  }
  return *widest;
}

const Path& Active() {
  const Path* p = g_SysUnicodeActive.load(std::memory_order_relaxed);
  if (p == nullptr) {
    p = &Choose();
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
size_t WidenFirstUse(const Unit* units, size_t n, wchar_t* out) {
  return Active().wide->widen(units, n, out);
}
size_t UnitsOfWideFirstUse(const wchar_t* wide, size_t n) {
  return Active().narrow->unitsOfWide(wide, n);
}
size_t NarrowFirstUse(const wchar_t* wide, size_t n, Unit* out) {
  return Active().narrow->narrow(wide, n, out);
}

const Utf8To16 kUtf8To16FirstUse = {Count8To16FirstUse, Fill8To16FirstUse};
const Utf16To8 kUtf16To8FirstUse = {Count16To8FirstUse, Fill16To8FirstUse};
const Wide kWideFirstUse = {WidenFirstUse};
size_t NarrowUntilPairFirstUse(const wchar_t* wide, size_t n, Unit* out) {
  return Active().narrow->narrowUntilPair(wide, n, out);
}
const Narrow kNarrowFirstUse = {UnitsOfWideFirstUse, NarrowFirstUse, NarrowUntilPairFirstUse};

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
std::atomic<const Wide*> g_SysUnicodeWide{&kWideFirstUse};
std::atomic<const Narrow*> g_SysUnicodeNarrow{&kNarrowFirstUse};

}  // namespace qel_sys_unicode
