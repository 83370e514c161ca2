/*
 * Drives new and delete expressions on library classes and checks, through the hooks that a
 * qel_CTestHeap installs while it exists, where the blocks came from and where they went. A test
 * typically arms recording or a failure first, runs the expression, then reads the counts: Live
 * should be back at zero, and so should Mismatches where it is read. The cases cover single
 * objects, arrays, over-aligned types, failed allocations and a class whose second base brings its
 * own allocation functions. Two global counters, g_NodeCtorRuns and g_TracedCalls, are shared by
 * the helper classes and must be reset before they are relied on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "gui/interf/gui_interf.h"
#include "support/test_heap.h"

namespace {

// A view that is both a dependent and an owner: one anchor, one set of
// allocation functions, no ambiguity.
class DepOwn : public qel_CGuiInterfDep, public qel_CGuiInterfOwn {};

// A node whose constructor counts its runs.
int g_NodeCtorRuns = 0;
class CountingNode : public qel_CGuiInterfNode {
 public:
  // Does not run at all when the allocation fails, which is what the zero count in the failure
  // test relies on.
  CountingNode() { ++g_NodeCtorRuns; }
};

// One way of making and ending a library object from test code.
struct Route {
  const char* name;
  std::function<void()> run;
};

// Each route ends its objects before returning, so the counts can be read right after run().
// Deleting through a base pointer relies on a virtual destructor, which makes the language pick
// the deallocation function of the object's real class.
TEST(GuiInterfHeap, ObjectsMadeHereGoThroughTheHooks) {
  const Route kRoutes[] = {
      {"node through a counted pointer",
       [] { qel_CUtilPtr<qel_CGuiInterfNode> p(new qel_CGuiInterfNode); }},
      {"node through qel_CUtilPtrBase*",
       [] { qel_CUtilPtr<qel_CUtilPtrBase> p(new qel_CGuiInterfNode); }},
      {"node deleted as qel_CGuiInterfDep*",
       [] {
         qel_CGuiInterfDep* dep = new qel_CGuiInterfNode;
         delete dep;
       }},
      {"node deleted as qel_CUtilEyeBase*",
       [] {
         qel_CUtilEyeBase* eye = new qel_CGuiInterfNode;
         delete eye;
       }},
      {"kind deleted as qel_CUtilRttiBase*",
       [] {
         qel_CUtilRttiBase* rtti = new qel_CGuiInterfIlk;
         delete rtti;
       }},
      {"kind through a counted pointer",
       [] { qel_CUtilPtr<qel_CGuiInterfIlk> p(new qel_CGuiInterfIlk); }},
      {"prop deleted as qel_CUtilPtrBase*",
       [] {
         qel_CUtilPtrBase* base = new qel_CGuiInterfProp;
         delete base;
       }},
      {"dependent and owner deleted as qel_CGuiInterfDep*",
       [] {
         qel_CGuiInterfDep* dep = new DepOwn;
         delete dep;
       }},
      {"dependent and owner deleted as qel_CGuiInterfOwn*",
       [] {
         qel_CGuiInterfOwn* own = new DepOwn;
         delete own;
       }},
      {"data objects through counted pointers",
       [] {
         qel_CUtilPtr<qel_CGuiInterfData> data(new qel_CGuiInterfData);
         qel_CUtilPtr<qel_CGuiInterfData> str(
             new qel_CGuiInterfDataStr("some text"));
         qel_CUtilPtr<qel_CGuiInterfData> snk(new qel_CGuiInterfDataSnk(
             new qel_CUtilSnkChunk));
       }},
      {"tree facade", [] { delete new qel_CGuiInterfTree; }},
      {"nothrow form", [] {
         qel_CUtilPtr<qel_CGuiInterfNode> p(new (std::nothrow) qel_CGuiInterfNode);
       }},
  };
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.name);
    qel_CTestHeap heap;
    heap.Record();
    route.run();
    // Without this lower bound a route that bypassed the hooks would pass, since Live would be
    // zero as well.
    EXPECT_GE(heap.Allocations(), 1);
    EXPECT_EQ(heap.Live(), 0);
    EXPECT_EQ(heap.Mismatches(), 0);
    // Every object block was given once and taken back once.
    int news = 0, deletes = 0;
    for (const qel_CTestHeap::Call& call : heap.Calls()) {
      if (call.kind == qel_CTestHeap::Call::kNew) ++news;
      if (call.kind == qel_CTestHeap::Call::kDelete) ++deletes;
    }
    EXPECT_EQ(news, deletes);
    // Allocations also includes array blocks, so equality with the number of kNew calls shows that
    // no route used the array hook.
    EXPECT_EQ(news, heap.Allocations());
  }
}

TEST(GuiInterfHeap, DeletingThroughABaseReleasesTheWholeBlockOnce) {
  qel_CTestHeap heap;
  heap.Record();
  auto* obj = new DepOwn;
  ASSERT_EQ(heap.Calls().size(), 1u);
  void* block = heap.Calls()[0].block;
  EXPECT_GE(heap.Calls()[0].size, sizeof(DepOwn));
  qel_CGuiInterfOwn* own = obj;
  // The offset is what gives the test its point: delete must find its way back from the second
  // base to the start of the block.
  EXPECT_NE(static_cast<void*>(own), block);  // a base part inside the block
  delete own;
  ASSERT_EQ(heap.Calls().size(), 2u);
  EXPECT_EQ(heap.Calls()[1].kind, qel_CTestHeap::Call::kDelete);
  EXPECT_EQ(heap.Calls()[1].block, block);
  EXPECT_EQ(heap.Live(), 0);
}

TEST(GuiInterfHeap, ArraysOfLibraryClassesUseTheArrayHooks) {
  qel_CTestHeap heap;
  {
    auto* nodes = new qel_CGuiInterfNode[3];
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(heap.LiveArrays(), 1);
    EXPECT_EQ(heap.LiveObjects(), 0);
    EXPECT_GE(heap.LiveBytes(), 3 * static_cast<long long>(sizeof(qel_CGuiInterfNode)));
    // Attached to the last of the three elements, so a null afterwards shows that delete[]
    // destroyed elements beyond the first.
    qel_CUtilEye<qel_CGuiInterfDep> eye(&nodes[2]);
    delete[] nodes;
    EXPECT_EQ(static_cast<qel_CGuiInterfDep*>(eye), nullptr);
  }
  {
    auto* kinds = new qel_CGuiInterfIlk[3];
    auto* data = new qel_CGuiInterfData[3];
    auto* deps = new DepOwn[3];
    EXPECT_EQ(heap.LiveArrays(), 3);
    // Arrays are deleted through their own class; delete[] through a base pointer is undefined in
    // C++ even with a virtual destructor.
    delete[] deps;
    delete[] data;
    delete[] kinds;
  }
  EXPECT_EQ(heap.Live(), 0);
  EXPECT_EQ(heap.Mismatches(), 0);
}

TEST(GuiInterfHeap, ReplacedHookTakesTheNextAllocation) {
  qel_CTestHeap outer;
  qel_CUtilPtr<qel_CGuiInterfNode> first(new qel_CGuiInterfNode);
  EXPECT_EQ(outer.LiveObjects(), 1);
  {
    qel_CTestHeap inner;  // replaces every hook
    // Declared after inner, so it is destroyed first and its block returns while inner's hooks are
    // still in place.
    qel_CUtilPtr<qel_CGuiInterfNode> second(new qel_CGuiInterfNode);
    EXPECT_EQ(inner.LiveObjects(), 1);
    EXPECT_EQ(outer.LiveObjects(), 1);
    EXPECT_EQ(outer.Allocations(), 1);
  }
  // Released after inner is gone, so the block comes home to outer only if inner's end put the
  // earlier hooks back.
  first = nullptr;
  EXPECT_EQ(outer.Live(), 0);
  EXPECT_EQ(outer.Mismatches(), 0);
}

// A node aligned above the hooks' own alignment.
template <std::size_t kAlign>
class alignas(kAlign) WideNode : public qel_CGuiInterfNode {
 public:
  WideNode() { ++g_NodeCtorRuns; }
  // The member cannot fit into the first kAlign bytes together with the base part, so WideNode<64>
  // takes at least 128 bytes.
  unsigned char m_Bytes[kAlign];
};

// Every form of new-expression when the hook answers null and when it
// throws: the plain forms throw (std::bad_alloc of their own for a null,
// the hook's exception unchanged), the nothrow forms answer null; no form
// constructs anything or keeps a block.
TEST(GuiInterfHeap, FailedAllocationFollowsTheForm) {
  struct Form {
    const char* name;
    bool nothrow;
    std::function<bool()> make;  // whether an object was made (then ended)
  };
  const Form kForms[] = {
      {"new", false, [] { delete new CountingNode; return true; }},
      {"new (nothrow)", true,
       [] {
         // On failure n is null and deleting it does nothing, so the same lambda serves both the
         // failing and the succeeding run.
         CountingNode* n = new (std::nothrow) CountingNode;
         const bool made = n != nullptr;
         delete n;
         return made;
       }},
      {"new[]", false, [] { delete[] new CountingNode[2]; return true; }},
      {"new[] (nothrow)", true,
       [] {
         CountingNode* n = new (std::nothrow) CountingNode[2];
         const bool made = n != nullptr;
         delete[] n;
         return made;
       }},
      {"over-aligned new", false, [] { delete new WideNode<64>; return true; }},
      {"over-aligned new (nothrow)", true,
       [] {
         WideNode<64>* n = new (std::nothrow) WideNode<64>;
         const bool made = n != nullptr;
         delete n;
         return made;
       }},
      {"over-aligned new[]", false,
       [] { delete[] new WideNode<64>[2]; return true; }},
      {"over-aligned new[] (nothrow)", true,
       [] {
         WideNode<64>* n = new (std::nothrow) WideNode<64>[2];
         const bool made = n != nullptr;
         delete[] n;
         return made;
       }},
  };
  for (const Form& form : kForms) {
    for (const bool hookThrows : {false, true}) {
      SCOPED_TRACE(std::string(form.name) +
                   (hookThrows ? ", hook throws" : ", hook answers null"));
      qel_CTestHeap heap;
      g_NodeCtorRuns = 0;
      if (hookThrows)
        heap.ThrowAt(1);
      else
        heap.FailAt(1);
      bool made = false, hookError = false, ownError = false;
      // A plain form leaves through one of the handlers before made is set. A nothrow form must
      // swallow even the hook's exception, so it reaches neither.
      try {
        made = form.make();
      } catch (const qel_CTestHeap::HookError&) {
        hookError = true;
      } catch (const std::bad_alloc&) {
        ownError = true;
      }
      // Confirms that the allocation reached the hook; otherwise the checks below would say
      // nothing about failure.
      EXPECT_TRUE(heap.Fired());
      EXPECT_FALSE(made);
      // For new[], hookError is set when the hook throws and ownError when it answers null; for
      // new[] (nothrow) both stay false.
      EXPECT_EQ(hookError, !form.nothrow && hookThrows);
      EXPECT_EQ(ownError, !form.nothrow && !hookThrows);
      EXPECT_EQ(g_NodeCtorRuns, 0);
      EXPECT_EQ(heap.Live(), 0);

      // Zero disarms both failures. The same form must then succeed, which shows that the failed
      // attempt left nothing behind that blocks later allocations.
      heap.FailAt(0);
      heap.ThrowAt(0);
      EXPECT_TRUE(form.make());
      EXPECT_GE(g_NodeCtorRuns, 1);
      EXPECT_EQ(heap.Live(), 0);
      EXPECT_EQ(heap.Mismatches(), 0);
    }
  }
}

// Over-aligned objects and arrays: aligned as declared, carved from one
// block of the matching hook, and that very block goes back, however the
// object is deleted.
TEST(GuiInterfHeap, OverAlignedClassesGetAlignedBlocksAndGiveThemBack) {
  const struct {
    const char* name;
    std::size_t align;
    bool array;
    std::function<void*()> make;
    std::function<void(void*)> end;
  } kCases[] = {
      {"32, deleted as qel_CGuiInterfDep*", 32, false,
       [] { return static_cast<void*>(new WideNode<32>); },
       [](void* p) {
         // A void* carries no base offsets, so it must first go back to the exact class it came
         // from and only then be converted to the base.
         delete static_cast<qel_CGuiInterfDep*>(static_cast<WideNode<32>*>(p));
       }},
      {"64, through a counted pointer", 64, false,
       [] { return static_cast<void*>(new WideNode<64>); },
       [](void* p) {
         qel_CUtilPtr<qel_CGuiInterfNode> hold(static_cast<WideNode<64>*>(p));
       }},
      {"4096, deleted as qel_CUtilEyeBase*", 4096, false,
       [] { return static_cast<void*>(new WideNode<4096>); },
       [](void* p) {
         delete static_cast<qel_CUtilEyeBase*>(static_cast<WideNode<4096>*>(p));
       }},
      {"64, array of 3", 64, true,
       [] { return static_cast<void*>(new WideNode<64>[3]); },
       [](void* p) { delete[] static_cast<WideNode<64>*>(p); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    qel_CTestHeap heap;
    heap.Record();
    void* obj = c.make();
    ASSERT_EQ(heap.Calls().size(), 1u);
    // Taken as a copy, because the delete adds another entry to the recorded calls.
    const qel_CTestHeap::Call given = heap.Calls()[0];
    EXPECT_EQ(given.kind,
              c.array ? qel_CTestHeap::Call::kNewArray : qel_CTestHeap::Call::kNew);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(obj) % c.align, 0u);
    if (c.array) {
      // The cast is fixed to WideNode<64>, the only array case; another alignment would need its
      // own element type.
      auto* first = static_cast<WideNode<64>*>(obj);
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&first[i]) % c.align, 0u);
    }
    // The object lies inside the block the hook gave.
    const auto* block = static_cast<const unsigned char*>(given.block);
    EXPECT_GE(static_cast<const unsigned char*>(obj), block);
    EXPECT_LE(static_cast<const unsigned char*>(obj) + c.align,
              block + given.size);
    c.end(obj);
    ASSERT_EQ(heap.Calls().size(), 2u);
    EXPECT_EQ(heap.Calls()[1].kind, c.array ? qel_CTestHeap::Call::kDeleteArray
                                            : qel_CTestHeap::Call::kDelete);
    // The hook must get its own address back, even where the aligned address the caller saw lies
    // further inside the block.
    EXPECT_EQ(heap.Calls()[1].block, given.block);
    EXPECT_EQ(heap.Live(), 0);
    EXPECT_EQ(heap.Mismatches(), 0);
  }
}

// A second base with allocation functions of its own, as wxObject declares
// them in toolkit builds with memory tracing.
int g_TracedCalls = 0;
class Traced {
 public:
  virtual ~Traced() = default;
  static void* operator new(std::size_t size) {
    // These functions go to the global heap and not to the engine's hooks, so any use of them
    // shows up as a nonzero count.
    ++g_TracedCalls;
    return ::operator new(size);
  }
  static void operator delete(void* block) {
    ++g_TracedCalls;
    ::operator delete(block);
  }
};

// The one line that resolves the ambiguity in favour of the engine heap.
class TracedView : public Traced, public qel_CGuiInterfDep {
 public:
  // Both bases offer operator new and operator delete, so without this line a new-expression on
  // TracedView would be ambiguous and fail to compile.
  QEL_UTIL_USE_ENGINE_HEAP;
};

TEST(GuiInterfHeap, SecondBaseWithAllocationFunctionsUsesTheEngineHeap) {
  qel_CTestHeap heap;
  g_TracedCalls = 0;
  delete static_cast<Traced*>(new TracedView);
  delete static_cast<qel_CGuiInterfDep*>(new TracedView);
  delete[] new TracedView[2];
  EXPECT_EQ(heap.Allocations(), 3);
  EXPECT_EQ(heap.Live(), 0);
  EXPECT_EQ(heap.Mismatches(), 0);
  EXPECT_EQ(g_TracedCalls, 0);
  // The position counts from the moment of arming: three allocations have already gone through,
  // yet 1 picks the next one.
  heap.FailAt(1);
  EXPECT_THROW(delete new TracedView, std::bad_alloc);
  heap.FailAt(1);
  EXPECT_EQ(new (std::nothrow) TracedView, nullptr);
}

}  // namespace
