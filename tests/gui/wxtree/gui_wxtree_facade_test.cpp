// The shipped tree facade on a real wxTreeCtrl: every operation, the neutral
// answers, the linear forward walk and its memo under direct changes of the
// control, and the item binding through the facade.
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/interf/gui_interf_node.h"
#include "gui/wxtree/gui_wxtree_facade.h"
#include "support/test_heap.h"
#include "support/test_wxapp.h"

namespace {

// Global because wxSetAssertHandler takes a plain function, which cannot reach the fixture. SetUp
// resets it for each test.
int g_WxAsserts = 0;

void CountWxAssert(const wxString&, int, const wxString&, const wxString&,
                   const wxString&) {
  ++g_WxAsserts;
}

// A control with a visible root "root" and the facade over it. Any
// assertion of the control (an id it was not meant to get) fails the test.
class WxTreeTest : public ::testing::Test {
 protected:
  // The counting handler goes in before the control is made, so that assertions during its
  // creation count too. The facade is attached before the root exists; the root and most test
  // items are then added behind its back, directly on the control.
  void SetUp() override {
    g_WxAsserts = 0;
    m_OldHandler = wxSetAssertHandler(CountWxAssert);
    m_Ctrl = new wxTreeCtrl(qel_TestFrame(), wxID_ANY, wxDefaultPosition,
                            wxDefaultSize, TreeStyle());
    m_Tree.Attach(m_Ctrl);
    m_Root = m_Ctrl->AddRoot("root");
  }
  // The facade lets go first, so it holds no control while that is destroyed. The old handler
  // returns only after the destruction, so assertions raised by it are still counted, and the
  // count is checked last.
  void TearDown() override {
    m_Tree.Detach();
    m_Ctrl->Destroy();
    wxSetAssertHandler(m_OldHandler);
    EXPECT_EQ(g_WxAsserts, 0) << "the control asserted";
  }
  // Called from SetUp and not from a constructor, so a derived fixture's override takes effect
  // when the control is created.
  virtual long TreeStyle() const { return wxTR_DEFAULT_STYLE; }

  // Appends children named by `names` under `parent`, directly.
  std::vector<wxTreeItemId> Add(const wxTreeItemId& parent,
                                const std::vector<std::string>& names) {
    // The ids come back in the order of the names, so kids[i] in the tests is the child at
    // position i as long as nothing is inserted, deleted or sorted.
    std::vector<wxTreeItemId> items;
    for (const std::string& name : names)
      items.push_back(m_Ctrl->AppendItem(parent, wxString::FromUTF8(name)));
    return items;
  }
  // The texts of the children of `parent`, in order, read from the control.
  std::string Children(const wxTreeItemId& parent) {
    // Goes around the facade on purpose: this is the reference that the facade's answers and
    // changes are compared with.
    std::string out;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = m_Ctrl->GetFirstChild(parent, cookie); c.IsOk();
         c = m_Ctrl->GetNextChild(parent, cookie)) {
      if (!out.empty()) out += ",";
      out += m_Ctrl->GetItemText(c).ToStdString();
    }
    return out;
  }
  // The position of `item` among the children of `parent` as the control
  // counts it, or -1.
  int PositionOf(const wxTreeItemId& parent, const wxTreeItemId& item) {
    // Counts from the first child each time and keeps nothing between calls, so it stays right
    // after any change. An item of another parent runs off the end and gives -1.
    wxTreeItemIdValue cookie;
    int idx = 0;
    for (wxTreeItemId c = m_Ctrl->GetFirstChild(parent, cookie); c.IsOk();
         c = m_Ctrl->GetNextChild(parent, cookie), ++idx) {
      if (c == item) return idx;
    }
    return -1;
  }
  // The texts met by a facade walk that passes one object as result and
  // item, the way the item binding walks.
  std::string Walk(const wxTreeItemId& parent) {
    // With result and item being one object, the facade has to take what it needs from the item
    // before it writes the result. Writing an invalid id first would end each walk after one
    // child.
    std::string out;
    wxTreeItemId child;
    m_Tree.TreeGetFirstChild(child, parent);
    while (child.IsOk()) {
      if (!out.empty()) out += ",";
      out += m_Tree.TreeGetItemText(child).GetChars();
      m_Tree.TreeGetNextSibling(child, child);
    }
    return out;
  }

  wxAssertHandler_t m_OldHandler = nullptr;
  wxTreeCtrl* m_Ctrl = nullptr;
  qel_CGuiWxTree m_Tree;
  wxTreeItemId m_Root;
};

