// The binding of tree items to nodes, on a real wxTreeCtrl in a real
// application: look-up, binding and rebinding, foreign item data, memory
// failure, the position of a dependent, item deletion by the binding and by
// the control itself, facades without a control, and facades that throw.
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_prop.h"
#include "support/test_heap.h"
#include "support/test_tree.h"
#include "support/test_wxapp.h"
#include "util/base/util_eye.h"

namespace {

using Log = std::vector<std::string>;

// A node that logs its DepDestroy and its destruction, and can run code
// from its destructor.
class LogNode : public qel_CGuiInterfNode {
 public:
  // The log is kept by reference and must outlive the node. The fixture sees to that: TearDown
  // destroys the control, and with it the items' references, while m_Log still exists.
  LogNode(Log& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
  ~LogNode() override {
    if (m_OnDtor) m_OnDtor();
    m_Log.push_back("dtor " + m_Name);
  }
  void DepDestroy() override { m_Log.push_back("destroy " + m_Name); }

  // Optional; an empty function is skipped. What it captures must still exist when the last
  // reference goes, which may be an item's and not the test's.
  std::function<void()> m_OnDtor;

 private:
  Log& m_Log;
  std::string m_Name;
};

// Item data of a class that is not the binding's; counts its destruction.
class ForeignData : public wxTreeItemData {
 public:
  explicit ForeignData(int& deleted) : m_Deleted(deleted) {}
  ~ForeignData() override { ++m_Deleted; }

 private:
  int& m_Deleted;
};

// The test facade that also logs its item deletions into the nodes' log.
class LogTree : public qel_CTestTree {
 public:
  LogTree(wxTreeCtrl* ctrl, Log& log) : qel_CTestTree(ctrl), m_Log(log) {}
  // Logs before it forwards, so the entry is there even if the base call throws. The
  // DestroyDeleteItem case relies on this: its expected log ends with "delete item" although the
  // item stays.
  void TreeDeleteItem(const wxTreeItemId& item) override {
    m_Log.push_back("delete item");
    qel_CTestTree::TreeDeleteItem(item);
  }

 private:
  Log& m_Log;
};

// Walks the real control's children but answers null for the control.
class NoCtrlTree : public qel_CTestTree {
 public:
  using qel_CTestTree::qel_CTestTree;
  // The base is still called but its result is dropped, so look-ups find no item data while the
  // children can still be walked.
  wxTreeCtrl* TreeGetTreeCtrl() override {
    qel_CTestTree::TreeGetTreeCtrl();
    return nullptr;
  }
};

// Keeps every default of the facade; only counts item deletions.
class DefaultTree : public qel_CGuiInterfTree {
 public:
  void TreeDeleteItem(const wxTreeItemId& item) override {
    ++m_Deletes;
    qel_CGuiInterfTree::TreeDeleteItem(item);
  }
  int m_Deletes = 0;
};

// A wxWidgets assertion is a fault of the caller: fail the test instead of
// showing a dialog.
void FailOnWxAssert(const wxString& file, int line, const wxString& func,
                    const wxString& cond, const wxString& msg) {
  ADD_FAILURE() << "wx assertion " << cond << " (" << msg << ") in " << func
                << " at " << file << ":" << line;
}

// A root with three children; the first child has two children of its own.
// The counting heap is installed for the whole test and checked at the end:
// every node and item data made in a test is gone by then.
class Binding : public testing::Test {
 protected:
  // Members are initialized in the order of their declaration: the assertion handler is swapped
  // before the control is made, so assertions from its creation are caught too, and the control
  // exists before the facades that are given it.
  Binding()
      : m_OldAssert(wxSetAssertHandler(FailOnWxAssert)),
        m_Ctrl(new wxTreeCtrl(qel_TestFrame(), wxID_ANY)),
        m_Tree(m_Ctrl, m_Log),
        m_Walker(m_Ctrl) {
    Build();
  }
  ~Binding() override { wxSetAssertHandler(m_OldAssert); }

  // Runs after the test body, when its local node pointers have gone. Destroying the control gives
  // back the references its items hold; this has to come before the heap is read, or bound nodes
  // would count as live.
  void TearDown() override {
    if (m_Ctrl != nullptr) m_Ctrl->Destroy();
    m_Ctrl = nullptr;
    EXPECT_EQ(m_Heap.Live(), 0);
    EXPECT_EQ(m_Heap.Mismatches(), 0);
  }

