// The environment: all 58 operations are the implementer's, a complete
// implementation can be made, and copying keeps every side's own weak
// references. Also: the initialisations that take an environment accept
// null.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <type_traits>
#include <utility>

#include "gui/interf/gui_interf_env.h"
#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_own.h"
#include "gui/interf/gui_interf_prop.h"
#include "gui/interf/gui_interf_tree.h"
#include "support/test_heap.h"
#include "util/base/util_eye.h"

namespace {

using Str = const qel_CUtilStr&;
using Id = const wxTreeItemId&;
using IdOut = wxTreeItemId&;
using StrArr = qel_CUtilArray<qel_CUtilStr>&;
using IlkPtr = qel_CUtilPtr<qel_CGuiInterfIlk>;
using ChunkPtr = qel_CUtilPtr<qel_CUtilSnkChunk>;

// Every operation of the environment: result type, name, parameter types.
#define QEL_TEST_ENV_OPS(X)                                   \
  X(wxWindow*, EnvGetMainWnd, ())                             \
  X(wxWindow*, EnvGetEditParentWnd, ())                       \
  X(wxWindow*, EnvGetPropParentWnd, ())                       \
  X(void, EnvSetStatusText, (Str))                            \
  X(qel_CUtilStr, EnvGetStatusText, ())                       \
  X(void, EnvShowMessage, (Str, Str))                         \
  X(void, EnvReportError, (Str))                              \
  X(qel_CGuiInterfTree*, EnvGetTree, ())                      \
  X(void, EnvGetRootItem, (IdOut))                            \
  X(void, EnvGetSelection, (IdOut))                           \
  X(void, EnvSetSelection, (Id))                              \
  X(qel_CGuiInterfNode*, EnvGetSelectedNode, ())              \
  X(void, EnvFindItemOfPath, (IdOut, Str))                    \
  X(qel_CUtilStr, EnvGetPathOfItem, (Id))                     \
  X(void, EnvRefreshItem, (Id))                               \
  X(qel_CGuiInterfOwn*, EnvGetOwnOfPath, (Str))               \
  X(qel_CGuiInterfOwn*, EnvGetOwnOfDep, (qel_CGuiInterfDep*)) \
  X(qel_CGuiInterfDep*, EnvOpenEdit, (Str))                   \
  X(bool, EnvCloseEdit, (qel_CGuiInterfDep*))                 \
  X(qel_CGuiInterfDep*, EnvGetActiveDep, ())                  \
  X(void, EnvActivateDep, (qel_CGuiInterfDep*))               \
  X(void, EnvShowProp, (qel_CGuiInterfProp*))                 \
  X(void, EnvGetIlkArray, (qel_CUtilPtrArray<qel_CGuiInterfIlk>&)) \
  X(IlkPtr, EnvFindIlkOfPath, (Str))                          \
  X(IlkPtr, EnvFindIlkOfChunk, (qel_CUtilSnkChunk*))          \
  X(qel_CGuiInterfIlk*, EnvGetIlkOfDep, (qel_CGuiInterfDep*)) \
  X(qel_CUtilStr, EnvGetProjectPath, ())                      \
  X(qel_CUtilStr, EnvResolvePath, (Str))                      \
  X(bool, EnvPathExists, (Str))                               \
  X(bool, EnvIsFolder, (Str))                                 \
  X(void, EnvListFolder, (StrArr, Str))                       \
  X(ChunkPtr, EnvReadFile, (Str))                             \
  X(bool, EnvWriteFile, (Str, qel_CUtilSnkChunk*))            \
  X(bool, EnvRenamePath, (Str, Str))                          \
  X(void, EnvFileChanged, (Str))                              \
  X(ChunkPtr, EnvFindChunk, (Str))                            \
  X(qel_CUtilStr, EnvGetChunkPath, (qel_CUtilSnkChunk*))      \
  X(void, EnvListChunks, (StrArr, Str))                       \
  X(void, EnvChunkChanged, (qel_CUtilSnkChunk*, qel_CGuiInterfDep*)) \
  X(bool, EnvSaveChunk, (qel_CUtilSnkChunk*))                 \
  X(bool, EnvRegisterIcon, (Str, Str))                        \
  X(int, EnvGetIconIdx, (Str))                                \
  X(int, EnvAllocCmdIds, (int))                               \
  X(void, EnvUndoBegin, (Str))                                \
  X(void, EnvUndoEnd, ())                                     \
  X(bool, EnvCanUndo, ())                                     \
  X(bool, EnvCanRedo, ())                                     \
  X(bool, EnvUndo, ())                                        \
  X(bool, EnvRedo, ())                                        \
  X(bool, EnvClipboardSetText, (Str))                         \
  X(bool, EnvClipboardGetText, (qel_CUtilStr&))               \
  X(bool, EnvClipboardHasText, ())                            \
  X(bool, EnvAskYesNo, (Str, Str))                            \
  X(bool, EnvAskText, (qel_CUtilStr&, Str, Str))              \
  X(bool, EnvAskPath, (qel_CUtilStr&, Str, bool))             \
  X(void, EnvProgressBegin, (Str, int))                       \
  X(bool, EnvProgressStep, (int))                             \
  X(void, EnvProgressEnd, ())

// Numbers the operations in list order from zero, so kEnvGetMainWnd is 0 and kOpCnt, which follows
// the last entry, equals the length of the list.
#define QEL_TEST_ENV_IDX(ret, name, params) k##name,
enum OpIdx { QEL_TEST_ENV_OPS(QEL_TEST_ENV_IDX) kOpCnt };

template <class T>
T Nothing() {
  // Value-initialisation gives null, false, 0 or an empty class object, and T() is also allowed in
  // a return when T is void, so one macro body serves every result type in the list.
  return T();
}

// One layer implements one operation (doing nothing), except in the
// environment that leaves exactly that operation out.
#define QEL_TEST_ENV_LAYER(ret, name, params)            \
  template <class Base, int Skip>                        \
  struct Layer##name : Base {                            \
    ret name params override { return Nothing<ret>(); }  \
  };                                                     \
  template <class Base>                                  \
  struct Layer##name<Base, k##name> : Base {};