// The tree is root with a, b and c, and c1 under c. This gives every kind of neighbour question
// both an answer and a "none" case: a leaf, the root, the first and the last child.
TEST_F(WxTreeTest, NavigationAnswersTheControlsStructure) {
  const std::vector<wxTreeItemId> kids = Add(m_Root, {"a", "b", "c"});
  const wxTreeItemId grand = Add(kids[2], {"c1"})[0];

  EXPECT_EQ(m_Tree.TreeGetTreeCtrl(), m_Ctrl);
  EXPECT_EQ(m_Tree.TreeGetChildrenCnt(m_Root), 3);
  EXPECT_EQ(m_Tree.TreeGetChildrenCnt(kids[2]), 1);  // not recursive
  EXPECT_EQ(m_Tree.TreeGetChildrenCnt(grand), 0);

  struct Case {
    const char* what;
    std::function<void(wxTreeItemId&)> op;
    wxTreeItemId expected;
  };
  // Indexes -1 and 3 sit just outside the valid range 0 to 2 and must give an invalid id, not the
  // nearest child.
  const Case cases[] = {
      {"parent of a child", [&](wxTreeItemId& r) { m_Tree.TreeGetParent(r, kids[1]); }, m_Root},
      {"parent of the root", [&](wxTreeItemId& r) { m_Tree.TreeGetParent(r, m_Root); }, wxTreeItemId()},
      {"first child", [&](wxTreeItemId& r) { m_Tree.TreeGetFirstChild(r, m_Root); }, kids[0]},
      {"first child of a leaf", [&](wxTreeItemId& r) { m_Tree.TreeGetFirstChild(r, grand); }, wxTreeItemId()},
      {"last child", [&](wxTreeItemId& r) { m_Tree.TreeGetLastChild(r, m_Root); }, kids[2]},
      {"last child of a leaf", [&](wxTreeItemId& r) { m_Tree.TreeGetLastChild(r, grand); }, wxTreeItemId()},
      {"next sibling", [&](wxTreeItemId& r) { m_Tree.TreeGetNextSibling(r, kids[0]); }, kids[1]},
      {"next after the last", [&](wxTreeItemId& r) { m_Tree.TreeGetNextSibling(r, kids[2]); }, wxTreeItemId()},
      {"next of the root", [&](wxTreeItemId& r) { m_Tree.TreeGetNextSibling(r, m_Root); }, wxTreeItemId()},
      {"prev sibling", [&](wxTreeItemId& r) { m_Tree.TreeGetPrevSibling(r, kids[2]); }, kids[1]},
      {"prev of the first", [&](wxTreeItemId& r) { m_Tree.TreeGetPrevSibling(r, kids[0]); }, wxTreeItemId()},
      {"child at 0", [&](wxTreeItemId& r) { m_Tree.TreeGetChildAt(r, m_Root, 0); }, kids[0]},
      {"child at 2", [&](wxTreeItemId& r) { m_Tree.TreeGetChildAt(r, m_Root, 2); }, kids[2]},
      {"child at -1", [&](wxTreeItemId& r) { m_Tree.TreeGetChildAt(r, m_Root, -1); }, wxTreeItemId()},
      {"child at count", [&](wxTreeItemId& r) { m_Tree.TreeGetChildAt(r, m_Root, 3); }, wxTreeItemId()},
      {"child of a leaf", [&](wxTreeItemId& r) { m_Tree.TreeGetChildAt(r, grand, 0); }, wxTreeItemId()},
  };
  for (const Case& c : cases) {
    // Starts from a valid id: a "none" answer must be written, not skipped.
    wxTreeItemId result = grand;
    c.op(result);
    EXPECT_EQ(result, c.expected) << c.what;
  }

  // Only a direct child has an index. A grandchild, a sibling, the parent itself and an invalid id
  // all answer -1, so callers can use the result as a membership test.
  EXPECT_EQ(m_Tree.TreeGetChildIdx(m_Root, kids[0]), 0);
  EXPECT_EQ(m_Tree.TreeGetChildIdx(m_Root, kids[2]), 2);
  EXPECT_EQ(m_Tree.TreeGetChildIdx(kids[2], grand), 0);
  EXPECT_EQ(m_Tree.TreeGetChildIdx(m_Root, grand), -1) << "grandchild";
  EXPECT_EQ(m_Tree.TreeGetChildIdx(kids[0], kids[1]), -1) << "sibling";
  EXPECT_EQ(m_Tree.TreeGetChildIdx(m_Root, m_Root), -1) << "itself";
  EXPECT_EQ(m_Tree.TreeGetChildIdx(m_Root, wxTreeItemId()), -1);
}

TEST_F(WxTreeTest, RandomAccessInAnyOrderMatchesTheControl) {
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back("n" + std::to_string(i));
  const std::vector<wxTreeItemId> kids = Add(m_Root, names);
  // Forward, backward and jumping orders all go through the memo.
  const int order[] = {0, 1, 2, 39, 38, 5, 5, 6, 20, 3, 0, 39, 17, 18, 16};
  // Every index is asked three ways in a row: position to item, item to position, then on to the
  // next sibling. Each question therefore meets the memo that the one before left, and the
  // following index jumps away from it. For 39 the next sibling is invalid on both sides.
  for (int idx : order) {
    wxTreeItemId at;
    m_Tree.TreeGetChildAt(at, m_Root, idx);
    EXPECT_EQ(at, kids[static_cast<size_t>(idx)]) << "child at " << idx;
    EXPECT_EQ(m_Tree.TreeGetChildIdx(m_Root, kids[static_cast<size_t>(idx)]),
              idx);
    wxTreeItemId next;
    m_Tree.TreeGetNextSibling(next, at);
    EXPECT_EQ(next, m_Ctrl->GetNextSibling(at)) << "next of " << idx;
  }
}

