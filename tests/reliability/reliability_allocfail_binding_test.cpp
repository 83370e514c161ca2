// Allocation failure at every site of the item binding, on a real tree
// control: binding a fresh item, rebinding an item to another node or to its
// own node, and replacing foreign item data. When the heap gives no memory
// the item ends up unbound, its old data deleted (which may end the node it
// held), nothing leaks and every reference count is what the items and the
// test hold.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <string>

#include "gui/interf/gui_interf_node.h"
#include "reliability/reliability_faults.h"
#include "support/test_heap.h"
#include "support/test_tree.h"
#include "support/test_wxapp.h"

namespace {

class CountedNode : public qel_CGuiInterfNode {
 public:
  explicit CountedNode(bool* ended) : m_Ended(ended) { *m_Ended = false; }
  ~CountedNode() override { *m_Ended = true; }

 private:
  bool* m_Ended;
};

class ForeignData : public wxTreeItemData {
 public:
  explicit ForeignData(bool* ended) : m_Ended(ended) { *m_Ended = false; }
  ~ForeignData() override { *m_Ended = true; }

 private:
  bool* m_Ended;
};

// What the item holds before NodeAssign.
enum Before { kNothing, kOtherNode, kSameNode, kForeign };

struct BindCase {
  const char* name;
  Before before;
};

const BindCase kBindCases[] = {
    {"NodeAssign, fresh item", kNothing},
    {"NodeAssign, rebind to another node", kOtherNode},
    {"NodeAssign, rebind to its own node", kSameNode},
    {"NodeAssign, over foreign data", kForeign},
};

class ReliabilityAllocFailBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Ctrl = new wxTreeCtrl(qel_TestFrame(), wxID_ANY);
    m_Root = m_Ctrl->AddRoot("root");
  }
  void TearDown() override { m_Ctrl->Destroy(); }

  wxTreeCtrl* m_Ctrl = nullptr;
  wxTreeItemId m_Root;
};

TEST_F(ReliabilityAllocFailBinding, FailedBindingLeavesTheItemUnbound) {
  for (const BindCase& c : kBindCases) {
    qel_CTestHeap heap;
    qel_CTestTree tree(m_Ctrl);
    const int sites = qel_RelFailEverySite(c.name, [&](int n) {
      const wxTreeItemId item = m_Ctrl->AppendItem(m_Root, "item");
      bool nodeEnded = false;
      bool otherEnded = false;
      bool foreignEnded = false;
      qel_CUtilPtr<CountedNode> node(new CountedNode(&nodeEnded));
      if (c.before == kOtherNode)
        qel_CGuiInterfNode::NodeAssign(&tree, item, new CountedNode(&otherEnded));
      if (c.before == kSameNode) qel_CGuiInterfNode::NodeAssign(&tree, item, node);
      if (c.before == kForeign) m_Ctrl->SetItemData(item, new ForeignData(&foreignEnded));
      const int liveBefore = heap.Live();
      const long long bytesBefore = heap.LiveBytes();

      heap.FailAt(n);
      qel_CGuiInterfNode::NodeAssign(&tree, item, node);
      const bool fired = heap.Fired();
      heap.FailAt(0);

      EXPECT_EQ(qel_CGuiInterfNode::NodeOfTreeItemId(&tree, item),
                fired ? nullptr : static_cast<qel_CGuiInterfNode*>(node));
      EXPECT_EQ(node->RefCntGet(), fired ? 1 : 2);
      EXPECT_FALSE(nodeEnded);
      EXPECT_EQ(otherEnded, c.before == kOtherNode);
      EXPECT_EQ(foreignEnded, c.before == kForeign);
      // Blocks: the item data now held (none when failed), minus what the
      // old data released (its own block and, for another node, the node).
      const int released = c.before == kOtherNode ? 2 : c.before == kSameNode ? 1 : 0;
      EXPECT_EQ(heap.Live(), liveBefore - released + (fired ? 0 : 1));
      if (!fired && c.before == kNothing) {
        EXPECT_LE(heap.LiveBytes() - bytesBefore, 32);
      }

      m_Ctrl->Delete(item);
      EXPECT_EQ(node->RefCntGet(), 1);
      node = nullptr;
      EXPECT_TRUE(nodeEnded);
      EXPECT_EQ(heap.Live(), 0);
      return fired;
    });
    EXPECT_GE(sites, 1);
    EXPECT_EQ(heap.Mismatches(), 0);
  }
}

}  // namespace
