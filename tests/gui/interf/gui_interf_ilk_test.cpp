// The kind: its neutral answers, CollectIlkArray, and the self test of its
// three views (order of calls, what is ended and released when, exceptions).
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/interf/gui_interf_ilk.h"
#include "support/test_heap.h"
#include "util/base/util_eye.h"

namespace {

using Log = std::vector<std::string>;

// --- Defaults ---------------------------------------------------------

TEST(IlkDefaults, DetectDescribeAndCreateNothing) {
  qel_CTestHeap heap;
  {
    qel_CUtilPtr<qel_CGuiInterfIlk> ilk = new qel_CGuiInterfIlk;
    qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
    chunk->SetName("named");
    ilk->IlkInit(nullptr, nullptr);
    ilk->IlkInit(nullptr, chunk);
    // The casts give both elements one type, which the braced list of a range-for needs, so that
    // each call is tried with no chunk and with a named one.
    for (qel_CUtilSnkChunk* c : {static_cast<qel_CUtilSnkChunk*>(nullptr),
                                 static_cast<qel_CUtilSnkChunk*>(chunk)}) {
      EXPECT_EQ(ilk->DetectByChunk(c), nullptr);
      EXPECT_EQ(ilk->GetChunkName(c), qel_CUtilStr(""));
      // Must have no effect; the chunk's name is compared with "named" at the end.
      ilk->SetChunkName(c, "renamed");
    }
    for (const char* path : {"", "a.txt", "dir/a.txt#c", "../x"}) {
      EXPECT_EQ(ilk->DetectByPath(path), nullptr) << path;
      ilk->CreateNewFile(path);
    }
    EXPECT_EQ(ilk->GetDesc(), qel_CUtilStr(""));
    EXPECT_FALSE(ilk->HasChunkName());
    EXPECT_EQ(ilk->CreateNode(), nullptr);
    EXPECT_EQ(ilk->CreateEdit(), nullptr);
    EXPECT_EQ(ilk->CreateProp(), nullptr);
    EXPECT_FALSE(ilk->CanCreateNewChunk());
    EXPECT_EQ(ilk->CreateNewChunk(), nullptr);
    EXPECT_FALSE(ilk->AllowEditAs());
    EXPECT_FALSE(ilk->CanCreateNewFile());
    EXPECT_EQ(ilk->GetDefaultNewName(), qel_CUtilStr(""));
    // The chunk kept its name and got no lasting reference.
    EXPECT_EQ(chunk->GetName(), qel_CUtilStr("named"));
    // One is the local pointer's reference. The heap count below is 1 for the kind alone although
    // the chunk is alive too, so this heap does not count chunks.
    EXPECT_EQ(chunk->RefCntGet(), 1);
    EXPECT_EQ(ilk->RefCntGet(), 1);
    // Nothing was created on the engine heap but the kind.
    EXPECT_EQ(heap.Live(), 1);
  }
  EXPECT_EQ(heap.Live(), 0);
}

TEST(IlkDefaults, GetIconEmptiesBothNames) {
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk = new qel_CGuiInterfIlk;
  // Both strings start filled so that the check can tell clearing them from leaving them alone.
  qel_CUtilStr icon("folder"), selected("folder-open");
  ilk->GetIcon(icon, selected);
  EXPECT_EQ(icon, qel_CUtilStr(""));
  EXPECT_EQ(selected, qel_CUtilStr(""));
}

TEST(IlkDefaults, CollectAppendsItselfWhateverTheArrayHolds) {
  qel_CTestHeap heap;
  {
    qel_CUtilPtr<qel_CGuiInterfIlk> a = new qel_CGuiInterfIlk;
    qel_CUtilPtr<qel_CGuiInterfIlk> b = new qel_CGuiInterfIlk;
    qel_CUtilPtr<qel_CGuiInterfIlk> self = new qel_CGuiInterfIlk;
    qel_CUtilPtrArray<qel_CGuiInterfIlk> ilks;
    ilks.InsertBack(a);
    ilks.InsertBack(b);
    // Appends at the end without clearing the array, so a and b keep places 0 and 1 and the kind
    // lands at 2.
    self->CollectIlkArray(ilks);
    ASSERT_EQ(ilks.GetCnt(), 3);
    EXPECT_EQ(ilks.GetAt(0), a);
    EXPECT_EQ(ilks.GetAt(1), b);
    EXPECT_EQ(ilks.GetAt(2), self);
    // One reference is the local pointer's and one the array's. The second call below adds a
    // duplicate entry and with it a third reference.
    EXPECT_EQ(self->RefCntGet(), 2);
    self->CollectIlkArray(ilks);
    ASSERT_EQ(ilks.GetCnt(), 4);
    EXPECT_EQ(ilks.GetAt(3), self);
    EXPECT_EQ(self->RefCntGet(), 3);
    EXPECT_EQ(a->RefCntGet(), 2);
  }
  EXPECT_EQ(heap.Live(), 0);
}

TEST(IlkDefaults, TypeIdentity) {
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk = new qel_CGuiInterfIlk;
  qel_CGuiInterfIlk* raw = ilk;
  EXPECT_STREQ(raw->RttiTypeName(), "qel_CGuiInterfIlk");
  EXPECT_EQ(raw->RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfIlk), raw);
  // A base part may sit at another address than the whole object, so the answer is compared with
  // what static_cast gives, not with raw.
  EXPECT_EQ(raw->RttiCast(&qel_UtilRttiDesc_qel_CCompObj),
            static_cast<qel_CCompObj*>(raw));
  EXPECT_EQ(raw->RttiCast(&qel_UtilRttiDesc_qel_CGuiInterfNode), nullptr);
}

