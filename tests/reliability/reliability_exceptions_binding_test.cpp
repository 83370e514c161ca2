// Exceptions from every call-out of the item binding, on a real tree
// control: each operation runs again and again with the n-th call of one
// facade operation (or the node's DepDestroy) throwing, n = 1, 2, ... until
// it completes. After each throw the exception has passed on and the tree,
// the bindings, the reference counts and the heap are as they were (an
// exception while the facade is asked leaves the old binding); only
// NodeDestroyItem may have called DepDestroy before the throw.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/interf/gui_interf_node.h"
#include "support/test_heap.h"
#include "support/test_tree.h"
#include "support/test_wxapp.h"

namespace {

class ThrowingNode : public qel_CGuiInterfNode {
 public:
  void DepDestroy() override {
    ++destroys;
    if (throwAt != 0 && destroys == throwAt)
      throw std::runtime_error("DepDestroy failed");
  }
  int destroys = 0;
  int throwAt = 0;
};

class ForeignData : public wxTreeItemData {};

struct ItemState {
  void* id;
  wxTreeItemData* data;
  qel_CGuiInterfNode* node;
  bool operator==(const ItemState& o) const {
    return id == o.id && data == o.data && node == o.node;
  }
};

struct State {
  std::vector<ItemState> items;
  int refsA, refsB, live;
  bool operator==(const State& o) const {
    return items == o.items && refsA == o.refsA && refsB == o.refsB &&
           live == o.live;
  }
};

// The tree of every run:
//   root
//   +- c0  bound to A
//   +- c1  foreign data
//   +- c2  nothing
//   +- c3  bound to B
//      +- g  bound to A
class ReliabilityExceptionsBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Ctrl = new wxTreeCtrl(qel_TestFrame(), wxID_ANY);
    m_Probe = new qel_CTestTree(m_Ctrl);
  }
  void TearDown() override {
    delete m_Probe;
    m_Ctrl->Destroy();
  }

  // Builds the tree anew; DepDestroy counts restart.
  void Build(qel_CTestTree* tree) {
    m_Ctrl->DeleteAllItems();
    m_A->destroys = m_B->destroys = 0;
    m_Root = m_Ctrl->AddRoot("root");
    for (int i = 0; i < 4; ++i)
      m_Children[i] = m_Ctrl->AppendItem(m_Root, "c" + std::to_string(i));
    m_Grandchild = m_Ctrl->AppendItem(m_Children[3], "g");
    qel_CGuiInterfNode::NodeAssign(tree, m_Children[0], m_A);
    m_Ctrl->SetItemData(m_Children[1], new ForeignData);
    qel_CGuiInterfNode::NodeAssign(tree, m_Children[3], m_B);
    qel_CGuiInterfNode::NodeAssign(tree, m_Grandchild, m_A);
  }

  void Walk(const wxTreeItemId& item, std::vector<ItemState>& out) {
    out.push_back(ItemState{item.GetID(), m_Ctrl->GetItemData(item),
                            qel_CGuiInterfNode::NodeOfTreeItemId(m_Probe, item)});
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = m_Ctrl->GetFirstChild(item, cookie); c.IsOk();
         c = m_Ctrl->GetNextChild(item, cookie))
      Walk(c, out);
  }

  State Snapshot() {
    State s;
    Walk(m_Root, s.items);
    s.refsA = m_A->RefCntGet();
    s.refsB = m_B->RefCntGet();
    s.live = m_Heap.Live();
    return s;
  }

  // Declared first: the heap outlives every node and item data.
  qel_CTestHeap m_Heap;
  wxTreeCtrl* m_Ctrl = nullptr;
  qel_CTestTree* m_Probe = nullptr;
  wxTreeItemId m_Root, m_Children[4], m_Grandchild;
  qel_CUtilPtr<ThrowingNode> m_A, m_B, m_Unrelated;
};

const char* const kOpNames[] = {"TreeGetTreeCtrl", "TreeGetFirstChild",
                                "TreeGetNextSibling", "TreeDeleteItem",
                                "DepDestroy"};
constexpr int kDepDestroy = qel_CTestTree::kOpCnt;

