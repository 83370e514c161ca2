/*
 * Checks a component object's type identity, copying and allocation. Eyes serve as witnesses of
 * lifetime: they show which object has ended without touching freed memory. The heap test counts
 * live allocations and makes chosen ones fail.
 */
#include <gtest/gtest.h>

#include "comp/comp_obj.h"
#include "support/test_heap.h"
#include "util/base/util_eye.h"
#include "util/base/util_ptr.h"

namespace {

TEST(CompObj, TypeNameIsOneStaticString) {
  qel_CCompObj a, b;
  qel_CUtilRttiBase* base = &a;
  EXPECT_STREQ(base->RttiTypeName(), "qel_CCompObj");
  // Compares pointers, not text: the name has to be the descriptor's own string.
  EXPECT_EQ(base->RttiTypeName(), qel_UtilRttiDesc_qel_CCompObj.m_TypeName);
  EXPECT_EQ(a.RttiTypeName(), b.RttiTypeName());
}

TEST(CompObj, CastAnswersOnlyItsOwnDescriptor) {
  qel_CCompObj obj;
  qel_CUtilRttiBase* base = &obj;
  // A descriptor is its address: one with the same name is another type.
  qel_CUtilRttiDesc lookalike = {"qel_CCompObj"};
  const struct {
    const char* name;
    const qel_CUtilRttiDesc* desc;
    void* expected;
  } kCases[] = {
      {"own", &qel_UtilRttiDesc_qel_CCompObj, static_cast<qel_CCompObj*>(&obj)},
      {"same name, other descriptor", &lookalike, nullptr},
      {"null", nullptr, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base->RttiCast(c.desc), c.expected);
    EXPECT_EQ(obj.RttiCast(c.desc), c.expected);
  }
}

TEST(CompObj, CopyIsAnIndependentObject) {
  auto* source = new qel_CCompObj;
  qel_CUtilPtr<qel_CCompObj> held(source);
  qel_CUtilEye<qel_CCompObj> sourceEye(source);
  {
    // This copy lives on the stack and stays at count 0, so the scope ends it. A counted pointer
    // to it would delete stack memory on its last release.
    qel_CCompObj copy(*source);
    EXPECT_EQ(copy.RefCntGet(), 0);
    qel_CUtilEye<qel_CCompObj> copyEye(&copy);
    EXPECT_EQ(copy.RttiCast(&qel_UtilRttiDesc_qel_CCompObj),
              static_cast<void*>(&copy));
  }
  // The copy took none of the source's eyes, so its end cleared none.
  EXPECT_EQ(static_cast<qel_CCompObj*>(sourceEye), source);

  qel_CCompObj target;
  qel_CUtilEye<qel_CCompObj> targetEye(&target);
  // Assignment must leave both counts alone: target stays at 0 and source at 1, held by the one
  // pointer.
  target = *source;
  EXPECT_EQ(target.RefCntGet(), 0);
  EXPECT_EQ(source->RefCntGet(), 1);
  // Drops the only reference, so source dangles from here on and only its eye may be asked.
  held = nullptr;
  EXPECT_EQ(static_cast<qel_CCompObj*>(sourceEye), nullptr);
  EXPECT_EQ(static_cast<qel_CCompObj*>(targetEye), &target);
}

TEST(CompObj, ComesFromTheEngineHeap) {
  // Declared before the inner scope so that it outlives the object and can see it freed.
  qel_CTestHeap heap;
  {
    qel_CUtilPtr<qel_CCompObj> obj(new qel_CCompObj);
    ASSERT_NE(static_cast<qel_CCompObj*>(obj), nullptr);
    EXPECT_EQ(heap.LiveObjects(), 1);
  }
  EXPECT_EQ(heap.Live(), 0);
  heap.FailAt(1);
  // The delete matters only if the allocation succeeds after all; it then keeps a failed
  // expectation from leaking.
  EXPECT_THROW(delete new qel_CCompObj, std::bad_alloc);
  heap.FailAt(1);
  EXPECT_EQ(new (std::nothrow) qel_CCompObj, nullptr);
  EXPECT_EQ(heap.Mismatches(), 0);
}

}  // namespace
