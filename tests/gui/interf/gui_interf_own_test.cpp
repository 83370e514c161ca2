// The neutral answers of an owner that overrides nothing: all 13 operations,
// for a null dependent and a real one.
#include <gtest/gtest.h>

#include <ostream>

#include "gui/interf/gui_interf_dep.h"
#include "gui/interf/gui_interf_own.h"
#include "util/base/util_eye.h"

namespace {

struct DepCase {
  const char* name;
  bool real;  // a live dependent rather than null
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages, instead of the raw bytes of the struct.
void PrintTo(const DepCase& c, std::ostream* os) { *os << c.name; }

class OwnDefaults : public testing::TestWithParam<DepCase> {
 protected:
  // The real dependent is the fixture's own member, so the pointer stays valid for the whole test
  // and nobody has to free it.
  qel_CGuiInterfDep* Dep() { return GetParam().real ? &m_Dep : nullptr; }

  qel_CGuiInterfOwn m_Own;
  qel_CGuiInterfDep m_Dep;
};

TEST_P(OwnDefaults, QueriesAnswerNeutrally) {
  EXPECT_TRUE(m_Own.OwnWantModify(Dep()));
  EXPECT_FALSE(m_Own.OwnIsDirty());
  EXPECT_EQ(m_Own.OwnGetDepIlk(Dep()), nullptr);
  for (const char* ref : {"", "a/b.txt", "a/b.txt#c", "../x"})
    EXPECT_EQ(m_Own.OwnGetRefChunk(ref), nullptr) << ref;
}

TEST_P(OwnDefaults, LabelIsEmptyForEveryFlagCombination) {
  const struct {
    bool withPath, withDirty;
  } kFlags[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const auto& f : kFlags) {
    // The two flags are streamed as digits, so a failure traced as "10" came from withPath set and
    // withDirty clear.
    SCOPED_TRACE(testing::Message() << f.withPath << f.withDirty);
    EXPECT_EQ(m_Own.OwnGetDepLabel(Dep(), f.withPath, f.withDirty),
              qel_CUtilStr(""));
  }
}

TEST_P(OwnDefaults, RefListIsLeftAsItWas) {
  for (bool deep : {false, true}) {
    qel_CUtilArray<qel_CUtilStr> refs;
    m_Own.OwnGetRefList(refs, Dep(), deep);
    EXPECT_EQ(refs.GetCnt(), 0);
    // The first call can only show that nothing is added. An entry must be present before the
    // second call, or a list that gets cleared would look the same as one left alone.
    refs.InsertBack("kept");
    m_Own.OwnGetRefList(refs, Dep(), deep);
    // This has to stop the test on a wrong count, because the next line reads element 0.
    ASSERT_EQ(refs.GetCnt(), 1);
    EXPECT_EQ(refs[0], qel_CUtilStr("kept"));
  }
}

TEST_P(OwnDefaults, NotificationsLeaveOwnerAndDependentAsTheyWere) {
  // The eye is attached before the notifications, so the last check compares what it yields after
  // them with the address of m_Dep.
  qel_CUtilEye<qel_CGuiInterfDep> depEye(&m_Dep);
  m_Own.OwnRefresh();
  m_Own.OwnModified(Dep());
  m_Own.OwnMakeDirty(Dep());
  m_Own.OwnSave();
  m_Own.OwnActivate(Dep());
  m_Own.OwnDepMenuItems(Dep(), nullptr);
  for (int cmd : {0, -1, 1 << 30}) m_Own.OwnDepCmd(Dep(), cmd);
  // Making dirty is not remembered by the default.
  EXPECT_FALSE(m_Own.OwnIsDirty());
  EXPECT_TRUE(m_Own.OwnWantModify(Dep()));
  EXPECT_EQ(static_cast<qel_CGuiInterfDep*>(depEye), &m_Dep);
}

const DepCase kDepCases[] = {{"NullDep", false}, {"RealDep", true}};

INSTANTIATE_TEST_SUITE_P(Deps, OwnDefaults, testing::ValuesIn(kDepCases),
                         [](const testing::TestParamInfo<DepCase>& p) {
                           // The returned name becomes the last part of the test's name, so each
                           // case needs a unique one made of letters, digits or underscores.
                           return std::string(p.param.name);
                         });

}  // namespace