  // (Re)builds the items: a root, three children, two grandchildren.
  void Build() {
    // Clears first, so that a second call releases what the old items held. Ids saved from before
    // are stale afterwards, and m_Kids and m_Grand are filled again. The control ends with six
    // items: 1 + 3 + 2.
    m_Ctrl->DeleteAllItems();
    m_Root = m_Ctrl->AddRoot("root");
    for (wxTreeItemId& kid : m_Kids) kid = m_Ctrl->AppendItem(m_Root, "kid");
    for (wxTreeItemId& g : m_Grand) g = m_Ctrl->AppendItem(m_Kids[0], "grand");
  }
  // A new node, held by the returned pointer only.
  qel_CUtilPtr<LogNode> Make(const char* name) {
    // The pointer takes the first reference, so the node starts with a count of 1 and ends with
    // the test's pointer unless an item holds it as well.
    qel_CUtilPtr<LogNode> node = new LogNode(m_Log, name);
    EXPECT_NE(node, nullptr);
    return node;
  }
  qel_CGuiInterfNode* NodeOf(const wxTreeItemId& item) {
    return qel_CGuiInterfNode::NodeOfTreeItemId(&m_Tree, item);
  }
  void Assign(const wxTreeItemId& item, qel_CGuiInterfNode* node) {
    qel_CGuiInterfNode::NodeAssign(&m_Tree, item, node);
  }
  static qel_CGuiInterfDep* DepOf(qel_CGuiInterfNode* node) { return node; }