TEST_F(WxTreeTest, AttributesReachTheControl) {
  const std::vector<wxTreeItemId> kids = Add(m_Root, {"a", "b"});
  // kids[0] gets a child because an item without children cannot be expanded; kids[1] stays a leaf
  // for the has-children flag.
  const wxTreeItemId grand = Add(kids[0], {"a1"})[0];

  // Texts pass the bridge both ways, characters beyond ASCII included.
  const char* const kTexts[] = {"", "plain", "caf\xC3\xA9", "\xF0\x9F\x8C\xB3 tree"};
  for (const char* text : kTexts) {
    // Read back from the control and through the facade, so two conversion errors that cancel each
    // other out would still show. The empty text comes first and has to replace the label "b".
    m_Tree.TreeSetItemText(kids[1], qel_CUtilStr(text));
    EXPECT_EQ(m_Ctrl->GetItemText(kids[1]), wxString::FromUTF8(text));
    EXPECT_STREQ(m_Tree.TreeGetItemText(kids[1]).GetChars(), text);
  }

  m_Tree.TreeSetItemBold(kids[0], true);
  EXPECT_TRUE(m_Ctrl->IsBold(kids[0]));
  m_Tree.TreeSetItemBold(kids[0], false);
  EXPECT_FALSE(m_Ctrl->IsBold(kids[0]));

  m_Tree.TreeSetExpanded(kids[0], true);
  EXPECT_TRUE(m_Ctrl->IsExpanded(kids[0]));
  EXPECT_TRUE(m_Tree.TreeIsExpanded(kids[0]));
  m_Tree.TreeSetExpanded(kids[0], false);
  EXPECT_FALSE(m_Tree.TreeIsExpanded(kids[0]));

  // kids[1] has no items below it, so the answer can only come from the flag and not from real
  // children.
  m_Tree.TreeSetItemHasChildren(kids[1], true);
  EXPECT_TRUE(m_Ctrl->ItemHasChildren(kids[1]));
  m_Tree.TreeSetItemHasChildren(kids[1], false);
  EXPECT_FALSE(m_Ctrl->ItemHasChildren(kids[1]));

  // kids[0] was collapsed above, so jumping to its child has to expand it again as well as select
  // the child.
  m_Tree.TreeJumpToItem(grand);
  EXPECT_EQ(m_Ctrl->GetSelection(), grand);
  EXPECT_TRUE(m_Ctrl->IsExpanded(kids[0])) << "made visible";
}

TEST_F(WxTreeTest, IconsAreNamed) {
  const wxTreeItemId item = Add(m_Root, {"a"})[0];
  const wxBitmap small(16, 16);
  const wxBitmap large(32, 32);
  // The first bitmap fixes the size of the image list at 16x16. Later ones of 32x32 are scaled to
  // it, since a wxImageList holds images of one size. An index stays with its name: adding "file"
  // again replaces image 0 and does not add a third.
  EXPECT_EQ(m_Tree.AddIcon("file", small), 0);
  EXPECT_EQ(m_Tree.AddIcon("folder", large), 1) << "scaled to the list";
  EXPECT_EQ(m_Tree.AddIcon("file", large), 0) << "replaced in place";
  // An empty name and an invalid bitmap are both refused with -1 and add no image, so the count
  // checked below stays at 2.
  EXPECT_EQ(m_Tree.AddIcon("", small), -1);
  EXPECT_EQ(m_Tree.AddIcon("bad", wxBitmap()), -1);
  ASSERT_NE(m_Ctrl->GetImageList(), nullptr);
  EXPECT_EQ(m_Ctrl->GetImageList()->GetImageCount(), 2);
  EXPECT_EQ(m_Ctrl->GetImageList()->GetSize(), wxSize(16, 16));
  EXPECT_EQ(m_Tree.GetIconIdx("folder"), 1);
  EXPECT_EQ(m_Tree.GetIconIdx("unknown"), -1);

  struct Case {
    const char* icon;
    const char* selected;
    int normalIdx;
    int selectedIdx;
  };
  // All rows use the same item, so a name that is empty or unknown has to clear what the row
  // before set. The second row, for example, takes the selected image from 1 back to -1.
  const Case cases[] = {
      {"file", "folder", 0, 1},
      {"folder", "", 1, -1},
      {"unknown", "file", -1, 0},
      {"", "", -1, -1},
  };
  for (const Case& c : cases) {
    m_Tree.TreeSetItemIcon(item, c.icon, c.selected);
    EXPECT_EQ(m_Ctrl->GetItemImage(item, wxTreeItemIcon_Normal), c.normalIdx)
        << c.icon;
    EXPECT_EQ(m_Ctrl->GetItemImage(item, wxTreeItemIcon_Selected),
              c.selectedIdx)
        << c.selected;
  }

  // Another control: the names start over.
  wxTreeCtrl* other = new wxTreeCtrl(qel_TestFrame(), wxID_ANY);
  m_Tree.Attach(other);
  EXPECT_EQ(m_Tree.GetIconIdx("file"), -1);
  // Moves the facade back before the second control is destroyed, so that TearDown finds it on the
  // fixture's control.
  m_Tree.Attach(m_Ctrl);
  other->Destroy();
}

