// qel_CGuiTestingFixture: a kind's world in a test: a real wxTreeCtrl in a
// real frame with the shipped tree facade over it, the testing environment
// wired to both, and counting engine-heap hooks around all of it; and
// qel_CGuiTestingFixture::RunSelfTest, which runs a kind's SelfTest over
// given resources and reports what its views said and what they leaked.
//
// Under GTK it needs a display (Xvfb); it starts wxWidgets on first use
// unless the test's main did (qel_CGuiTestingWx).
//
//   qel_CGuiTestingFixture fixture;                  // first
//   qel_CUtilPtr<qel_CGuiInterfIlk> ilk(new MyKind);  // then the kind
//   qel_CGuiTestingSelfTest report =
//       fixture.RunSelfTest(ilk, {{"a.json", "{\"key\": 1}"}});
//   EXPECT_TRUE(report.Passed()) << report.Text();
//
// Heap: the counting hooks are installed for the fixture's lifetime. Make
// the kinds and everything else of the engine after the fixture and release
// them before it ends (a local declared after it does both), so that every
// engine block is given and taken back by the same hooks.
//
// Items are bound in the sample editor's order: the editor inserts the
// item and sets its label (the file name); the kinds detect it as the
// editor's do (qel_CGuiTestingEnv::DetectIlk: level by level, the path and
// the file's first bytes); then CreateNode, NodeInit(path, env, no chunk: a
// view reads the bytes through EnvFindChunk), NodeAssign, NodeSetItem.
// Kinds of a loaded module take its level (ModGetPrecedence).
//
// Threading: the GUI thread.
#ifndef QEL_GUI_TESTING_GUI_TESTING_FIXTURE_H
#define QEL_GUI_TESTING_GUI_TESTING_FIXTURE_H

#include <wx/treebase.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/modhost/gui_modhost_host.h"
#include "gui/testing/gui_testing_env.h"
#include "gui/testing/gui_testing_heap.h"
#include "gui/wxtree/gui_wxtree_facade.h"

class wxTreeCtrl;
class wxWindow;

// One project file for RunSelfTest.
struct qel_CGuiTestingResource {
  std::string path;   // project path, '/'-separated
  std::string bytes;  // its contents
};

// What RunSelfTest found.
struct qel_CGuiTestingSelfTest {
  // The lines the views' DepSelfTest added to the result set, sorted.
  std::vector<std::string> lines;
  // Lines that say ": FAIL", the report convention of the sample editor.
  int failures = 0;
  // Engine heap blocks still live once the resources were unloaded, beyond
  // those live before the run; 0 when everything was given back.
  int leakedBlocks = 0;
  // Items bound to a node while the resources were loaded.
  int boundItems = 0;
  // Who left the leaked blocks and where each was given
  // (qel_CGuiTestingHeap::LeakText: the run is owned by the kind, and by
  // its module when it is a loaded module's; with backtraces when the heap
  // records them); empty when nothing leaked.
  std::string leaks;

  // No failing line and no leaked block.
  bool Passed() const { return failures == 0 && leakedBlocks == 0; }
  // Every line, then the leak count, one per line, then `leaks`.
  std::string Text() const;
};

class qel_CGuiTestingFixture {
 public:
  qel_CGuiTestingFixture();
  // Unloads its modules, then everything else (Clear), and destroys the
  // windows.
  ~qel_CGuiTestingFixture();
  qel_CGuiTestingFixture(const qel_CGuiTestingFixture&) = delete;
  qel_CGuiTestingFixture& operator=(const qel_CGuiTestingFixture&) = delete;

