// Counted pointers and eyes against the C++ library.
//
// Ptr        copy + release of a counted pointer to a live object: ours
//            (qel_CUtilPtr), std::shared_ptr (from make_shared), and a plain
//            intrusive pointer whose count is an inline std::atomic<int>.
// EyeAttach  an eye attached to a live object and destroyed, vs a
//            wxWeakRef<T> to a wxTrackable (what a wxWidgets user writes,
//            the same list design) and, for information, a std::weak_ptr
//            made from a shared_ptr and destroyed.
// EyeRead    reading an eye vs wxWeakRef::get and weak_ptr::lock (dropping
//            the result).
// EyeClear   destroying an object watched by N eyes, then the N eyes, vs
//            the same with N wxWeakRefs, and resetting the last shared_ptr
//            of an object watched by N weak_ptrs, then destroying them;
//            setting up is not timed.
// EyeDetach  destroying N eyes of a live object, oldest first, vs N
//            wxWeakRefs: where the two list designs part (an eye unlinks in
//            constant time, a wxWeakRef searches its object's list from the
//            newest); attaching is not timed.
// The process runs a second thread (see bench_wxapp.h), so the shared_ptr
// counts are atomic as in any editor.
#include <benchmark/benchmark.h>
#include <wx/tracker.h>
#include <wx/weakref.h>

#include <atomic>
#include <memory>
#include <vector>

#include "util/base/util_eye.h"
#include "util/base/util_eyebase.h"
#include "util/base/util_ptr.h"
#include "util/base/util_ptrbase.h"