// --- Self test of a kind that overrides nothing -------------------------

// Records every operation the self test calls, then answers the default.
class RecordingIlk : public qel_CGuiInterfIlk {
 public:
  // The log is held by reference and must outlive the kind. Calls the base makes to its own
  // virtual functions land in the log too, because they dispatch to these overrides; SelfTest
  // itself is not overridden.
  explicit RecordingIlk(Log& log) : m_Log(log) {}

  void IlkInit(qel_CGuiInterfEnv* e, qel_CUtilSnkChunk* c) override {
    Rec("IlkInit");
    qel_CGuiInterfIlk::IlkInit(e, c);
  }
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByChunk(qel_CUtilSnkChunk* c) override {
    Rec("DetectByChunk");
    return qel_CGuiInterfIlk::DetectByChunk(c);
  }
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByPath(const qel_CUtilStr& p) override {
    Rec("DetectByPath");
    return qel_CGuiInterfIlk::DetectByPath(p);
  }
  void CollectIlkArray(qel_CUtilPtrArray<qel_CGuiInterfIlk>& a) override {
    Rec("CollectIlkArray");
    qel_CGuiInterfIlk::CollectIlkArray(a);
  }
  qel_CUtilStr GetDesc() override {
    Rec("GetDesc");
    return qel_CGuiInterfIlk::GetDesc();
  }
  void GetIcon(qel_CUtilStr& i, qel_CUtilStr& s) override {
    Rec("GetIcon");
    qel_CGuiInterfIlk::GetIcon(i, s);
  }
  bool HasChunkName() override {
    Rec("HasChunkName");
    return qel_CGuiInterfIlk::HasChunkName();
  }
  qel_CUtilStr GetChunkName(qel_CUtilSnkChunk* c) override {
    Rec("GetChunkName");
    return qel_CGuiInterfIlk::GetChunkName(c);
  }
  void SetChunkName(qel_CUtilSnkChunk* c, const qel_CUtilStr& n) override {
    Rec("SetChunkName");
    qel_CGuiInterfIlk::SetChunkName(c, n);
  }
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override {
    Rec("CreateNode");
    return qel_CGuiInterfIlk::CreateNode();
  }
  qel_CGuiInterfDep* CreateEdit() override {
    Rec("CreateEdit");
    return qel_CGuiInterfIlk::CreateEdit();
  }
  qel_CUtilPtr<qel_CGuiInterfProp> CreateProp() override {
    Rec("CreateProp");
    return qel_CGuiInterfIlk::CreateProp();
  }
  bool CanCreateNewChunk() override {
    Rec("CanCreateNewChunk");
    return qel_CGuiInterfIlk::CanCreateNewChunk();
  }
  qel_CUtilPtr<qel_CUtilSnkChunk> CreateNewChunk() override {
    Rec("CreateNewChunk");
    return qel_CGuiInterfIlk::CreateNewChunk();
  }
  bool AllowEditAs() override {
    Rec("AllowEditAs");
    return qel_CGuiInterfIlk::AllowEditAs();
  }
  bool CanCreateNewFile() override {
    Rec("CanCreateNewFile");
    return qel_CGuiInterfIlk::CanCreateNewFile();
  }
  void CreateNewFile(const qel_CUtilStr& p) override {
    Rec("CreateNewFile");
    qel_CGuiInterfIlk::CreateNewFile(p);
  }
  qel_CUtilStr GetDefaultNewName() override {
    Rec("GetDefaultNewName");
    return qel_CGuiInterfIlk::GetDefaultNewName();
  }
  const char* RttiTypeName() override {
    Rec("RttiTypeName");
    return qel_CGuiInterfIlk::RttiTypeName();
  }
  void* RttiCast(const qel_CUtilRttiDesc* d) override {
    Rec("RttiCast");
    return qel_CGuiInterfIlk::RttiCast(d);
  }

