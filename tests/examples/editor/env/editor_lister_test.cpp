// The editor lists a folder when it is first expanded (or a path below it
// is looked up): a folder never expanded has no items and its entries cost
// no engine object; every entry is inserted once, in order, bound and with
// its icon, even when a listing is stopped or its folder deleted halfway;
// an edited document keeps its changes across a collapse and a new filling
// of the tree. The tests run the editor's own frame on a scratch project.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/editor_frame.h"
#include "base/editor_heap.h"
#include "examples/editor_test_frame.h"
#include "gui/interf/gui_interf_node.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Files in the wide folder: usually more than one slice inserts, though
// the tests hold whatever a slice manages.
const int kWide = 1500;

class EditorLister : public testing::Test {
 protected:
  void SetUp() override {
    m_Dir = qel_TestMakeScratch("qel_editor_lister_");
    ASSERT_FALSE(m_Dir.empty());
    //   a.txt, deep/b.txt, deep/deeper/c.txt, wide/f0000.txt ...
    fs::create_directories(m_Dir / "deep" / "deeper");
    fs::create_directories(m_Dir / "wide");
    qel_TestWriteAll(m_Dir / "a.txt", "alpha");
    qel_TestWriteAll(m_Dir / "deep/b.txt", "beta");
    qel_TestWriteAll(m_Dir / "deep/deeper/c.txt", "gamma");
    for (int i = 0; i < kWide; ++i) {
      char file[32];
      std::snprintf(file, sizeof file, "wide/f%04d.txt", i);
      qel_TestWriteAll(m_Dir / file, "w");
    }
    m_Frame = new qel_CEditorFrame(true);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    ASSERT_TRUE(m_Frame->LoadProject(m_Dir.string()));
    m_Ctrl = m_Frame->Env().EnvGetTree()->TreeGetTreeCtrl();
  }

  void TearDown() override {
    qel_TestEndEditor(m_Frame, m_Dir);
  }

  wxTreeItemId Item(const char* path) {
    wxTreeItemId item;
    m_Frame->Env().EnvFindItemOfPath(item, path);
    return item;
  }

  // The texts of the children of `item`, in order.
  std::vector<std::string> Children(const wxTreeItemId& item) {
    std::vector<std::string> texts;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_Ctrl->GetFirstChild(item, cookie); child.IsOk();
         child = m_Ctrl->GetNextChild(item, cookie))
      texts.push_back(m_Ctrl->GetItemText(child).utf8_string());
    return texts;
  }

  // A direct child of the root, found without listing anything.
  wxTreeItemId Top(const char* name) {
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = m_Ctrl->GetRootItem();
    for (wxTreeItemId child = m_Ctrl->GetFirstChild(root, cookie); child.IsOk();
         child = m_Ctrl->GetNextChild(root, cookie))
      if (m_Ctrl->GetItemText(child) == name) return child;
    return wxTreeItemId();
  }

  void Idle(int rounds) {
    for (int i = 0; i < rounds; ++i) wxTheApp->ProcessIdle();
  }

  std::vector<std::string> WideNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kWide; ++i) {
      char file[16];
      std::snprintf(file, sizeof file, "f%04d.txt", i);
      names.push_back(file);
    }
    return names;
  }

  fs::path m_Dir;
  qel_CEditorFrame* m_Frame = nullptr;
  wxTreeCtrl* m_Ctrl = nullptr;
};

TEST_F(EditorLister, OpensTheTopFolderOnlyAndListsOnExpansion) {
  EXPECT_EQ(Children(m_Ctrl->GetRootItem()),
            (std::vector<std::string>{"a.txt", "deep", "wide"}));
  const wxTreeItemId deep = Top("deep");
  const wxTreeItemId wide = Top("wide");
  ASSERT_TRUE(deep.IsOk() && wide.IsOk());
  // Folders show that they can be expanded, and hold nothing yet: the
  // project costs a few engine objects, not one per file.
  EXPECT_TRUE(m_Ctrl->ItemHasChildren(deep));
  EXPECT_TRUE(Children(deep).empty());
  EXPECT_TRUE(Children(wide).empty());
  EXPECT_FALSE(m_Ctrl->ItemHasChildren(Top("a.txt")));
  EXPECT_LT(qel_CEditorHeap::LiveBlocks(), 100);

  m_Ctrl->Expand(deep);
  EXPECT_EQ(Children(deep), (std::vector<std::string>{"b.txt", "deeper"}));
  // The status bar counts what is in the tree, once the window is idle
  // (once for any number of listings that ended meanwhile).
  EXPECT_TRUE(qel_TestWaitUntil([this] {
    return m_Frame->GetStatusBar()->GetStatusText(1).Find("6 items") != wxNOT_FOUND;
  })) << m_Frame->GetStatusBar()->GetStatusText(1);
  const wxTreeItemId deeper = Item("deep/deeper");
  EXPECT_TRUE(Children(deeper).empty());
  // Looking up a path lists the folders on its way, and nothing else.
  const wxTreeItemId c = Item("deep/deeper/c.txt");
  ASSERT_TRUE(c.IsOk());
  EXPECT_EQ(m_Ctrl->GetItemParent(c), deeper);
  EXPECT_TRUE(Children(wide).empty());
  // Each inserted entry is bound to a node of its kind and shows its icon.
  qel_CGuiInterfTree* tree = m_Frame->Env().EnvGetTree();
  for (const wxTreeItemId& item : {deep, deeper, c}) {
    qel_CGuiInterfNode* node = qel_CGuiInterfNode::NodeOfTreeItemId(tree, item);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(m_Frame->Env().EnvGetIlkOfDep(node), nullptr);
    EXPECT_GE(m_Ctrl->GetItemImage(item), 0);
  }
}