// Each entry becomes a class template over its base, plus a partial specialisation chosen when
// Skip equals the entry's number. The override keyword turns a mismatch with the environment's
// signature into a compile error. The alias below nests the layers around qel_CGuiInterfEnv,
// EnvGetMainWnd outermost and EnvProgressEnd innermost, and hands each the same Skip.
QEL_TEST_ENV_OPS(QEL_TEST_ENV_LAYER)

#define QEL_TEST_ENV_OPEN(ret, name, params) Layer##name<
#define QEL_TEST_ENV_CLOSE(ret, name, params) , Skip>

// The environment that implements every operation but the one numbered
// `Skip`; Skip = -1 implements all.
template <int Skip>
using EnvWithout =
    QEL_TEST_ENV_OPS(QEL_TEST_ENV_OPEN) qel_CGuiInterfEnv
        QEL_TEST_ENV_OPS(QEL_TEST_ENV_CLOSE);

using FullEnv = EnvWithout<-1>;

// The index pack 0 to 57 instantiates one environment per left-out operation, and the fold is true
// only if each of them is abstract. An operation with a default body in the environment would make
// its entry false, since omitting its layer would leave nothing pure.
template <std::size_t... I>
constexpr bool EveryOneMissingIsAbstract(std::index_sequence<I...>) {
  return (std::is_abstract_v<EnvWithout<static_cast<int>(I)>> && ...);
}

TEST(Env, OnlyAFullImplementationCanBeInstantiated) {
  static_assert(kOpCnt == 58, "the list names every operation once");
  EXPECT_TRUE(std::is_abstract_v<qel_CGuiInterfEnv>);
  EXPECT_TRUE(
      EveryOneMissingIsAbstract(std::make_index_sequence<kOpCnt>()));
  // This covers the opposite direction: a pure operation absent from the list would be overridden
  // by no layer and keep FullEnv abstract, which would also stop the next declaration from
  // compiling.
  EXPECT_FALSE(std::is_abstract_v<FullEnv>);
  FullEnv env;
  EXPECT_EQ(env.EnvGetMainWnd(), nullptr);
}

// Copy and assignment of every watchable class of the library: the copy
// starts without weak references, and each side keeps its own.
template <class T>
class WatchableCopy : public testing::Test {};

using WatchableTypes =
    testing::Types<FullEnv, qel_CGuiInterfDep, qel_CGuiInterfOwn,
                   qel_CGuiInterfTree, qel_CGuiInterfNode, qel_CGuiInterfProp,
                   qel_CGuiInterfIlk>;
// The test body is compiled and run once per listed type, so each needs a public default
// constructor, copy constructor and copy assignment.
TYPED_TEST_SUITE(WatchableCopy, WatchableTypes);