 private:
  void Rec(const char* op) { m_Log.push_back(op); }
  Log& m_Log;
};

TEST(IlkSelfTest, KindOverridingNothingOnlyAsksForTheThreeViews) {
  qel_CTestHeap heap;
  Log log;
  qel_CUtilSet<qel_CUtilStr> results;
  // Put in beforehand to show that the self test adds to the set and does not clear it.
  results.Insert("earlier");
  {
    qel_CUtilPtr<RecordingIlk> ilk = new RecordingIlk(log);
    ilk->SelfTest(results);
  }
  // Each request for a view was answered with null, so there is nothing to test or destroy, and no
  // other recorded operation, such as GetDesc or IlkInit, is called.
  EXPECT_EQ(log, (Log{"CreateNode", "CreateEdit", "CreateProp"}));
  ASSERT_EQ(results.GetCnt(), 1);
  EXPECT_TRUE(results.Has("earlier"));
  EXPECT_EQ(heap.Live(), 0);
}

// --- Self test with views -------------------------------------------------

// How an editing view ends.
enum class EditEnd { kStays, kInSelfTest, kInDestroy };

struct Script {
  // Compared with the text passed to Step, so it must match a step name exactly, for example "edit
  // test".
  std::string throwAt;  // the step that throws; empty: none
  bool node = true, edit = true, prop = true;
  EditEnd editEnd = EditEnd::kStays;
  // Makes the kind hold a second counted reference, so the node outlives the self test.
  bool kindKeepsNode = false;
};

// Shared by the kind and its views: the event log and where to throw.
struct Stage {
  Log log;
  Script script;
  // Logs before throwing, so a step that fails is still in the log, followed by the destructors
  // that unwinding runs. The exception carries the step's name, which the test compares with
  // throwAt.
  void Step(const char* what) {
    log.push_back(what);
    if (script.throwAt == what) throw std::runtime_error(what);
  }
};

class StageNode : public qel_CGuiInterfNode {
 public:
  explicit StageNode(Stage& s) : m_S(s) {}
  // Writes to the log directly instead of through Step: an exception leaving a destructor would
  // end the program.
  ~StageNode() override { m_S.log.push_back("node dtor"); }
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& r) override {
    // A throw here skips the insert, which is why ThrowInNodeSelfTest expects an empty result set.
    m_S.Step("node test");
    r.Insert("node");
  }
  // Logged so that a call would be noticed: no expected log holds this step or "prop destroy", as
  // the node and the prop end when their references are released.
  void DepDestroy() override { m_S.Step("node destroy"); }

 private:
  Stage& m_S;
};

class StageEdit : public qel_CGuiInterfDep {
 public:
  explicit StageEdit(Stage& s) : m_S(s) {}
  ~StageEdit() override { m_S.log.push_back("edit dtor"); }
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& r) override {
    m_S.Step("edit test");
    r.Insert("edit");
    // Comes last because nothing of the object may be touched after it deletes itself. The self
    // test then has to notice the end without using its old pointer.
    if (m_S.script.editEnd == EditEnd::kInSelfTest) delete this;
  }
  void DepDestroy() override {
    // A throw here leaves before the deletion, so the view stays alive whatever editEnd says.
    m_S.Step("edit destroy");
    if (m_S.script.editEnd == EditEnd::kInDestroy) delete this;
  }

 private:
  Stage& m_S;
};