TEST_F(ReliabilityExceptionsBinding, EveryCallOutLeavesTheBindingIntact) {
  const int start = m_Heap.Live();  // the probe facade
  m_A = new ThrowingNode;
  m_B = new ThrowingNode;
  m_Unrelated = new ThrowingNode;
  ASSERT_NE(static_cast<ThrowingNode*>(m_A), nullptr);
  ASSERT_NE(static_cast<ThrowingNode*>(m_B), nullptr);
  ASSERT_NE(static_cast<ThrowingNode*>(m_Unrelated), nullptr);
  qel_CGuiInterfDep* const depB = static_cast<qel_CGuiInterfDep*>(m_B);
  qel_CGuiInterfDep* const depUnrelated =
      static_cast<qel_CGuiInterfDep*>(m_Unrelated);

  // Each operation answers a figure to check once it completes: a position,
  // whether the right node was found, or the DepDestroy calls made.
  using Node = qel_CGuiInterfNode;
  const struct {
    const char* name;
    std::function<int(qel_CTestTree*)> run;
    int answer;
    bool destroys;  // a throw after DepDestroy leaves its call counted
  } operations[] = {
      {"NodeAssign, fresh item",
       [&](qel_CTestTree* t) { Node::NodeAssign(t, m_Children[2], m_A); return 0; }, 0, false},
      {"NodeAssign, rebind",
       [&](qel_CTestTree* t) { Node::NodeAssign(t, m_Children[0], m_B); return 0; }, 0, false},
      {"NodeAssign, over foreign data",
       [&](qel_CTestTree* t) { Node::NodeAssign(t, m_Children[1], m_B); return 0; }, 0, false},
      {"NodeOfTreeItemId",
       [&](qel_CTestTree* t) { return Node::NodeOfTreeItemId(t, m_Children[3]) == static_cast<ThrowingNode*>(m_B) ? 1 : 0; }, 1, false},
      {"NodeIdxOfDep, bound dep",
       [&](qel_CTestTree* t) { return Node::NodeIdxOfDep(t, m_Root, depB); }, 3, false},
      {"NodeIdxOfDep, null dep",
       [&](qel_CTestTree* t) { return Node::NodeIdxOfDep(t, m_Root, nullptr); }, 1, false},
      {"NodeIdxOfDep, unrelated dep",
       [&](qel_CTestTree* t) { return Node::NodeIdxOfDep(t, m_Root, depUnrelated); }, -1, false},
      {"NodeDestroyItem, bound subtree",
       [&](qel_CTestTree* t) { Node::NodeDestroyItem(t, m_Children[3]); return m_A->destroys + m_B->destroys; }, 1, true},
      {"NodeDestroyItem, unbound item",
       [&](qel_CTestTree* t) { Node::NodeDestroyItem(t, m_Children[2]); return m_A->destroys + m_B->destroys; }, 0, false},
  };

  for (const auto& op : operations) {
    int thrown = 0;
    for (int callOut = 0; callOut <= kDepDestroy; ++callOut) {
      for (int n = 1;; ++n) {
        SCOPED_TRACE(std::string(op.name) + ", call " + std::to_string(n) +
                     " of " + kOpNames[callOut] + " throws");
        ASSERT_LT(n, 100) << "the operation never completes";
        qel_CTestTree tree(m_Ctrl);
        Build(&tree);
        const State before = Snapshot();
        if (callOut == kDepDestroy)
          m_A->throwAt = m_B->throwAt = n;
        else
          tree.ThrowAt(static_cast<qel_CTestTree::Op>(callOut), n);
        bool threw = false;
        int answer = 0;
        try {
          answer = op.run(&tree);
        } catch (const std::runtime_error&) {
          threw = true;
        }
        m_A->throwAt = m_B->throwAt = 0;
        EXPECT_EQ(m_A->destroys, 0);  // a child never gets DepDestroy
        if (!threw) {
          EXPECT_EQ(answer, op.answer);
          break;
        }
        ++thrown;
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_LE(m_B->destroys, op.destroys ? 1 : 0);
      }
    }
    std::printf("[ throw     ] %-44s %d call-out(s) thrown from\n", op.name,
                thrown);
    EXPECT_GE(thrown, 1) << op.name;
  }

  m_Ctrl->DeleteAllItems();
  EXPECT_EQ(m_A->RefCntGet(), 1);
  EXPECT_EQ(m_B->RefCntGet(), 1);
  m_A = m_B = m_Unrelated = nullptr;
  EXPECT_EQ(m_Heap.Live(), start);
  EXPECT_EQ(m_Heap.Mismatches(), 0);
}

}  // namespace