TEST_F(WxTreeTest, InsertionPlacesNewItems) {
  struct Case {
    int idx;
    const char* expected;
  };
  // With three children, 0 to 2 insert before the child at that index and 3 is the plain end.
  // Anything outside that range, negative or too large, appends too instead of failing.
  const Case cases[] = {
      {0, "new,a,b,c"},  {1, "a,new,b,c"}, {2, "a,b,new,c"},
      {3, "a,b,c,new"},  {4, "a,b,c,new"}, {-1, "a,b,c,new"},
      {1000, "a,b,c,new"},
  };
  for (const Case& c : cases) {
    // Rebuilt for each row, so every index is tried on exactly a, b, c.
    m_Ctrl->DeleteChildren(m_Root);
    Add(m_Root, {"a", "b", "c"});
    wxTreeItemId result;
    m_Tree.TreeInsertItemAt(result, m_Root, c.idx);
    ASSERT_TRUE(result.IsOk()) << c.idx;
    EXPECT_EQ(m_Ctrl->GetItemParent(result), m_Root);
    m_Ctrl->SetItemText(result, "new");
    EXPECT_EQ(Children(m_Root), c.expected) << "at " << c.idx;
  }

  m_Ctrl->DeleteChildren(m_Root);
  const std::vector<wxTreeItemId> kids = Add(m_Root, {"a", "b"});
  const wxTreeItemId grand = Add(kids[0], {"a1"})[0];
  struct BeforeCase {
    const char* what;
    wxTreeItemId next;
    const char* expected;
  };
  // Unlike the table above, these rows build on each other: x goes before a, y before b, then z
  // and w are appended. Each expected text contains the items of the rows before it, so the order
  // of the rows matters.
  const BeforeCase befores[] = {
      {"before the first", kids[0], "x,a,b"},
      {"before the last", kids[1], "x,a,y,b"},
      {"invalid next appends", wxTreeItemId(), "x,a,y,b,z"},
      {"foreign next appends", grand, "x,a,y,b,z,w"},
  };
  // Parallel to the rows of `befores`: a new row needs a label here too.
  const char* labels[] = {"x", "y", "z", "w"};
  int n = 0;
  for (const BeforeCase& c : befores) {
    wxTreeItemId result;
    m_Tree.TreeInsertItemBefore(result, m_Root, c.next);
    ASSERT_TRUE(result.IsOk()) << c.what;
    m_Ctrl->SetItemText(result, labels[n++]);
    EXPECT_EQ(Children(m_Root), c.expected) << c.what;
  }
  // The foreign `next` was a1, a child of a. The new item had to go under the parent that was
  // given, not beside a1.
  EXPECT_EQ(Children(kids[0]), "a1");
}

// An invalid parent means "insert the root". A tree control has one root at most, so the request
// is refused until the control is empty.
TEST_F(WxTreeTest, RootInsertionOnlyIntoAnEmptyControl) {
  wxTreeItemId result;
  m_Tree.TreeInsertItemAt(result, wxTreeItemId(), 0);
  EXPECT_FALSE(result.IsOk()) << "the control has a root already";
  // Frees the fixture's root as well: m_Root must not be used after this line in this test.
  m_Ctrl->DeleteAllItems();
  m_Tree.TreeInsertItemAt(result, wxTreeItemId(), 0);
  ASSERT_TRUE(result.IsOk());
  EXPECT_EQ(m_Ctrl->GetRootItem(), result);
}

TEST_F(WxTreeTest, DeleteRemovesTheItemAndItsChildren) {
  const std::vector<wxTreeItemId> kids = Add(m_Root, {"a", "b", "c"});
  Add(kids[1], {"b1", "b2"});
  m_Tree.TreeDeleteItem(kids[1]);
  EXPECT_EQ(Children(m_Root), "a,c");
  // The count includes the root: root, a and c are left, so b1 and b2 went together with b.
  EXPECT_EQ(m_Ctrl->GetCount(), 3u);
  m_Tree.TreeDeleteItem(wxTreeItemId());
  EXPECT_EQ(Children(m_Root), "a,c");
}