class StageProp : public qel_CGuiInterfProp {
 public:
  explicit StageProp(Stage& s) : m_S(s) {}
  ~StageProp() override { m_S.log.push_back("prop dtor"); }
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& r) override {
    m_S.Step("prop test");
    r.Insert("prop");
  }
  void DepDestroy() override { m_S.Step("prop destroy"); }

 private:
  Stage& m_S;
};

class StageIlk : public qel_CGuiInterfIlk {
 public:
  explicit StageIlk(Stage& s) : m_S(s) {}

  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override {
    m_S.Step("CreateNode");
    // The step is logged before null is returned, so NoNodeNoProp still shows CreateNode, with no
    // node test after it.
    if (!m_S.script.node) return nullptr;
    qel_CUtilPtr<qel_CGuiInterfNode> node = new StageNode(m_S);
    if (m_S.script.kindKeepsNode) m_Kept = node;
    return node;
  }
  qel_CGuiInterfDep* CreateEdit() override {
    m_S.Step("CreateEdit");
    if (!m_S.script.edit) return nullptr;
    auto* edit = new StageEdit(m_S);
    // An eye and not a plain pointer, since the view may delete itself during the self test;
    // Edit() then answers null.
    m_Edit = edit;
    // Handed out as a raw pointer with no counted reference, so no smart pointer here ends it.
    return edit;
  }
  qel_CUtilPtr<qel_CGuiInterfProp> CreateProp() override {
    m_S.Step("CreateProp");
    if (!m_S.script.prop) return nullptr;
    return new StageProp(m_S);
  }

  // The editing view handed out, while it lives.
  qel_CGuiInterfDep* Edit() const { return m_Edit; }

 private:
  Stage& m_S;
  // Held until the kind itself goes, so in KindKeepsNode the node's destructor runs after the log
  // has been compared.
  qel_CUtilPtr<qel_CGuiInterfNode> m_Kept;
  qel_CUtilEye<qel_CGuiInterfDep> m_Edit;
};

struct SelfTestCase {
  const char* name;
  Script script;
  Log expectedLog;                   // up to the end of SelfTest
  std::vector<std::string> results;  // what the set holds then
  bool editAliveAfter;
};
void PrintTo(const SelfTestCase& c, std::ostream* os) { *os << c.name; }

Script Throwing(const char* step) {
  Script s;
  s.throwAt = step;
  return s;
}
Script Edit(EditEnd end) {
  Script s;
  s.editEnd = end;
  return s;
}
Script Without(bool node, bool edit, bool prop) {
  Script s;
  s.node = node;
  s.edit = edit;
  s.prop = prop;
  return s;
}
Script KindKeepsNode() {
  Script s;
  s.kindKeepsNode = true;
  return s;
}