  // False when wxWidgets could not start: the windows and tree are null.
  bool Ok() const { return m_Ctrl != nullptr; }
  // The counting heap installed while the fixture lives.
  qel_CGuiTestingHeap& Heap() { return m_Heap; }
  // The environment handed to the kinds.
  qel_CGuiTestingEnv& Env() { return m_Env; }
  // The tree facade over Ctrl().
  qel_CGuiWxTree& Tree() { return m_Tree; }
  // The real tree control, owned by the fixture; null when not Ok().
  wxTreeCtrl* Ctrl() const { return m_Ctrl; }
  // The parent window of editing views; null when not Ok().
  wxWindow* EditParent() const { return m_EditParent; }
  // The parent window of property panels; null when not Ok().
  wxWindow* PropParent() const { return m_PropParent; }
  // The root item; it stands for the project folder and is never bound.
  wxTreeItemId Root() const { return m_Root; }

  // Registers `ilk` with the environment at `level` (a
  // qel_EGuiInterfPrecedence, as a module declares it) and initialises it
  // (IlkInit), once per kind; RunSelfTest does it too (general). The
  // fixture and the environment keep counted references until RemoveIlk or
  // the fixture's end; null is ignored.
  void AddIlk(qel_CGuiInterfIlk* ilk,
              unsigned level = qel_kGuiInterfPrecedenceGeneral);
  // Drops every reference the fixture and its environment hold to `ilk`.
  void RemoveIlk(qel_CGuiInterfIlk* ilk);
  // Inserts an item for `path` under `parent` (the root when invalid),
  // labelled with the path's last name, and binds the node of the kind that
  // detects it (see above); an item that no kind claims stays unbound.
  wxTreeItemId AddItem(const std::string& path,
                       const wxTreeItemId& parent = wxTreeItemId());
  // Adds an item for every file and folder of the project, depth first in
  // name order. Returns the number of items bound.
  int AddProject();
  // Removes every item through NodeDestroyItem, as the editor does, ends
  // the open editing views and drops the environment's owners and chunks.
  void Clear();
  // Items under the root bound to a node.
  int BoundItems() const;

  // Loads a module file through the fixture's own module host, as an editor
  // does, and registers its kinds (AddIlk). Returns the host's record,
  // owned by the fixture's host for the fixture's lifetime: loaded, or
  // refused with its line (ModGetLine).
  qel_CGuiModHostModule* LoadModule(const std::string& file);
  // Unloads it as an editor does: its editing views are closed, the items
  // of its nodes deleted, its panel dropped and its kinds forgotten, then
  // the host unloads the code. False when the code had to stay.
  bool UnloadModule(qel_CGuiModHostModule* module);
  // Loads the module's file again (its new build), replacing the loaded one
  // only when the new build passes every check; the old one goes as in
  // UnloadModule. False, with the reason in the record, otherwise.
  bool ReloadModule(qel_CGuiModHostModule* module);

  // Writes `resources` into the project, loads them into the tree, runs
  // `ilk`'s SelfTest, unloads them again and counts what stayed. `ilk` is
  // registered as by AddIlk.
  qel_CGuiTestingSelfTest RunSelfTest(
      qel_CGuiInterfIlk* ilk,
      const std::vector<qel_CGuiTestingResource>& resources);

 private:
  class ModuleClient;

  void AddFolder(const std::string& path, const wxTreeItemId& item);
  // The heap owner label of a self test of `ilk`.
  std::string OwnerOf(qel_CGuiInterfIlk* ilk) const;
  void CollectItemsOf(qel_CGuiModHostModule* module, const wxTreeItemId& parent,
                      std::vector<wxTreeItemId>& items) const;

  qel_CGuiTestingHeap m_Heap;  // first: whatever follows is counted
  qel_CGuiTestingEnv m_Env;
  qel_CGuiWxTree m_Tree;
  wxTreeCtrl* m_Ctrl = nullptr;
  wxWindow* m_EditParent = nullptr;
  wxWindow* m_PropParent = nullptr;
  wxTreeItemId m_Root;
  qel_CUtilPtrArray<qel_CGuiInterfIlk> m_Inited;
  std::unique_ptr<qel_CGuiModHostClient> m_Client;
  std::unique_ptr<qel_CGuiModHost> m_Host;  // unloaded first, in the destructor
};

#endif