  qel_CTestHeap m_Heap;
  wxAssertHandler_t m_OldAssert;
  Log m_Log;
  wxTreeCtrl* m_Ctrl;
  LogTree m_Tree;
  NoCtrlTree m_Walker;
  DefaultTree m_Default;
  wxTreeItemId m_Root, m_Kids[3], m_Grand[2];
};

// --- Look-up and binding ----------------------------------------------

TEST_F(Binding, LookUpAnswersNullWhereThereIsNoBinding) {
  qel_CUtilPtr<LogNode> n = Make("n");
  // The bound item is the one used with the facades that have no control, so null there comes from
  // the facade and not from an item that lacks a node.
  Assign(m_Kids[1], n);
  qel_CTestTree nullCtrl(nullptr);
  const struct {
    const char* name;
    qel_CGuiInterfTree* tree;
    wxTreeItemId item;
  } kCases[] = {
      {"null tree", nullptr, m_Kids[1]},
      {"default facade", &m_Default, m_Kids[1]},
      {"facade with null control", &nullCtrl, m_Kids[1]},
      {"walker without control", &m_Walker, m_Kids[1]},
      {"invalid id", &m_Tree, wxTreeItemId()},
      {"unbound item", &m_Tree, m_Kids[0]},
      {"unbound root", &m_Tree, m_Root},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(qel_CGuiInterfNode::NodeOfTreeItemId(c.tree, c.item), nullptr)
        << c.name;
  EXPECT_EQ(NodeOf(m_Kids[1]), n);
}

TEST_F(Binding, AssignBindsAndTakesOneReferencePerItem) {
  qel_CUtilPtr<LogNode> n = Make("n");
  EXPECT_EQ(n->RefCntGet(), 1);
  Assign(m_Kids[0], n);
  EXPECT_EQ(NodeOf(m_Kids[0]), n);
  EXPECT_EQ(n->RefCntGet(), 2);
  Assign(m_Kids[2], n);
  EXPECT_EQ(NodeOf(m_Kids[2]), n);
  EXPECT_EQ(n->RefCntGet(), 3);
  EXPECT_EQ(NodeOf(m_Kids[1]), nullptr);
  // The item's reference alone keeps the node.
  LogNode* raw = n;
  // Three references less the test's own leave 2, one for each bound item; raw stays valid because
  // of them.
  n = nullptr;
  EXPECT_EQ(raw->RefCntGet(), 2);
  EXPECT_EQ(NodeOf(m_Kids[0]), raw);
  EXPECT_TRUE(m_Log.empty());
}

TEST_F(Binding, RebindingToTheSameNodeKeepsIt) {
  LogNode* raw = nullptr;
  {
    qel_CUtilPtr<LogNode> n = Make("n");
    raw = n;
    Assign(m_Kids[0], n);
  }
  // With the local pointer gone, the item holds the last reference. An Assign that released the
  // old node before taking the new reference would end it here.
  ASSERT_EQ(raw->RefCntGet(), 1);
  qel_CUtilEye<qel_CGuiInterfNode> eye(raw);
  Assign(m_Kids[0], raw);
  // The eye goes null when its node ends, so it is asked before raw is dereferenced; the fatal
  // check stops the test before a dangling pointer is used.
  ASSERT_EQ(static_cast<qel_CGuiInterfNode*>(eye), raw);
  EXPECT_EQ(raw->RefCntGet(), 1);
  EXPECT_EQ(NodeOf(m_Kids[0]), raw);
  EXPECT_TRUE(m_Log.empty());
}

TEST_F(Binding, ReplacingEndsTheOldNodeDuringTheCall) {
  qel_CGuiInterfNode* seenByOldDtor = nullptr;
  qel_CUtilEye<qel_CGuiInterfNode> oldEye;
  {
    qel_CUtilPtr<LogNode> n = Make("n");
    n->m_OnDtor = [this, &seenByOldDtor] { seenByOldDtor = NodeOf(m_Kids[1]); };
    Assign(m_Kids[1], n);
    oldEye = n;
  }
  qel_CUtilPtr<LogNode> m = Make("m");
  Assign(m_Kids[1], m);
  EXPECT_EQ(static_cast<qel_CGuiInterfNode*>(oldEye), nullptr);
  EXPECT_EQ(m_Log, Log{"dtor n"});
  // The new binding is already in place when the old node ends: code run from the destructor finds
  // m, not the dying node and not an unbound item.
  EXPECT_EQ(seenByOldDtor, m);
  EXPECT_EQ(NodeOf(m_Kids[1]), m);
  EXPECT_EQ(m->RefCntGet(), 2);
}

TEST_F(Binding, AssignThatCannotBindChangesNothing) {
  qel_CUtilPtr<LogNode> n = Make("n");
  // The first child keeps n throughout. The "null node" case aims at this very item, so a null
  // must not act as a request to unbind.
  Assign(m_Kids[0], n);
  qel_CTestTree nullCtrl(nullptr);
  const struct {
    const char* name;
    qel_CGuiInterfTree* tree;
    wxTreeItemId item;
    bool nullNode;
  } kCases[] = {
      {"null node", &m_Tree, m_Kids[0], true},
      {"null node on unbound item", &m_Tree, m_Kids[1], true},
      {"null tree", nullptr, m_Kids[1], false},
      {"default facade", &m_Default, m_Kids[1], false},
      {"facade with null control", &nullCtrl, m_Kids[1], false},
      {"walker without control", &m_Walker, m_Kids[1], false},
      {"invalid id", &m_Tree, wxTreeItemId(), false},
  };
  const int allocations = m_Heap.Allocations();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    qel_CUtilPtr<LogNode> other = Make("other");
    // Read after Make, whose own allocation would otherwise count. From here the call must not
    // allocate at all, which rules out item data that is made and then thrown away.
    const int allocated = m_Heap.Allocations();
    qel_CGuiInterfNode* node = other;
    qel_CGuiInterfNode::NodeAssign(c.tree, c.item,
                                   c.nullNode ? nullptr : node);
    EXPECT_EQ(m_Heap.Allocations(), allocated);
    EXPECT_EQ(other->RefCntGet(), 1);
    EXPECT_EQ(NodeOf(m_Kids[0]), n);
    EXPECT_EQ(n->RefCntGet(), 2);
    for (const wxTreeItemId& item : {m_Kids[1], m_Kids[2]})
      EXPECT_EQ(m_Ctrl->GetItemData(item), nullptr);
  }
  // The nodes made by Make must have raised the counter; otherwise the equal counts above would
  // prove nothing.
  EXPECT_GT(m_Heap.Allocations(), allocations);
}

// Each operation asks the facade exactly what it needs, in its own order:
// the control once per look-up (before the id is tested), nothing for a
// null node, one first-child call and one step per child walked, and the
// deletion only for a valid id.
TEST_F(Binding, OperationsCallTheFacadeOnlyAsTheyNeed) {
  // Node a sits on the third child and on the second grandchild, so the same dependent gives
  // position 2 under the root and 1 under the first child.
  qel_CUtilPtr<LogNode> a = Make("a"), unplaced = Make("c");
  Assign(m_Kids[2], a);
  Assign(m_Grand[1], a);
  using Run = std::function<void()>;
  // The cases run in this order on one tree: the "assign" case binds the second child for those
  // that follow, and the destroy case comes last because it removes an item.
  const struct {
    const char* name;
    Run run;
    int calls[qel_CTestTree::kOpCnt];  // control, first child, next, delete
  } kCases[] = {
      {"look-up of a bound item", [&] { NodeOf(m_Kids[2]); }, {1, 0, 0, 0}},
      {"look-up of an invalid id", [&] { NodeOf(wxTreeItemId()); },
       {1, 0, 0, 0}},
      {"assign of a null node", [&] { Assign(m_Kids[0], nullptr); },
       {0, 0, 0, 0}},
      {"assign to an invalid id", [&] { Assign(wxTreeItemId(), unplaced); },
       {1, 0, 0, 0}},
      {"assign", [&] { Assign(m_Kids[1], unplaced); }, {1, 0, 0, 0}},
      {"position of the third child",
       [&] {
         // One first-child call, then two steps, and a look-up on each of the three children give
         // {3, 1, 2, 0}. The walk stops at the match, without a step past it.
         EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Tree, m_Root, DepOf(a)),
                   2);
       },
       {3, 1, 2, 0}},
      {"position of a dependent bound elsewhere",
       [&] {
         // The second child has no children, so the walk ends after the first-child call and no
         // look-up is made.
         EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Tree, m_Kids[1],
                                                    DepOf(a)),
                   -1);
       },
       {0, 1, 0, 0}},
      {"position among grandchildren",
       [&] {
         EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Tree, m_Kids[0],
                                                    DepOf(a)),
                   1);
       },
       {2, 1, 1, 0}},
      {"destroy of a bound item",
       [&] { qel_CGuiInterfNode::NodeDestroyItem(&m_Tree, m_Grand[1]); },
       {1, 0, 0, 1}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The counters run on from case to case, so each case is judged by the difference.
    int before[qel_CTestTree::kOpCnt];
    for (int op = 0; op < qel_CTestTree::kOpCnt; ++op)
      before[op] = m_Tree.Calls(static_cast<qel_CTestTree::Op>(op));
    c.run();
    for (int op = 0; op < qel_CTestTree::kOpCnt; ++op)
      EXPECT_EQ(m_Tree.Calls(static_cast<qel_CTestTree::Op>(op)) - before[op],
                c.calls[op])
          << "op " << op;
  }
}