// Every operation with an invalid id, and every operation of a detached
// facade, answers neutrally, writes an invalid id and leaves the control
// alone.
TEST_F(WxTreeTest, BadInputGetsNeutralAnswers) {
  const wxTreeItemId kid = Add(m_Root, {"a"})[0];
  const wxTreeItemId none;
  // The detached pass has to come second, since the facade stays detached until the end of the
  // test.
  for (bool detached : {false, true}) {
    SCOPED_TRACE(detached ? "detached" : "invalid ids");
    if (detached) m_Tree.Detach();
    // The detached pass uses ids that are valid in the control, so its neutral answers come from
    // the missing control and not from a bad id.
    const wxTreeItemId item = detached ? kid : none;
    const std::function<void(wxTreeItemId&)> writers[] = {
        [&](wxTreeItemId& r) { m_Tree.TreeGetParent(r, item); },
        [&](wxTreeItemId& r) { m_Tree.TreeGetChildAt(r, detached ? m_Root : none, 0); },
        [&](wxTreeItemId& r) { m_Tree.TreeGetFirstChild(r, detached ? m_Root : none); },
        [&](wxTreeItemId& r) { m_Tree.TreeGetLastChild(r, detached ? m_Root : none); },
        [&](wxTreeItemId& r) { m_Tree.TreeGetNextSibling(r, item); },
        [&](wxTreeItemId& r) { m_Tree.TreeGetPrevSibling(r, item); },
        [&](wxTreeItemId& r) { m_Tree.TreeInsertItemBefore(r, none, none); },
    };
    for (const auto& write : writers) {
      // Starts from a valid id, so an operation that returned early without writing the result
      // would be caught.
      wxTreeItemId result = kid;
      write(result);
      EXPECT_FALSE(result.IsOk());
    }
    wxTreeItemId inserted = kid;
    // While attached, the invalid parent asks for a root, which is refused because the control has
    // one. While detached, the parent is valid but there is no control to insert into.
    m_Tree.TreeInsertItemAt(inserted, detached ? m_Root : none, 0);
    EXPECT_FALSE(inserted.IsOk());

    EXPECT_EQ(m_Tree.TreeGetChildrenCnt(detached ? m_Root : none), 0);
    EXPECT_EQ(m_Tree.TreeGetChildIdx(detached ? m_Root : none, kid), -1);
    EXPECT_FALSE(m_Tree.TreeIsExpanded(item));
    EXPECT_STREQ(m_Tree.TreeGetItemText(item).GetChars(), "");
    // None of these setters returns anything; whether they did nothing is checked on the control
    // after the loop.
    m_Tree.TreeSetItemText(item, "changed");
    m_Tree.TreeSetItemBold(item, true);
    m_Tree.TreeSetExpanded(item, true);
    m_Tree.TreeSetItemHasChildren(item, true);
    m_Tree.TreeSetItemIcon(item, "file", "file");
    m_Tree.TreeJumpToItem(item);
    m_Tree.TreeDeleteItem(item);
    // Takes no item id, so it works in the first pass and gives the first index, 0. Only the
    // detached pass makes it fail.
    EXPECT_EQ(m_Tree.AddIcon("file", wxBitmap(16, 16)), detached ? -1 : 0);
  }
  // The label, the bold state and the has-children flag of `kid` are the ones that the detached
  // setters tried to change on a valid item.
  EXPECT_EQ(m_Tree.TreeGetTreeCtrl(), nullptr);
  EXPECT_EQ(Children(m_Root), "a");
  EXPECT_EQ(m_Ctrl->GetItemText(kid), "a");
  EXPECT_FALSE(m_Ctrl->IsBold(kid));
  EXPECT_FALSE(m_Ctrl->ItemHasChildren(kid));
  m_Tree.Attach(m_Ctrl);
}

TEST_F(WxTreeTest, DestroyingTheControlFirstDetachesTheFacade) {
  wxTreeCtrl* other = new wxTreeCtrl(qel_TestFrame(), wxID_ANY);
  const wxTreeItemId root = other->AddRoot("r");
  other->AppendItem(root, "c");
  {
    // The inner block ends the facade after its control is gone, so its destructor also has to
    // cope with the missing control.
    qel_CGuiWxTree tree(other);
    wxTreeItemId child;
    tree.TreeGetFirstChild(child, root);
    EXPECT_TRUE(child.IsOk());
    // Destroying a child window deletes it at once, so from here on `child` names a freed item.
    // The facade has to see that its control is gone and answer none without looking at the id.
    other->Destroy();
    EXPECT_EQ(tree.TreeGetTreeCtrl(), nullptr);
    tree.TreeGetNextSibling(child, child);
    EXPECT_FALSE(child.IsOk());
  }
}

class WxTreeHiddenRootTest : public WxTreeTest {
 protected:
  long TreeStyle() const override {
    return wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT;
  }
};

// The control asserts when it is told to expand or collapse a hidden root. These calls have no
// result to check; it is the assertion count in TearDown that shows whether the facade passed one
// on.
TEST_F(WxTreeHiddenRootTest, HiddenRootIsLeftAlone) {
  Add(m_Root, {"a", "b"});
  EXPECT_TRUE(m_Tree.TreeIsExpanded(m_Root));
  m_Tree.TreeSetExpanded(m_Root, false);
  m_Tree.TreeSetExpanded(m_Root, true);
  m_Tree.TreeJumpToItem(m_Root);
  // The ignored calls must not have disturbed the children: they can still be walked as usual.
  EXPECT_EQ(Walk(m_Root), "a,b");
}

TEST_F(WxTreeTest, SameObjectWalkVisitsEveryChildOnce) {
  EXPECT_EQ(Walk(m_Root), "");
  Add(m_Root, {"only"});
  EXPECT_EQ(Walk(m_Root), "only");
  Add(m_Root, {"b", "c", "d"});
  // Puts an item one level deeper, under d. A walk among siblings must not step down into it, so
  // d1 is missing from the expected text.
  Add(m_Ctrl->GetLastChild(m_Root), {"d1"});
  EXPECT_EQ(Walk(m_Root), "only,b,c,d");
  // Two walks interleaved: each step of one drops the other's memo, and
  // the answers stay right.
  wxTreeItemId a;
  wxTreeItemId b;
  m_Tree.TreeGetFirstChild(a, m_Root);
  m_Tree.TreeGetFirstChild(b, m_Root);
  std::string seen;
  // Both walks move in step and have to end together. Each step asks again for a position the
  // other walk has just left, and `seen` proves that no child was skipped or met twice.
  while (a.IsOk() && b.IsOk()) {
    EXPECT_EQ(a, b);
    seen += m_Ctrl->GetItemText(a).ToStdString();
    m_Tree.TreeGetNextSibling(a, a);
    m_Tree.TreeGetNextSibling(b, b);
  }
  EXPECT_FALSE(a.IsOk());
  EXPECT_FALSE(b.IsOk());
  EXPECT_EQ(seen, "onlybcd");
}