namespace {

class Counted : public qel_CUtilPtrBase {
 public:
  int m_Value = 1;
};

struct Shared {
  virtual ~Shared() = default;
  int m_Value = 1;
};

class Watched : public qel_CUtilEyeBase {
 public:
  int m_Value = 1;
};

class Tracked : public wxTrackable {
 public:
  int m_Value = 1;
};

struct Intrusive {
  std::atomic<int> m_Cnt{0};
  int m_Value = 1;
};

class IntrusivePtr {
 public:
  explicit IntrusivePtr(Intrusive* obj) : m_Obj(obj) { Add(); }
  IntrusivePtr(const IntrusivePtr& other) : m_Obj(other.m_Obj) { Add(); }
  IntrusivePtr& operator=(const IntrusivePtr&) = delete;
  ~IntrusivePtr() {
    if (m_Obj != nullptr &&
        m_Obj->m_Cnt.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete m_Obj;
  }
  Intrusive* Get() const { return m_Obj; }

 private:
  void Add() {
    if (m_Obj != nullptr) m_Obj->m_Cnt.fetch_add(1, std::memory_order_relaxed);
  }
  Intrusive* m_Obj;
};

void PtrOurs(benchmark::State& state) {
  const qel_CUtilPtr<Counted> src(new Counted);
  for (auto _ : state) {
    qel_CUtilPtr<Counted> copy(src);
    benchmark::DoNotOptimize(static_cast<Counted*>(copy));
  }
}

void PtrShared(benchmark::State& state) {
  const std::shared_ptr<Shared> src = std::make_shared<Shared>();
  for (auto _ : state) {
    std::shared_ptr<Shared> copy(src);
    benchmark::DoNotOptimize(copy.get());
  }
}

void PtrIntrusive(benchmark::State& state) {
  const IntrusivePtr src(new Intrusive);
  for (auto _ : state) {
    IntrusivePtr copy(src);
    benchmark::DoNotOptimize(copy.Get());
  }
}

void EyeAttachOurs(benchmark::State& state) {
  Watched obj;
  for (auto _ : state) {
    qel_CUtilEye<Watched> eye(&obj);
    benchmark::DoNotOptimize(static_cast<Watched*>(eye));
  }
}

void EyeAttachWeak(benchmark::State& state) {
  const std::shared_ptr<Shared> src = std::make_shared<Shared>();
  for (auto _ : state) {
    std::weak_ptr<Shared> eye(src);
    benchmark::DoNotOptimize(eye);
  }
}

void EyeAttachWxWeakRef(benchmark::State& state) {
  Tracked obj;
  for (auto _ : state) {
    wxWeakRef<Tracked> eye(&obj);
    benchmark::DoNotOptimize(eye.get());
  }
}

void EyeReadWxWeakRef(benchmark::State& state) {
  Tracked obj;
  const wxWeakRef<Tracked> eye(&obj);
  for (auto _ : state) {
    Tracked* ptr = eye.get();
    benchmark::DoNotOptimize(ptr);
    benchmark::ClobberMemory();
  }
}

void EyeClearWxWeakRef(benchmark::State& state) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  std::vector<wxWeakRef<Tracked>> eyes;
  eyes.reserve(count);
  for (auto _ : state) {
    state.PauseTiming();
    Tracked* obj = new Tracked;
    for (std::size_t i = 0; i < count; ++i) eyes.emplace_back(obj);
    state.ResumeTiming();
    delete obj;
    eyes.clear();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void EyeReadOurs(benchmark::State& state) {
  Watched obj;
  const qel_CUtilEye<Watched> eye(&obj);
  for (auto _ : state) {
    Watched* ptr = eye;
    benchmark::DoNotOptimize(ptr);
    benchmark::ClobberMemory();
  }
}

void EyeReadWeak(benchmark::State& state) {
  const std::shared_ptr<Shared> src = std::make_shared<Shared>();
  const std::weak_ptr<Shared> eye(src);
  for (auto _ : state) {
    std::shared_ptr<Shared> ptr = eye.lock();
    benchmark::DoNotOptimize(ptr.get());
    benchmark::ClobberMemory();
  }
}

void EyeClearOurs(benchmark::State& state) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  std::vector<qel_CUtilEye<Watched>> eyes;
  eyes.reserve(count);
  for (auto _ : state) {
    state.PauseTiming();
    Watched* obj = new Watched;
    for (std::size_t i = 0; i < count; ++i) eyes.emplace_back(obj);
    state.ResumeTiming();
    delete obj;
    eyes.clear();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void EyeClearWeak(benchmark::State& state) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  std::vector<std::weak_ptr<Shared>> eyes;
  eyes.reserve(count);
  for (auto _ : state) {
    state.PauseTiming();
    std::shared_ptr<Shared> obj = std::make_shared<Shared>();
    for (std::size_t i = 0; i < count; ++i) eyes.emplace_back(obj);
    state.ResumeTiming();
    obj.reset();
    eyes.clear();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Obj, class Eye>
void EyeDetach(benchmark::State& state) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  Obj obj;
  std::vector<Eye> eyes;
  eyes.reserve(count);
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < count; ++i) eyes.emplace_back(&obj);
    state.ResumeTiming();
    eyes.clear();  // in order of attaching
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

bool Register() {
  benchmark::RegisterBenchmark("Ptr/ours", PtrOurs);
  benchmark::RegisterBenchmark("Ptr/shared", PtrShared);
  benchmark::RegisterBenchmark("Ptr/intrusive", PtrIntrusive);
  benchmark::RegisterBenchmark("EyeAttach/ours", EyeAttachOurs);
  benchmark::RegisterBenchmark("EyeAttach/weak", EyeAttachWeak);
  benchmark::RegisterBenchmark("EyeAttach/wxweakref", EyeAttachWxWeakRef);
  benchmark::RegisterBenchmark("EyeRead/wxweakref", EyeReadWxWeakRef);
  benchmark::RegisterBenchmark("EyeClear/wxweakref", EyeClearWxWeakRef)->Arg(1000);
  benchmark::RegisterBenchmark("EyeRead/ours", EyeReadOurs);
  benchmark::RegisterBenchmark("EyeRead/weak", EyeReadWeak);
  benchmark::RegisterBenchmark("EyeClear/ours", EyeClearOurs)->Arg(1000);
  benchmark::RegisterBenchmark("EyeClear/weak", EyeClearWeak)->Arg(1000);
  benchmark::RegisterBenchmark("EyeDetach/ours", EyeDetach<Watched, qel_CUtilEye<Watched>>)
      ->Arg(1000);
  benchmark::RegisterBenchmark("EyeDetach/wxweakref", EyeDetach<Tracked, wxWeakRef<Tracked>>)
      ->Arg(1000);
  return true;
}

const bool g_Registered = Register();

}  // namespace
