// A property panel that overrides nothing: its own two operations accept
// nulls and keep nothing, and its type identity is its own.
#include <gtest/gtest.h>

#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_prop.h"
#include "support/test_heap.h"

namespace {

TEST(PropDefaults, InitAndAssignWndAcceptNullsAndKeepNothing) {
  qel_CTestHeap heap;
  {
    qel_CUtilPtr<qel_CGuiInterfProp> prop = new qel_CGuiInterfProp;
    qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
    prop->PropInit(nullptr, nullptr);
    prop->PropInit(nullptr, chunk);
    prop->PropAssignWnd(nullptr, nullptr);
    EXPECT_EQ(chunk->RefCntGet(), 1);
    EXPECT_EQ(prop->RefCntGet(), 1);
    // Still a panel that answers like a dependent.
    EXPECT_TRUE(static_cast<qel_CGuiInterfDep*>(prop)->DepFlush());
  }
  EXPECT_EQ(heap.Live(), 0);
  EXPECT_EQ(heap.Mismatches(), 0);
}

TEST(PropDefaults, TypeIdentity) {
  qel_CUtilPtr<qel_CGuiInterfProp> prop = new qel_CGuiInterfProp;
  qel_CGuiInterfProp* raw = prop;
  EXPECT_STREQ(raw->RttiTypeName(), "qel_CGuiInterfProp");
  const struct {
    const qel_CUtilRttiDesc* desc;
    void* expected;
  } kCasts[] = {
      {&qel_UtilRttiDesc_qel_CGuiInterfProp, raw},
      {&qel_UtilRttiDesc_qel_CCompObj, static_cast<qel_CCompObj*>(raw)},
      {&qel_UtilRttiDesc_qel_CGuiInterfNode, nullptr},
      {nullptr, nullptr},
  };
  for (const auto& c : kCasts) EXPECT_EQ(raw->RttiCast(c.desc), c.expected);
}

}  // namespace