// Changes made directly on the control between two steps of a walk: the
// facade's next step always agrees with the control's own answer and never
// hands out a deleted item.
TEST_F(WxTreeTest, DirectChangesBetweenStepsNeverYieldStaleItems) {
  using Change = std::function<void(const wxTreeItemId& current)>;
  // `change` gets the item the walk stands on and may alter anything but that item, because the
  // next sibling is asked of it afterwards.
  struct Case {
    const char* what;
    Change change;
    // False where the change removes the first child: with the walk still on it, the next step
    // would start from a deleted item.
    bool sparesFirst;  // also applied with the memo on the first child
  };
  const Case cases[] = {
      {"delete the next sibling",
       [&](const wxTreeItemId& cur) {
         const wxTreeItemId next = m_Ctrl->GetNextSibling(cur);
         if (next.IsOk()) m_Ctrl->Delete(next);
       },
       true},
      {"delete the previous sibling",
       [&](const wxTreeItemId& cur) {
         const wxTreeItemId prev = m_Ctrl->GetPrevSibling(cur);
         if (prev.IsOk()) m_Ctrl->Delete(prev);
       },
       true},
      {"insert before the first",
       [&](const wxTreeItemId&) { m_Ctrl->InsertItem(m_Root, 0, "ins"); },
       true},
      {"insert after the current",
       [&](const wxTreeItemId& cur) { m_Ctrl->InsertItem(m_Root, cur, "ins"); },
       true},
      {"delete the first and append one",
       [&](const wxTreeItemId&) {
         // Deletes one and adds one, so the number of children stays 11 while every position moves
         // down by one. A memo that was checked against the count alone would still look valid
         // here.
         wxTreeItemIdValue cookie;
         m_Ctrl->Delete(m_Ctrl->GetFirstChild(m_Root, cookie));
         m_Ctrl->AppendItem(m_Root, "app");
       },
       false},
      {"sort the children",
       [&](const wxTreeItemId&) { m_Ctrl->SortChildren(m_Root); },
       true},
  };
  for (const Case& c : cases) {
    m_Ctrl->DeleteChildren(m_Root);
    Add(m_Root, {"k", "c", "a", "j", "b", "i", "d", "h", "e", "g", "f"});
    wxTreeItemId child;
    m_Tree.TreeGetFirstChild(child, m_Root);  // the memo without a cookie
    if (c.sparesFirst) {
      c.change(child);
      wxTreeItemId second;
      m_Tree.TreeGetNextSibling(second, child);
      ASSERT_EQ(second, m_Ctrl->GetNextSibling(child)) << c.what << ", first";
    }
    // The bound is needed: inserting after the current item, or appending one for each one
    // deleted, always leaves another sibling to go to, and the walk would not end by itself.
    for (int step = 0; child.IsOk() && step < 12; ++step) {
      m_Tree.TreeGetNextSibling(child, child);  // sets the memo on `child`
      if (!child.IsOk()) break;
      c.change(child);
      // Taken from the control after the change and before the facade is asked, so it is the truth
      // of that moment.
      const wxTreeItemId expected = m_Ctrl->GetNextSibling(child);
      wxTreeItemId next;
      m_Tree.TreeGetNextSibling(next, child);
      ASSERT_EQ(next, expected) << c.what << ", step " << step;
      if (next.IsOk()) {
        EXPECT_EQ(m_Ctrl->GetItemParent(next), m_Root) << c.what;
        // Asked first, the position comes from the memo that the step left.
        EXPECT_EQ(m_Tree.TreeGetChildIdx(m_Root, next), PositionOf(m_Root, next))
            << c.what << ", step " << step;
        // Neighbours have to be one apart, whichever of the two positions is asked first.
        EXPECT_EQ(m_Tree.TreeGetChildIdx(m_Root, next),
                  m_Tree.TreeGetChildIdx(m_Root, child) + 1)
            << c.what;
      }
    }
  }
}