// --- Foreign item data and memory failure -----------------------------

TEST_F(Binding, ForeignDataReadsAsUnbound) {
  int deleted = 0;
  qel_CUtilPtr<LogNode> a = Make("a");
  Assign(m_Kids[0], a);
  m_Ctrl->SetItemData(m_Kids[1], new ForeignData(deleted));
  Assign(m_Kids[2], a);
  EXPECT_EQ(NodeOf(m_Kids[1]), nullptr);
  // A null dependent matches the first child that reads as unbound. The children read as a, null,
  // a, so the answer is 1, while a itself is found at 0, the first of its two places.
  EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Tree, m_Root, nullptr), 1);
  EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Tree, m_Root, DepOf(a)), 0);
  EXPECT_EQ(deleted, 0);
  qel_CGuiInterfNode::NodeDestroyItem(&m_Tree, m_Kids[1]);
  EXPECT_EQ(m_Log, Log{"delete item"});
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(m_Ctrl->GetChildrenCount(m_Root, false), 2u);
}

TEST_F(Binding, AssignDeletesForeignDataOnceAndBinds) {
  int deleted = 0;
  m_Ctrl->SetItemData(m_Kids[1], new ForeignData(deleted));
  qel_CUtilPtr<LogNode> n = Make("n");
  Assign(m_Kids[1], n);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(NodeOf(m_Kids[1]), n);
  EXPECT_EQ(n->RefCntGet(), 2);
  // The old data no longer belongs to the item, so deleting the item must not delete it a second
  // time; the binding that replaced it gives back its reference.
  m_Ctrl->Delete(m_Kids[1]);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(n->RefCntGet(), 1);
}

TEST_F(Binding, AllocationFailureDeletesOldDataAndLeavesItemUnbound) {
  int deleted = 0;
  qel_CUtilPtr<LogNode> m = Make("m");
  {
    qel_CUtilPtr<LogNode> n = Make("n");
    Assign(m_Kids[0], n);
  }
  m_Ctrl->SetItemData(m_Kids[1], new ForeignData(deleted));
  const int live = m_Heap.Live();
  for (const wxTreeItemId& item : {m_Kids[0], m_Kids[1], m_Kids[2]}) {
    // Armed anew on each round, so the first allocation inside Assign is the one that fails; Fired
    // confirms that Assign did try to allocate.
    m_Heap.FailAt(1);
    Assign(item, m);
    EXPECT_TRUE(m_Heap.Fired());
    EXPECT_EQ(NodeOf(item), nullptr);
    // The item must not go on pointing at data that has been deleted.
    EXPECT_EQ(m_Ctrl->GetItemData(item), nullptr);
  }
  m_Heap.FailAt(0);
  EXPECT_EQ(m_Log, Log{"dtor n"});
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(m->RefCntGet(), 1);
  // n and its item data went back; nothing new was made.
  EXPECT_EQ(m_Heap.Live(), live - 2);
  // The items bind normally once memory is there again.
  Assign(m_Kids[1], m);
  EXPECT_EQ(NodeOf(m_Kids[1]), m);
}