// A qel_CUtilEye reads as its target until the target is destroyed and as null afterwards. The
// test uses this to see which object each eye is attached to, first after copy construction and
// then after assignment.
TYPED_TEST(WatchableCopy, EachSideKeepsItsOwnEyes) {
  qel_CTestHeap heap;
  {
    std::unique_ptr<TypeParam> a(new TypeParam);
    std::unique_ptr<TypeParam> b(new TypeParam);
    ASSERT_TRUE(a && b);
    qel_CUtilEye<TypeParam> eyeA(a.get());
    qel_CUtilEye<TypeParam> eyeB(b.get());

    std::unique_ptr<TypeParam> copy(new TypeParam(*a));
    ASSERT_TRUE(copy);
    qel_CUtilEye<TypeParam> eyeCopy(copy.get());
    // Only the copy dies here. Had it taken over the original's attachments, eyeA would be cleared
    // along with eyeCopy.
    copy.reset();
    EXPECT_EQ(static_cast<TypeParam*>(eyeCopy), nullptr);
    EXPECT_EQ(static_cast<TypeParam*>(eyeA), a.get());

    *b = *a;
    // Both objects had an eye before the assignment. eyeB must still name b, which shows that the
    // assignment did not move it, and eyeA must still name a.
    EXPECT_EQ(static_cast<TypeParam*>(eyeB), b.get());
    EXPECT_EQ(static_cast<TypeParam*>(eyeA), a.get());
    a.reset();
    EXPECT_EQ(static_cast<TypeParam*>(eyeA), nullptr);
    EXPECT_EQ(static_cast<TypeParam*>(eyeB), b.get());
    // eyeB turning null proves that b still knew about it after being assigned to; a lost
    // attachment would leave a dangling address here.
    b.reset();
    EXPECT_EQ(static_cast<TypeParam*>(eyeB), nullptr);
  }
  EXPECT_EQ(heap.Live(), 0);
  EXPECT_EQ(heap.Mismatches(), 0);
}

// The initialisations that hand over an environment, with none and with one,
// with and without a chunk: nothing is kept (the chunk's count is back).
struct InitCase {
  // Becomes part of the generated test name, where only letters, digits and underscores are
  // allowed.
  const char* name;
  void (*init)(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk);
};
void PrintTo(const InitCase& c, std::ostream* os) { *os << c.name; }

const InitCase kInits[] = {
    {"IlkInit",
     [](qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk) {
       // The counted pointer ends the object when the lambda returns, so a chunk reference that
       // the object held only while it lived is released before the test checks the count.
       qel_CUtilPtr<qel_CGuiInterfIlk> ilk = new qel_CGuiInterfIlk;
       ilk->IlkInit(env, chunk);
     }},
    {"NodeInit",
     [](qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk) {
       qel_CUtilPtr<qel_CGuiInterfNode> node = new qel_CGuiInterfNode;
       // The same node is initialised twice, with an empty path and then a real one, so a
       // reference from the first call that the second fails to release would show up in the
       // chunk's count.
       node->NodeInit("", env, chunk);
       node->NodeInit("dir/file.txt", env, chunk);
     }},
    {"PropInit",
     [](qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk) {
       qel_CUtilPtr<qel_CGuiInterfProp> prop = new qel_CGuiInterfProp;
       prop->PropInit(env, chunk);
     }},
};

class EnvInit : public testing::TestWithParam<InitCase> {};

TEST_P(EnvInit, AcceptsNullAndKeepsNothing) {
  qel_CTestHeap heap;
  FullEnv env;
  qel_CUtilEye<qel_CGuiInterfEnv> envEye(&env);
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  // The four calls cover each mix of null and given arguments. The two that pass the chunk share
  // it, so one leaked reference from each would add up to a count of 3.
  GetParam().init(nullptr, nullptr);
  GetParam().init(nullptr, chunk);
  GetParam().init(&env, nullptr);
  GetParam().init(&env, chunk);
  EXPECT_EQ(chunk->RefCntGet(), 1);
  EXPECT_EQ(static_cast<qel_CGuiInterfEnv*>(envEye), &env);
  // The chunk is still held at this point, so a zero means that the test heap does not count it;
  // the check is about the objects the init functions made.
  EXPECT_EQ(heap.Live(), 0);
}

INSTANTIATE_TEST_SUITE_P(Inits, EnvInit, testing::ValuesIn(kInits),
                         [](const testing::TestParamInfo<InitCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