// The expected logs spell out the order. Node, edit and prop are made and tested in turn, and the
// node is held to the end, so in EditStays its destructor follows the prop's. In
// EditEndsInSelfTest the view is gone after its test, so there is no "edit destroy". When a step
// throws, the counted views made so far are released but the editing view is left alone:
// ThrowInEditSelfTest goes from "edit test" straight to "node dtor" and expects the view alive.
const SelfTestCase kSelfTests[] = {
    {"EditStays",
     Edit(EditEnd::kStays),
     {"CreateNode", "node test", "CreateEdit", "edit test", "edit destroy",
      "CreateProp", "prop test", "prop dtor", "node dtor"},
     {"edit", "node", "prop"},
     true},
    {"EditEndsInSelfTest",
     Edit(EditEnd::kInSelfTest),
     {"CreateNode", "node test", "CreateEdit", "edit test", "edit dtor",
      "CreateProp", "prop test", "prop dtor", "node dtor"},
     {"edit", "node", "prop"},
     false},
    {"EditEndsInDestroy",
     Edit(EditEnd::kInDestroy),
     {"CreateNode", "node test", "CreateEdit", "edit test", "edit destroy",
      "edit dtor", "CreateProp", "prop test", "prop dtor", "node dtor"},
     {"edit", "node", "prop"},
     false},
    {"NoEdit",
     Without(true, false, true),
     {"CreateNode", "node test", "CreateEdit", "CreateProp", "prop test",
      "prop dtor", "node dtor"},
     {"node", "prop"},
     false},
    {"NoNodeNoProp",
     Without(false, true, false),
     {"CreateNode", "CreateEdit", "edit test", "edit destroy", "CreateProp"},
     {"edit"},
     true},
    {"KindKeepsNode",
     KindKeepsNode(),
     {"CreateNode", "node test", "CreateEdit", "edit test", "edit destroy",
      "CreateProp", "prop test", "prop dtor"},
     {"edit", "node", "prop"},
     true},
    {"ThrowInCreateNode", Throwing("CreateNode"), {"CreateNode"}, {}, false},
    {"ThrowInNodeSelfTest",
     Throwing("node test"),
     {"CreateNode", "node test", "node dtor"},
     {},
     false},
    {"ThrowInCreateEdit",
     Throwing("CreateEdit"),
     {"CreateNode", "node test", "CreateEdit", "node dtor"},
     {"node"},
     false},
    {"ThrowInEditSelfTest",
     Throwing("edit test"),
     {"CreateNode", "node test", "CreateEdit", "edit test", "node dtor"},
     {"node"},
     true},
    {"ThrowInEditDestroy",
     Throwing("edit destroy"),
     {"CreateNode", "node test", "CreateEdit", "edit test", "edit destroy",
      "node dtor"},
     {"edit", "node"},
     true},
    {"ThrowInCreateProp",
     Throwing("CreateProp"),
     {"CreateNode", "node test", "CreateEdit", "edit test", "edit destroy",
      "CreateProp", "node dtor"},
     {"edit", "node"},
     true},
    {"ThrowInPropSelfTest",
     Throwing("prop test"),
     {"CreateNode", "node test", "CreateEdit", "edit test", "edit destroy",
      "CreateProp", "prop test", "prop dtor", "node dtor"},
     {"edit", "node"},
     true},
};

class IlkSelfTest : public testing::TestWithParam<SelfTestCase> {};

TEST_P(IlkSelfTest, EndsAndReleasesViewsInOrder) {
  const SelfTestCase& c = GetParam();
  qel_CTestHeap heap;
  {
    // Declared before the kind so that it outlives it: the kind and the views keep references to
    // it, and the views log even from their destructors.
    Stage stage;
    stage.script = c.script;
    qel_CUtilPtr<StageIlk> ilk = new StageIlk(stage);
    qel_CUtilSet<qel_CUtilStr> results;
    if (c.script.throwAt.empty()) {
      ilk->SelfTest(results);
    } else {
      try {
        ilk->SelfTest(results);
        ADD_FAILURE() << "the exception did not pass on";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(c.script.throwAt, e.what());
      }
    }
    // Compared before the leftover view is deleted and the kind released, because both can append
    // further destructor entries.
    EXPECT_EQ(stage.log, c.expectedLog);
    // Equal size plus the presence of each expected name amounts to equal sets, as the names
    // within a row are distinct.
    ASSERT_EQ(results.GetCnt(), static_cast<int>(c.results.size()));
    for (const std::string& r : c.results)
      EXPECT_TRUE(results.Has(r.c_str())) << r;

    // A view that stays alive is its holder's to end; deleting it now also
    // shows that the self test left no eye attached to it.
    qel_CGuiInterfDep* edit = ilk->Edit();
    // For EditEndsInDestroy the eye is already null here; for ThrowInEditDestroy it still names
    // the view.
    EXPECT_EQ(edit != nullptr, c.editAliveAfter);
    if (edit != nullptr) {
      EXPECT_TRUE(edit->DepFlush());
      delete edit;
    }
    // Drops the kind, and a node it kept, while the stage that the node logs to still exists.
    ilk = nullptr;
  }
  EXPECT_EQ(heap.Live(), 0);
  EXPECT_EQ(heap.Mismatches(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, IlkSelfTest, testing::ValuesIn(kSelfTests),
                         [](const testing::TestParamInfo<SelfTestCase>& p) {
                           // The name becomes a test suffix, so it may hold only letters, digits
                           // and underscores.
                           return std::string(p.param.name);
                         });

}  // namespace
