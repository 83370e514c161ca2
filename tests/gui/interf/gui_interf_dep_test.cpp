// The neutral answers of a dependent, of a node and of a panel that override
// nothing: every one of the 21 operations.
#include <gtest/gtest.h>
#include <wx/gdicmn.h>

#include <memory>
#include <ostream>

#include "gui/interf/gui_interf_dep.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_own.h"
#include "gui/interf/gui_interf_prop.h"
#include "support/test_heap.h"
#include "util/base/util_eye.h"

namespace {

// Texts handed to the operations that take one: empty, plain, a path, UTF-8,
// and one with bytes a view might choke on.
const char* const kTexts[] = {"",          "x",     "dir/file.txt#chunk",
                              "\xC3\xA4\xE2\x82\xAC", "line 12\n\t",
                              "../../outside"};

// A dependent under test and whatever keeps it alive.
struct Holder {
  // Two kinds of ownership are needed: the plain dependent is deleted by its unique_ptr, while
  // node and panel live by their reference count. A maker fills just one of the two.
  std::unique_ptr<qel_CGuiInterfDep> plain;
  qel_CUtilPtr<qel_CCompObj> counted;
  // Borrowed from whichever member above owns the object, so it is valid only as long as the
  // holder keeps that one.
  qel_CGuiInterfDep* dep = nullptr;
};

struct Subject {
  const char* name;
  void (*make)(Holder& holder);
};
// GoogleTest finds this overload by argument lookup and prints the subject's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Subject& c, std::ostream* os) { *os << c.name; }

const Subject kSubjects[] = {
    {"plain",
     [](Holder& h) {
       h.plain.reset(new qel_CGuiInterfDep);
       h.dep = h.plain.get();
     }},
    {"node",
     [](Holder& h) {
       auto* node = new qel_CGuiInterfNode;
       // The counted pointer takes the node through its component base, and the line after keeps
       // the same node as a dependent.
       h.counted = node;
       h.dep = node;
     }},
    {"panel",
     [](Holder& h) {
       auto* prop = new qel_CGuiInterfProp;
       h.counted = prop;
       h.dep = prop;
     }},
};

class DepDefaults : public testing::TestWithParam<Subject> {
 protected:
  void SetUp() override {
    GetParam().make(m_Holder);
    ASSERT_NE(m_Holder.dep, nullptr);
  }
  void TearDown() override {
    // Assigning an empty holder ends the subject now. The member itself would end only after
    // TearDown, and its memory would still count as live in the checks below.
    m_Holder = Holder();
    EXPECT_EQ(m_Heap.Live(), 0);
    EXPECT_EQ(m_Heap.Mismatches(), 0);
  }
  qel_CGuiInterfDep& Dep() { return *m_Holder.dep; }

  // Declared before the holder, so it is constructed first and destroyed last.
  qel_CTestHeap m_Heap;
  Holder m_Holder;
};

TEST_P(DepDefaults, QueriesAnswerNeutrallyForEveryText) {
  EXPECT_FALSE(Dep().DepPreventModify());
  EXPECT_TRUE(Dep().DepFlush());
  EXPECT_TRUE(Dep().DepFinish());
  EXPECT_TRUE(Dep().DepSaveAll());
  EXPECT_TRUE(Dep().DepUpdateAll());
  EXPECT_FALSE(Dep().DepIsDirty());
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Dep().DepJumpToInfo(text));
    EXPECT_FALSE(Dep().DepExtChanged(text));
    EXPECT_EQ(Dep().DepGetRefChunk(text), nullptr);
  }
}

TEST_P(DepDefaults, ResultContainersKeepWhatTheyHeld) {
  qel_CUtilArray<qel_CUtilStr> refs;
  Dep().DepGetRefList(refs);
  EXPECT_EQ(refs.GetCnt(), 0);
  // The second round starts with two entries, one of them empty, so an operation that cleared the
  // list or dropped empty texts would show.
  refs.InsertBack("a/one");
  refs.InsertBack("");
  Dep().DepGetRefList(refs);
  ASSERT_EQ(refs.GetCnt(), 2);
  EXPECT_EQ(refs[0], qel_CUtilStr("a/one"));
  EXPECT_EQ(refs[1], qel_CUtilStr(""));

  qel_CUtilSet<qel_CUtilStr> results;
  Dep().DepSelfTest(results);
  EXPECT_EQ(results.GetCnt(), 0);
  results.Insert("earlier failure");
  Dep().DepSelfTest(results);
  ASSERT_EQ(results.GetCnt(), 1);
  EXPECT_TRUE(results.Has("earlier failure"));
}

TEST_P(DepDefaults, NotificationsAcceptNullAndKeepNothing) {
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  // The owner is a local that ends before TearDown releases the subject, so a subject that kept
  // the pointer would be left with a dangling one.
  qel_CGuiInterfOwn own;
  qel_CUtilEye<qel_CGuiInterfOwn> ownEye(&own);
  Dep().DepSetOwn(nullptr);
  Dep().DepSetOwn(&own);
  Dep().DepSetChunk(nullptr);
  Dep().DepSetChunk(chunk);
  for (const char* text : kTexts) Dep().DepSetPath(text);
  Dep().DepRefresh();
  Dep().DepActivate();
  Dep().DepResetDirty();
  Dep().DepCtxMenu(wxPoint(-1, -1));
  Dep().DepCtxMenu(wxPoint(0, 0));
  Dep().DepOwnMenuItems(nullptr);
  // Commands at the edges: zero, a negative number and 1073741824, none of which may have an
  // effect.
  for (int cmd : {0, -1, 1 << 30}) Dep().DepCmd(cmd);
  // The chunk got no reference that outlives the call, and the owner was
  // not touched.
  EXPECT_EQ(chunk->RefCntGet(), 1);
  EXPECT_EQ(static_cast<qel_CGuiInterfOwn*>(ownEye), &own);
  // None of this changed an answer.
  EXPECT_FALSE(Dep().DepIsDirty());
  EXPECT_FALSE(Dep().DepPreventModify());
}

TEST_P(DepDefaults, DestroyLeavesTheDependentAliveAndUsable) {
  qel_CUtilEye<qel_CGuiInterfDep> eye(&Dep());
  Dep().DepDestroy();
  // Fatal on failure, because the calls below go through the eye, which reads null once its object
  // has ended.
  ASSERT_EQ(static_cast<qel_CGuiInterfDep*>(eye), &Dep());
  Dep().DepDestroy();
  EXPECT_EQ(static_cast<qel_CGuiInterfDep*>(eye), &Dep());
  EXPECT_TRUE(eye->DepFlush());
  EXPECT_FALSE(eye->DepIsDirty());
  qel_CUtilArray<qel_CUtilStr> refs;
  eye->DepGetRefList(refs);
  EXPECT_EQ(refs.GetCnt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Subjects, DepDefaults, testing::ValuesIn(kSubjects),
                         [](const testing::TestParamInfo<Subject>& p) {
                           // The name becomes the last part of the test's name, as in
                           // Subjects/DepDefaults.DestroyLeavesTheDependentAliveAndUsable/node, so
                           // subject names must be unique and free of spaces.
                           return std::string(p.param.name);
                         });

}  // namespace