// --- Position of a dependent --------------------------------------------

struct IdxCase {
  // Also becomes part of the test's name, for which gtest allows letters, digits and underscores
  // without repeats; hence no spaces here, unlike in the tables above.
  const char* name;
  const char* kids;  // node bound to each child: 'a', 'b', or '-' (none)
  char dep;          // 'a', 'b', 'c' (bound nowhere), '0' (null), 'p'
                     // (a panel) or 'e' (an editing view)
  int expected;
};
// gtest finds this overload by argument-dependent look-up, so it has to stay in the namespace of
// IdxCase.
void PrintTo(const IdxCase& c, std::ostream* os) { *os << c.name; }

// Read "a-b" as first child bound to a, second unbound, third bound to b: a null dependent gives
// 1, since an unbound child reads as null. With "aba" there is no such child and the answer is -1.
// When a node is bound twice, as in "a-a", the lowest position counts.
const IdxCase kIdxCases[] = {
    {"ThirdOfUnboundFirst", "--a", 'a', 2},
    {"FirstOfTwo", "a-a", 'a', 0},
    {"Second", "ab-", 'b', 1},
    {"Unplaced", "ab-", 'c', -1},
    {"NullFindsFirstUnbound", "a-b", '0', 1},
    {"NullFindsFirstWhenNoneBound", "---", '0', 0},
    {"NullWhenAllBound", "aba", '0', -1},
    {"PanelNeverFound", "---", 'p', -1},
    {"EditNeverFound", "a-b", 'e', -1},
};

class BindingIdx : public Binding,
                   public testing::WithParamInterface<IdxCase> {};

TEST_P(BindingIdx, PositionAmongChildren) {
  const IdxCase& c = GetParam();
  qel_CUtilPtr<LogNode> a = Make("a"), b = Make("b"), unplaced = Make("c");
  // The panel is counted and so lives in a qel_CUtilPtr, whereas the plain dependent can sit on
  // the stack. Neither is bound to an item, and being non-null they must not match an unbound
  // child either.
  qel_CUtilPtr<qel_CGuiInterfProp> panel = new qel_CGuiInterfProp;
  qel_CGuiInterfDep edit;
  for (int i = 0; i < 3; ++i) {
    if (c.kids[i] == 'a') Assign(m_Kids[i], a);
    if (c.kids[i] == 'b') Assign(m_Kids[i], b);
  }
  qel_CGuiInterfDep* dep = nullptr;
  switch (c.dep) {
    case 'a': dep = DepOf(a); break;
    case 'b': dep = DepOf(b); break;
    case 'c': dep = DepOf(unplaced); break;
    case 'p': dep = panel; break;
    case 'e': dep = &edit; break;
    default: break;
  }
  const int allocations = m_Heap.Allocations();
  EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Tree, m_Root, dep), c.expected);
  EXPECT_EQ(m_Heap.Allocations(), allocations);
  // Without a control every child reads as unbound.
  EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Walker, m_Root, dep),
            dep == nullptr ? 0 : -1);
  // No children, no tree, or a facade that cannot walk: nothing is found.
  for (qel_CGuiInterfTree* tree : {static_cast<qel_CGuiInterfTree*>(&m_Tree),
                                   static_cast<qel_CGuiInterfTree*>(&m_Walker)})
    EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(tree, m_Kids[2], dep), -1);
  EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(nullptr, m_Root, dep), -1);
  EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Default, m_Root, dep), -1);
  EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Tree, wxTreeItemId(), dep), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BindingIdx, testing::ValuesIn(kIdxCases),
                         [](const testing::TestParamInfo<IdxCase>& p) {
                           return std::string(p.param.name);
                         });

// --- Deleting items through the binding ---------------------------------

TEST_F(Binding, DestroyItemOfInvalidIdTouchesNoFacade) {
  // An invalid id with a real facade, then a valid id without a facade; both must return before a
  // call goes out. Build works on the control directly, so the counters are still at zero here.
  qel_CGuiInterfNode::NodeDestroyItem(&m_Tree, wxTreeItemId());
  qel_CGuiInterfNode::NodeDestroyItem(nullptr, m_Kids[0]);
  for (int op = 0; op < qel_CTestTree::kOpCnt; ++op)
    EXPECT_EQ(m_Tree.Calls(static_cast<qel_CTestTree::Op>(op)), 0) << op;
  EXPECT_EQ(m_Ctrl->GetCount(), 6u);
}