// A delete handler bound on the control after the facade that does not skip
// keeps the delete events from the facade, whose memo then names freed
// items: the facade must read none of them and still answer what the
// control answers. A read of a freed item happens inside the control's
// library, which the sanitizers do not instrument: valgrind's memcheck
// reports one.
// A depth-first walk through the facade (each child asked for its first
// child, leaves included, then the walk goes on among the siblings) keeps a
// memo per parent on the path. With changes made directly on the control
// between steps (at the level being walked or at an ancestor's, whose memo
// waits meanwhile), every answer is the control's own.
TEST_F(WxTreeTest, DepthFirstWalkMatchesTheControlUnderDirectChanges) {
  using Change = std::function<void(int step, const wxTreeItemId& current)>;
  // The level above the one being walked. For a child of the root there is none: the root's parent
  // is invalid, and the cases below skip the change.
  const auto grandparent = [&](const wxTreeItemId& cur) {
    const wxTreeItemId parent = m_Ctrl->GetItemParent(cur);
    return parent.IsOk() ? m_Ctrl->GetItemParent(parent) : wxTreeItemId();
  };
  const struct {
    const char* what;
    Change change;
  } kCases[] = {
      {"no change", [](int, const wxTreeItemId&) {}},
      {"insert first under the grandparent",
       [&](int step, const wxTreeItemId& cur) {
         const wxTreeItemId up = grandparent(cur);
         // Changes only every fifth step, so the waiting memo is sometimes still right and
         // sometimes off by one. The new item goes in at the front, behind the walk, and so cannot
         // keep it going for ever.
         if (step % 5 == 0 && up.IsOk()) m_Ctrl->InsertItem(up, 0, "ins");
       }},
      {"sort the grandparent's children",
       [&](int step, const wxTreeItemId& cur) {
         const wxTreeItemId up = grandparent(cur);
         if (step % 7 == 0 && up.IsOk()) m_Ctrl->SortChildren(up);
       }},
      {"insert before the current item",
       [&](int step, const wxTreeItemId& cur) {
         if (step % 3 == 0)
           m_Ctrl->InsertItem(m_Ctrl->GetItemParent(cur), 0, "ins");
       }},
      {"delete the previous sibling",
       [&](int step, const wxTreeItemId& cur) {
         // The previous sibling has been walked already with everything under it, so its deletion
         // takes away no item that the walk still stands on.
         const wxTreeItemId prev = m_Ctrl->GetPrevSibling(cur);
         if (step % 4 == 0 && prev.IsOk()) m_Ctrl->Delete(prev);
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    m_Ctrl->DeleteChildren(m_Root);
    // 40 folders of 0 to 3 children, some with children of their own.
    for (int i = 0; i < 40; ++i) {
      // The names run backwards, f39 down to f00, and the children's names do too, so sorting
      // really reorders them.
      const wxTreeItemId folder =
          m_Ctrl->AppendItem(m_Root, wxString::Format("f%02d", 39 - i));
      for (int j = 0; j < i % 4; ++j) {
        const wxTreeItemId kid =
            m_Ctrl->AppendItem(folder, wxString::Format("k%d", 3 - j));
        // Gives some children two of their own. For i = 3 the folder has k3, k2 and k1, and only
        // k3 (3 + 0 is divisible by 3) gets z and y. The depth thus varies from folder to folder.
        if ((i + j) % 3 == 0) Add(kid, {"z", "y"});
      }
    }
    // GetCount includes the root, which the walk starts from but does not visit.
    const int items = static_cast<int>(m_Ctrl->GetCount()) - 1;
    int step = 0;
    int visited = 0;
    // A std::function, because a lambda has no name to call itself by. A failed ASSERT leaves only
    // the current level; the levels above go on with their own siblings.
    std::function<void(const wxTreeItemId&)> walk =
        [&](const wxTreeItemId& parent) {
          wxTreeItemId child;
          m_Tree.TreeGetFirstChild(child, parent);
          wxTreeItemIdValue cookie;
          ASSERT_EQ(child, m_Ctrl->GetFirstChild(parent, cookie));
          while (child.IsOk()) {
            ++visited;
            // Goes down before moving on, so the memo of this level has to survive a whole walk
            // below it, or be found wrong and dropped.
            walk(child);
            c.change(++step, child);
            // Has to be read before the facade's step, which overwrites `child` with its answer.
            const wxTreeItemId expected = m_Ctrl->GetNextSibling(child);
            m_Tree.TreeGetNextSibling(child, child);
            ASSERT_EQ(child, expected) << "step " << step;
            if (child.IsOk()) {
              ASSERT_EQ(m_Ctrl->GetItemParent(child), parent);
            }
          }
        };
    walk(m_Root);
    // Only the unchanged tree has a fixed number of items to meet. Insertions, deletions and
    // sorting change what the walk comes across.
    if (std::string(c.what) == "no change") {
      EXPECT_EQ(visited, items) << "every item once";
    }
  }
}

TEST_F(WxTreeTest, DeleteEventsKeptFromTheFacadeNeverMakeItReadFreedItems) {
  // Handlers bound later run first, and this one does not call Skip, so the event stops here.
  m_Ctrl->Bind(wxEVT_TREE_DELETE_ITEM, [](wxTreeEvent&) {});
  const std::vector<wxTreeItemId> kids = Add(m_Root, {"a", "b", "c", "d"});
  Add(kids[1], {"b1", "b2", "b3"});
  wxTreeItemId at;

  m_Tree.TreeGetChildAt(at, m_Root, 1);  // the memo: "b", at 1
  ASSERT_EQ(at, kids[1]);
  m_Ctrl->Delete(kids[1]);  // "b" and its children are freed, unheard
  // The memo says "b" at 1, but that item is freed and c has moved up into its place. The right
  // answer needs a fresh look at the control; d is likewise found at 2 and no longer at 3.
  m_Tree.TreeGetChildAt(at, m_Root, 1);
  EXPECT_EQ(at, kids[2]);
  EXPECT_EQ(m_Tree.TreeGetChildIdx(m_Root, kids[3]), 2);

  m_Tree.TreeGetNextSibling(at, kids[2]);  // the memo: "d", at 2
  ASSERT_EQ(at, kids[3]);
  m_Ctrl->Delete(kids[3]);
  // New items may take the freed addresses: ids equal to the memo's must
  // still be checked against the control.
  Add(m_Root, {"e", "f"});
  EXPECT_EQ(Walk(m_Root), "a,c,e,f");
  EXPECT_EQ(Walk(m_Root), Children(m_Root));
  // Asks for each position and then for the index of the item just returned, so the second
  // question meets the memo of the first.
  for (int idx = 0; idx < 4; ++idx) {
    m_Tree.TreeGetChildAt(at, m_Root, idx);
    EXPECT_EQ(m_Tree.TreeGetChildIdx(m_Root, at), idx);
  }
}

// A node class of the test: counts its DepDestroy calls.
class CountingNode : public qel_CGuiInterfNode {
 public:
  // Only counts and does not free the node. Its life depends on its references alone, so the test
  // can still read `destroyed` after the item is gone.
  void DepDestroy() override { ++destroyed; }
  int destroyed = 0;
};

TEST_F(WxTreeTest, BindingWorksThroughTheFacade) {
  // Declared outside the inner block, so that the nodes and their pointers are gone before the
  // live blocks are counted.
  qel_CTestHeap heap;
  {
    const std::vector<wxTreeItemId> kids = Add(m_Root, {"a", "b", "c"});
    qel_CUtilPtr<CountingNode> node1 = new CountingNode;
    qel_CUtilPtr<CountingNode> node2 = new CountingNode;
    ASSERT_NE(node1, nullptr);
    ASSERT_NE(node2, nullptr);
    qel_CGuiInterfNode::NodeAssign(&m_Tree, kids[1], node1);
    qel_CGuiInterfNode::NodeAssign(&m_Tree, kids[2], node2);
    qel_CGuiInterfDep* dep1 = static_cast<qel_CGuiInterfNode*>(node1);
    qel_CGuiInterfDep* dep2 = static_cast<qel_CGuiInterfNode*>(node2);

    EXPECT_EQ(qel_CGuiInterfNode::NodeOfTreeItemId(&m_Tree, kids[1]), node1);
    EXPECT_EQ(qel_CGuiInterfNode::NodeOfTreeItemId(&m_Tree, kids[0]), nullptr);
    EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Tree, m_Root, dep1), 1);
    EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Tree, m_Root, dep2), 2);
    // Null is compared like any other binding: "a" at 0 is the first item without a node, so the
    // answer is 0 and not -1.
    EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Tree, m_Root, nullptr), 0);
    // One reference is held by the local pointer and one by the tree item.
    EXPECT_EQ(node1->RefCntGet(), 2);

    qel_CGuiInterfNode::NodeDestroyItem(&m_Tree, kids[1]);
    EXPECT_EQ(node1->destroyed, 1);
    EXPECT_EQ(node1->RefCntGet(), 1) << "the item's reference went with it";
    EXPECT_EQ(Children(m_Root), "a,c");
    EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Tree, m_Root, dep1), -1);
    // With b deleted, c has moved from 2 to 1, and its node is found at the new position.
    EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Tree, m_Root, dep2), 1);

    // Unbound items get no DepDestroy but are deleted all the same.
    qel_CGuiInterfNode::NodeDestroyItem(&m_Tree, kids[0]);
    EXPECT_EQ(Children(m_Root), "c");
    // Deleting on the control itself bypasses NodeDestroyItem. The item still gives its reference
    // back, from 2 to 1, but the node is not told through DepDestroy.
    m_Ctrl->DeleteChildren(m_Root);
    EXPECT_EQ(node2->destroyed, 0) << "the control's own deletion";
    EXPECT_EQ(node2->RefCntGet(), 1);
  }
  EXPECT_EQ(heap.Live(), 0);
  EXPECT_EQ(heap.Mismatches(), 0);
}