TEST_F(EditorLister, EveryEntryOnceWhateverCutTheListing) {
  const wxTreeItemId wide = Top("wide");
  // Started in slices, then stopped: what is in stays, in order, and the
  // next listing adds the rest after it.
  m_Ctrl->Expand(wide);
  Idle(1);
  const size_t first = Children(wide).size();
  EXPECT_GT(first, 0u);
  std::vector<std::string> names = WideNames();
  EXPECT_EQ(Children(wide),
            std::vector<std::string>(names.begin(),
                                     names.begin() + static_cast<long>(first)));
  m_Frame->ListAll();  // finishes the pending listing at once
  EXPECT_EQ(Children(wide), names);

  // A listing of a folder deleted halfway ends; nothing is read from it.
  m_Frame->RebuildTree();
  const wxTreeItemId again = Top("wide");
  ASSERT_TRUE(again.IsOk());
  m_Ctrl->Expand(again);
  m_Ctrl->Delete(again);
  Idle(5);
  EXPECT_FALSE(Top("wide").IsOk());
  int total = 0;
  int bound = 0;
  m_Frame->CountItems(total, bound);
  EXPECT_EQ(total, bound);
}

TEST_F(EditorLister, StoppedListingGoesOnAfterWhatItInserted) {
  m_Ctrl->Expand(Top("wide"));
  // Stop through the menu command, as Esc does.
  wxCommandEvent stop(wxEVT_MENU, m_Frame->GetMenuBar()->FindMenuItem(
                                      "Tools", "Stop listing"));
  m_Frame->ProcessWindowEvent(stop);
  const size_t kept = Children(Top("wide")).size();
  Idle(5);
  EXPECT_EQ(Children(Top("wide")).size(), kept);  // stopped: no more slices
  m_Ctrl->Collapse(Top("wide"));
  m_Ctrl->Expand(Top("wide"));
  m_Frame->ListFolder(Top("wide"));
  EXPECT_EQ(Children(Top("wide")), WideNames());
}

TEST_F(EditorLister, EditedDocumentSurvivesCollapseAndRefill) {
  qel_CEditorEnv& env = m_Frame->Env();
  const wxTreeItemId b = Item("deep/b.txt");
  ASSERT_TRUE(b.IsOk());
  env.EnvSetSelection(b);  // opens its views and its owner
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = env.EnvFindChunk("deep/b.txt");
  ASSERT_NE(chunk, nullptr);
  chunk->SetData("edited", 6);
  env.EnvChunkChanged(chunk, nullptr);
  ASSERT_TRUE(env.AnyDirty());
  EXPECT_TRUE(m_Ctrl->IsBold(b));

  m_Ctrl->Collapse(Top("deep"));
  m_Ctrl->Expand(Top("deep"));
  EXPECT_EQ(Item("deep/b.txt"), b);
  EXPECT_TRUE(m_Ctrl->IsBold(b));

  // A new filling (as after a rename) shows the same folders expanded and
  // the document still edited.
  m_Frame->RebuildTree();
  const wxTreeItemId refilled = Item("deep/b.txt");
  ASSERT_TRUE(refilled.IsOk());
  EXPECT_TRUE(m_Ctrl->IsExpanded(Top("deep")));
  EXPECT_TRUE(m_Ctrl->IsBold(refilled));
  EXPECT_TRUE(env.AnyDirty());
  const qel_CUtilPtr<qel_CUtilSnkChunk> same = env.EnvFindChunk("deep/b.txt");
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(same->GetData()),
                        static_cast<size_t>(same->GetSize())),
            "edited");
}

}  // namespace