TEST_F(Binding, DestroyItemOfUnboundItemOnlyDeletesIt) {
  qel_CGuiInterfNode::NodeDestroyItem(&m_Tree, m_Kids[1]);
  EXPECT_EQ(m_Log, Log{"delete item"});
  EXPECT_EQ(m_Tree.Calls(qel_CTestTree::kDeleteItem), 1);
  EXPECT_EQ(m_Ctrl->GetChildrenCount(m_Root, false), 2u);
}

TEST_F(Binding, DestroyItemEndsTheNodeThenDeletesTheItem) {
  qel_CUtilPtr<LogNode> held = Make("held");
  {
    qel_CUtilPtr<LogNode> n = Make("n");
    Assign(m_Kids[1], n);
    Assign(m_Kids[2], held);
  }
  qel_CGuiInterfNode::NodeDestroyItem(&m_Tree, m_Kids[1]);
  // DepDestroy comes first, while the item still exists; then the deletion is asked for, and the
  // node's destructor follows once the item gives up the last reference.
  EXPECT_EQ(m_Log, (Log{"destroy n", "delete item", "dtor n"}));
  m_Log.clear();
  qel_CGuiInterfNode::NodeDestroyItem(&m_Tree, m_Kids[2]);
  // A node held elsewhere gets DepDestroy too but outlives the item, so no "dtor" entry appears
  // and its count falls from 2 to 1.
  EXPECT_EQ(m_Log, (Log{"destroy held", "delete item"}));
  EXPECT_EQ(held->RefCntGet(), 1);
  EXPECT_EQ(m_Ctrl->GetChildrenCount(m_Root, false), 1u);
}

TEST_F(Binding, DestroyItemReleasesChildrenWithoutEndingThem) {
  qel_CUtilPtr<LogNode> kept = Make("kept");
  {
    qel_CUtilPtr<LogNode> p = Make("p"), g = Make("g");
    Assign(m_Kids[0], p);
    Assign(m_Grand[0], g);
    Assign(m_Grand[1], kept);
  }
  // Of the nodes in this subtree, p alone gets DepDestroy. Those of the children merely lose a
  // reference: g ends since nothing else holds it, kept falls back to 1.
  qel_CGuiInterfNode::NodeDestroyItem(&m_Tree, m_Kids[0]);
  ASSERT_GE(m_Log.size(), 2u);
  EXPECT_EQ(m_Log[0], "destroy p");
  EXPECT_EQ(m_Log[1], "delete item");
  Log rest(m_Log.begin() + 2, m_Log.end());
  // Sorting makes the check independent of whether the control frees the parent's or the child's
  // data first.
  std::sort(rest.begin(), rest.end());
  EXPECT_EQ(rest, (Log{"dtor g", "dtor p"}));
  EXPECT_EQ(kept->RefCntGet(), 1);
  EXPECT_EQ(m_Ctrl->GetCount(), 3u);
}

// --- The control deletes items itself -----------------------------------

struct CtrlDeletion {
  const char* name;
  // The pointer is passed by reference so that the case that destroys the control can set the
  // fixture's m_Ctrl to null; otherwise TearDown would call Destroy on a deleted window.
  void (*run)(wxTreeCtrl*& ctrl, const wxTreeItemId& root,
              const wxTreeItemId& kid);
};
void PrintTo(const CtrlDeletion& c, std::ostream* os) { *os << c.name; }

const CtrlDeletion kCtrlDeletions[] = {
    {"Delete",
     [](wxTreeCtrl*& ctrl, const wxTreeItemId& root, const wxTreeItemId&) {
       ctrl->Delete(root);
     }},
    {"DeleteChildren",
     [](wxTreeCtrl*& ctrl, const wxTreeItemId& root, const wxTreeItemId&) {
       // The root stays, but the test binds no node to it, so this has the same effect on the
       // nodes as deleting the whole tree.
       ctrl->DeleteChildren(root);
     }},
    {"DeleteAllItems",
     [](wxTreeCtrl*& ctrl, const wxTreeItemId&, const wxTreeItemId&) {
       ctrl->DeleteAllItems();
     }},
    {"DestroyControl",
     [](wxTreeCtrl*& ctrl, const wxTreeItemId&, const wxTreeItemId&) {
       ctrl->Destroy();
       ctrl = nullptr;
     }},
    {"DeleteOneSubtree",
     [](wxTreeCtrl*& ctrl, const wxTreeItemId&, const wxTreeItemId& kid) {
       ctrl->Delete(kid);
     }},
};

class BindingCtrlDeletion : public Binding,
                            public testing::WithParamInterface<CtrlDeletion> {
};