TEST_F(WxTreeTest, NodeIdxOfDepFindsTheLastOfManyChildren) {
  // Large enough to tell a linear search from a quadratic one: counting from the first child again
  // at every step would take about 5 billion sibling steps instead of 100000.
  const int kCount = 100000;
  // Keeps the control from repainting while the items are added.
  m_Ctrl->Freeze();
  for (int i = 0; i < kCount; ++i) m_Ctrl->AppendItem(m_Root, wxString());
  m_Ctrl->Thaw();
  qel_CUtilPtr<CountingNode> node = new CountingNode;
  ASSERT_NE(node, nullptr);
  wxTreeItemId last = m_Ctrl->GetLastChild(m_Root);
  // Only the last item is bound, so the search has to pass over all the unbound ones before it
  // finds the node.
  qel_CGuiInterfNode::NodeAssign(&m_Tree, last, node);
  qel_CGuiInterfDep* dep = static_cast<qel_CGuiInterfNode*>(node);
  EXPECT_EQ(qel_CGuiInterfNode::NodeIdxOfDep(&m_Tree, m_Root, dep), kCount - 1);
  EXPECT_EQ(m_Tree.TreeGetChildIdx(m_Root, last), kCount - 1);
  m_Ctrl->DeleteChildren(m_Root);
}

}  // namespace
