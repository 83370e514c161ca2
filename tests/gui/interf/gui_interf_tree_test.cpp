// A tree facade that overrides nothing: neutral answers, result ids left as
// they were (valid or not), and the control it might stand for untouched.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <functional>

#include "gui/interf/gui_interf_tree.h"
#include "support/test_wxapp.h"

namespace {

// Sets a real control with a root and two children beside a facade that is never given it, so a
// change in the control could only come from a call reaching past the facade.
class TreeDefaults : public testing::Test {
 protected:
  TreeDefaults() : m_Ctrl(new wxTreeCtrl(qel_TestFrame(), wxID_ANY)) {
    m_Root = m_Ctrl->AddRoot("root");
    m_Child = m_Ctrl->AppendItem(m_Root, "child");
    m_Other = m_Ctrl->AppendItem(m_Root, "other");
  }
  // A wxWidgets window is ended with Destroy, not delete; doing it per test keeps controls from
  // piling up on the frame.
  ~TreeDefaults() override { m_Ctrl->Destroy(); }

  // The control still holds the items and texts it was built with.
  void ExpectControlUntouched() {
    EXPECT_EQ(m_Ctrl->GetCount(), 3u);
    EXPECT_EQ(m_Ctrl->GetItemText(m_Child), "child");
    EXPECT_EQ(m_Ctrl->GetItemText(m_Other), "other");
    EXPECT_FALSE(m_Ctrl->IsBold(m_Child));
  }

  qel_CGuiInterfTree m_Tree;
  wxTreeCtrl* m_Ctrl;
  wxTreeItemId m_Root, m_Child, m_Other;
};

using ResultOp = std::function<void(qel_CGuiInterfTree&, wxTreeItemId& result,
                                    const wxTreeItemId& item)>;

// One operation in a common shape, so that a single loop can try them all; the name only labels
// failures.
struct ResultCase {
  const char* name;
  ResultOp op;
};

// Arguments beyond result and item are fixed here: index 0, or an invalid id as the item to insert
// before.
const ResultCase kResultOps[] = {
    {"TreeGetParent",
     [](qel_CGuiInterfTree& t, wxTreeItemId& r, const wxTreeItemId& i) {
       t.TreeGetParent(r, i);
     }},
    {"TreeGetChildAt",
     [](qel_CGuiInterfTree& t, wxTreeItemId& r, const wxTreeItemId& i) {
       t.TreeGetChildAt(r, i, 0);
     }},
    {"TreeGetFirstChild",
     [](qel_CGuiInterfTree& t, wxTreeItemId& r, const wxTreeItemId& i) {
       t.TreeGetFirstChild(r, i);
     }},
    {"TreeGetLastChild",
     [](qel_CGuiInterfTree& t, wxTreeItemId& r, const wxTreeItemId& i) {
       t.TreeGetLastChild(r, i);
     }},
    {"TreeGetNextSibling",
     [](qel_CGuiInterfTree& t, wxTreeItemId& r, const wxTreeItemId& i) {
       t.TreeGetNextSibling(r, i);
     }},
    {"TreeGetPrevSibling",
     [](qel_CGuiInterfTree& t, wxTreeItemId& r, const wxTreeItemId& i) {
       t.TreeGetPrevSibling(r, i);
     }},
    {"TreeInsertItemAt",
     [](qel_CGuiInterfTree& t, wxTreeItemId& r, const wxTreeItemId& i) {
       t.TreeInsertItemAt(r, i, 0);
     }},
    {"TreeInsertItemBefore",
     [](qel_CGuiInterfTree& t, wxTreeItemId& r, const wxTreeItemId& i) {
       t.TreeInsertItemBefore(r, i, wxTreeItemId());
     }},
};

TEST_F(TreeDefaults, ResultIdsKeepTheirEarlierValue) {
  for (const ResultCase& c : kResultOps) {
    SCOPED_TRACE(c.name);
    for (const wxTreeItemId& item : {wxTreeItemId(), m_Root, m_Child}) {
      // An invalid start catches what the valid one below cannot: m_Other is the real last child
      // of m_Root and next sibling of m_Child, so a true answer would equal it.
      wxTreeItemId invalid;
      c.op(m_Tree, invalid, item);
      EXPECT_FALSE(invalid.IsOk());

      wxTreeItemId valid = m_Other;
      c.op(m_Tree, valid, item);
      EXPECT_EQ(valid, m_Other);

      // Result and item as one object, as the binding walks siblings.
      wxTreeItemId same = m_Child;
      // Here the item is a const reference to the result itself, so clearing the result early
      // would also lose the input.
      c.op(m_Tree, same, same);
      EXPECT_EQ(same, m_Child);
    }
  }
  ExpectControlUntouched();
}

TEST_F(TreeDefaults, QueriesAnswerNeutrally) {
  EXPECT_EQ(m_Tree.TreeGetTreeCtrl(), nullptr);
  for (const wxTreeItemId& item : {wxTreeItemId(), m_Root, m_Child}) {
    EXPECT_EQ(m_Tree.TreeGetChildrenCnt(item), 0);
    // Index 0 is a real position, so "not found" has to be -1, even for m_Child, which is the
    // first child of m_Root in the control.
    EXPECT_EQ(m_Tree.TreeGetChildIdx(m_Root, item), -1);
    EXPECT_EQ(m_Tree.TreeGetChildIdx(item, m_Child), -1);
    EXPECT_FALSE(m_Tree.TreeIsExpanded(item));
    EXPECT_EQ(m_Tree.TreeGetItemText(item), qel_CUtilStr(""));
  }
}

TEST_F(TreeDefaults, ChangesLeaveTheControlAlone) {
  for (const wxTreeItemId& item : {wxTreeItemId(), m_Root, m_Child}) {
    m_Tree.TreeSetExpanded(item, true);
    m_Tree.TreeSetItemHasChildren(item, true);
    m_Tree.TreeSetItemText(item, "changed");
    m_Tree.TreeSetItemIcon(item, "icon", "");
    m_Tree.TreeSetItemBold(item, true);
    m_Tree.TreeJumpToItem(item);
    // Deletion goes last in each round, after the other changes have been tried on the item.
    m_Tree.TreeDeleteItem(item);
  }
  ExpectControlUntouched();
  // The root has children and starts collapsed, so an expansion that got through would show; the
  // shared check covers neither this nor the root's text.
  EXPECT_FALSE(m_Ctrl->IsExpanded(m_Root));
  EXPECT_EQ(m_Ctrl->GetItemText(m_Root), "root");
}

}  // namespace