TEST_P(BindingCtrlDeletion, ReleasesEveryBoundNode) {
  // Tells the cases apart by name, so renaming DeleteOneSubtree in the table changes which
  // expectations apply.
  const bool whole = std::string(GetParam().name) != "DeleteOneSubtree";
  qel_CUtilPtr<LogNode> held = Make("held");
  {
    qel_CUtilPtr<LogNode> shared = Make("shared"), g = Make("g");
    Assign(m_Kids[0], shared);
    Assign(m_Kids[2], shared);
    Assign(m_Grand[0], g);
    Assign(m_Grand[1], held);
    Assign(m_Kids[1], held);
  }
  EXPECT_EQ(held->RefCntGet(), 3);
  GetParam().run(m_Ctrl, m_Root, m_Kids[0]);
  // Deletion by the control ends nodes without DepDestroy, so the log holds "dtor" entries and no
  // "destroy".
  Log ended = m_Log;
  std::sort(ended.begin(), ended.end());
  if (whole) {
    EXPECT_EQ(ended, (Log{"dtor g", "dtor shared"}));
    EXPECT_EQ(held->RefCntGet(), 1);
  } else {
    // The subtree of the first child: g goes, the shared node keeps the
    // reference of the third child, held that of the second.
    EXPECT_EQ(ended, (Log{"dtor g"}));
    EXPECT_EQ(held->RefCntGet(), 2);
    // The look-up needs a control, which is still there in this branch; after DestroyControl it
    // would not be.
    EXPECT_EQ(NodeOf(m_Kids[2])->RefCntGet(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BindingCtrlDeletion, testing::ValuesIn(kCtrlDeletions),
    [](const testing::TestParamInfo<CtrlDeletion>& p) {
      return std::string(p.param.name);
    });

// Code run by a node's destruction while the control deletes its item (a
// node that checks its own item, say) finds the item unbound, never the
// node that is ending.
TEST_F(Binding, NodeEndedByItemDeletionReadsItsItemAsUnbound) {
  const struct {
    const char* name;
    std::function<void()> run;
  } kCases[] = {
      {"Delete", [this] { m_Ctrl->Delete(m_Grand[0]); }},
      {"DeleteParent", [this] { m_Ctrl->Delete(m_Kids[0]); }},
      {"DeleteChildren", [this] { m_Ctrl->DeleteChildren(m_Kids[0]); }},
      {"DeleteAllItems", [this] { m_Ctrl->DeleteAllItems(); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case deletes items, so the tree is built afresh and m_Grand[0] is a new id.
    Build();
    bool ran = false;
    qel_CGuiInterfNode* seen = nullptr;
    {
      qel_CUtilPtr<LogNode> g = Make("g");
      g->m_OnDtor = [this, &ran, &seen, item = m_Grand[0]] {
        ran = true;
        seen = NodeOf(item);
      };
      Assign(m_Grand[0], g);
    }
    c.run();
    // seen starts as null, so a hook that did not run would look like a success; ran rules that
    // out.
    EXPECT_TRUE(ran);
    EXPECT_EQ(seen, nullptr);
  }
}

// --- A facade that keeps every default ----------------------------------

TEST_F(Binding, DefaultFacadeBindsNothingAndDeletesNothing) {
  qel_CUtilPtr<LogNode> n = Make("n");
  Assign(m_Kids[0], n);
  EXPECT_EQ(qel_CGuiInterfNode::NodeOfTreeItemId(&m_Default, m_Kids[0]),
            nullptr);
  qel_CGuiInterfNode::NodeAssign(&m_Default, m_Kids[1], n);
  EXPECT_EQ(m_Ctrl->GetItemData(m_Kids[1]), nullptr);
  EXPECT_EQ(n->RefCntGet(), 2);
  EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Default, m_Root, DepOf(n)), -1);
  EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Default, m_Root, nullptr), -1);
  // The look-up through the default facade finds no node, so DepDestroy is not called; the
  // deletion request still goes out, and the default does nothing with it.
  qel_CGuiInterfNode::NodeDestroyItem(&m_Default, m_Kids[0]);
  EXPECT_EQ(m_Default.m_Deletes, 1);
  EXPECT_TRUE(m_Log.empty());
  EXPECT_EQ(NodeOf(m_Kids[0]), n);
  EXPECT_EQ(m_Ctrl->GetCount(), 6u);
}

// --- The facade throws ----------------------------------------------------

struct ThrowCase {
  const char* name;
  qel_CTestTree::Op op;
  // Counted from the moment ThrowAt arms it: the set-up has already asked for the control twice,
  // yet 1 means the first request made by the call under test.
  int nth;
  // The call that meets the exception; `n` is bound to the first and third
  // children.
  void (*call)(qel_CTestTree& tree, const wxTreeItemId& root,
               const wxTreeItemId* kids, qel_CGuiInterfNode* fresh);
  Log log;  // what the nodes and the facade logged up to the throw
};
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

// The node passed as fresh is bound nowhere, so the position search does not stop at a match and
// reaches the second sibling step or the second request for the control, where two cases throw.
// The destroy cases show where DepDestroy falls: a throw from the look-up leaves the log empty,
// while one from the deletion comes after "destroy n" and "delete item".
const ThrowCase kThrowCases[] = {
    {"LookUpGetTreeCtrl", qel_CTestTree::kGetTreeCtrl, 1,
     [](qel_CTestTree& t, const wxTreeItemId&, const wxTreeItemId* k,
        qel_CGuiInterfNode*) { qel_CGuiInterfNode::NodeOfTreeItemId(&t, k[0]); },
     {}},
    {"AssignGetTreeCtrl", qel_CTestTree::kGetTreeCtrl, 1,
     [](qel_CTestTree& t, const wxTreeItemId&, const wxTreeItemId* k,
        qel_CGuiInterfNode* f) { qel_CGuiInterfNode::NodeAssign(&t, k[0], f); },
     {}},
    {"IdxGetFirstChild", qel_CTestTree::kGetFirstChild, 1,
     [](qel_CTestTree& t, const wxTreeItemId& r, const wxTreeItemId*,
        qel_CGuiInterfNode* f) { qel_CGuiInterfNode::NodeIdxOfDep(&t, r, f); },
     {}},
    {"IdxGetNextSibling", qel_CTestTree::kGetNextSibling, 2,
     [](qel_CTestTree& t, const wxTreeItemId& r, const wxTreeItemId*,
        qel_CGuiInterfNode* f) { qel_CGuiInterfNode::NodeIdxOfDep(&t, r, f); },
     {}},
    {"IdxGetTreeCtrl", qel_CTestTree::kGetTreeCtrl, 2,
     [](qel_CTestTree& t, const wxTreeItemId& r, const wxTreeItemId*,
        qel_CGuiInterfNode* f) { qel_CGuiInterfNode::NodeIdxOfDep(&t, r, f); },
     {}},
    {"DestroyGetTreeCtrl", qel_CTestTree::kGetTreeCtrl, 1,
     [](qel_CTestTree& t, const wxTreeItemId&, const wxTreeItemId* k,
        qel_CGuiInterfNode*) { qel_CGuiInterfNode::NodeDestroyItem(&t, k[0]); },
     {}},
    {"DestroyDeleteItem", qel_CTestTree::kDeleteItem, 1,
     [](qel_CTestTree& t, const wxTreeItemId&, const wxTreeItemId* k,
        qel_CGuiInterfNode*) { qel_CGuiInterfNode::NodeDestroyItem(&t, k[0]); },
     {"destroy n", "delete item"}},
};

class BindingThrow : public Binding,
                     public testing::WithParamInterface<ThrowCase> {};

TEST_P(BindingThrow, ExceptionPassesOnAndBindingsStay) {
  const ThrowCase& c = GetParam();
  qel_CUtilPtr<LogNode> n = Make("n"), fresh = Make("fresh");
  Assign(m_Kids[0], n);
  Assign(m_Kids[2], n);
  const int live = m_Heap.Live();
  m_Tree.ThrowAt(c.op, c.nth);
  EXPECT_THROW(c.call(m_Tree, m_Root, m_Kids, fresh), std::runtime_error);
  // Disarmed before the look-ups below, which go through the same facade and could otherwise meet
  // the exception.
  m_Tree.ThrowAt(c.op, 0);
  EXPECT_EQ(m_Log, c.log);
  // One reference from the test and one from each of the two items. Even where DepDestroy has run,
  // the item and its binding stay when the deletion throws.
  EXPECT_EQ(n->RefCntGet(), 3);
  EXPECT_EQ(fresh->RefCntGet(), 1);
  EXPECT_EQ(m_Heap.Live(), live);
  EXPECT_EQ(m_Ctrl->GetCount(), 6u);
  EXPECT_EQ(NodeOf(m_Kids[0]), n);
  EXPECT_EQ(NodeOf(m_Kids[2]), n);
  EXPECT_EQ(NodeOf(m_Kids[1]), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ops, BindingThrow, testing::ValuesIn(kThrowCases),
                         [](const testing::TestParamInfo<ThrowCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
