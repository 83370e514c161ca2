#include <gtest/gtest.h>

#include <functional>
#include <new>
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
  CountingNode() { ++g_NodeCtorRuns; }
};

// One way of making and ending a library object from test code.
struct Route {
  const char* name;
  std::function<void()> run;
};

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
    qel_CUtilEye<qel_CGuiInterfDep> eye(&nodes[2]);
    delete[] nodes;
    EXPECT_EQ(static_cast<qel_CGuiInterfDep*>(eye), nullptr);
  }
  {
    auto* kinds = new qel_CGuiInterfIlk[3];
    auto* data = new qel_CGuiInterfData[3];
    auto* deps = new DepOwn[3];
    EXPECT_EQ(heap.LiveArrays(), 3);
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
    qel_CUtilPtr<qel_CGuiInterfNode> second(new qel_CGuiInterfNode);
    EXPECT_EQ(inner.LiveObjects(), 1);
    EXPECT_EQ(outer.LiveObjects(), 1);
    EXPECT_EQ(outer.Allocations(), 1);
  }
  first = nullptr;
  EXPECT_EQ(outer.Live(), 0);
  EXPECT_EQ(outer.Mismatches(), 0);
}

TEST(GuiInterfHeap, NullFromTheHookConstructsNothing) {
  qel_CTestHeap heap;
  g_NodeCtorRuns = 0;
  const struct {
    const char* name;
    std::function<qel_CGuiInterfNode*()> make;
  } kForms[] = {
      {"plain", [] { return new CountingNode; }},
      {"nothrow", [] { return new (std::nothrow) CountingNode; }},
  };
  for (const auto& form : kForms) {
    SCOPED_TRACE(form.name);
    heap.FailAt(1);
    qel_CGuiInterfNode* node = form.make();
    EXPECT_TRUE(heap.Fired());
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(g_NodeCtorRuns, 0);
  }
  heap.FailAt(1);
  EXPECT_EQ(new CountingNode[2], nullptr);
  EXPECT_EQ(g_NodeCtorRuns, 0);

  heap.FailAt(0);
  qel_CUtilPtr<qel_CGuiInterfNode> node(new CountingNode);
  EXPECT_EQ(g_NodeCtorRuns, 1);
  node = nullptr;
  EXPECT_EQ(heap.Live(), 0);
}

}  // namespace
