#include "gui/testing/gui_testing_fixture.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/treectrl.h>

#include "gui/interf/gui_interf_node.h"
#include "gui/testing/gui_testing_wx.h"
#include "util/base/util_set.h"

// What an editor does around a module's life, for the fixture's host.
class qel_CGuiTestingFixture::ModuleClient : public qel_CGuiModHostClient {
 public:
  explicit ModuleClient(qel_CGuiTestingFixture& fixture) : m_Fixture(fixture) {}
  void ModHostLoaded(qel_CGuiModHostModule* module) override {
    for (int i = 0; i < module->ModGetIlkCnt(); ++i)
      m_Fixture.AddIlk(module->ModGetIlkAt(i), module->ModGetPrecedence());
  }
  void ModHostUnloading(qel_CGuiModHostModule* module) override {
    qel_CGuiTestingEnv& env = m_Fixture.m_Env;
    for (qel_CGuiInterfDep* dep : env.OpenEdits())
      if (module->ModOwnsObject(dep) && !env.EnvCloseEdit(dep))
        dep->DepDestroy();  // a view that will not finish goes all the same
    std::vector<wxTreeItemId> items;
    if (m_Fixture.Ok()) m_Fixture.CollectItemsOf(module, m_Fixture.m_Root, items);
    for (const wxTreeItemId& item : items) {
      env.RemoveItem(item);
      qel_CGuiInterfNode::NodeDestroyItem(&m_Fixture.m_Tree, item);
    }
    if (module->ModOwnsObject(env.ShownProp())) env.EnvShowProp(nullptr);
    for (int i = 0; i < module->ModGetIlkCnt(); ++i)
      m_Fixture.RemoveIlk(module->ModGetIlkAt(i));
  }

 private:
  qel_CGuiTestingFixture& m_Fixture;
};

std::string qel_CGuiTestingSelfTest::Text() const {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  text += "engine heap blocks leaked: " + std::to_string(leakedBlocks) + "\n";
  return text + leaks;
}

qel_CGuiTestingFixture::qel_CGuiTestingFixture() {
  // Returning here leaves every window pointer null, which is what Ok() tests and what the
  // destructor's loop allows for.
  if (!qel_CGuiTestingWx::Ensure()) return;
  wxFrame* frame = qel_CGuiTestingWx::Frame();
  m_Ctrl = new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 400),
                          wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
  m_EditParent = new wxPanel(frame);
  m_PropParent = new wxPanel(frame);
  m_Tree.Attach(m_Ctrl);
  m_Root = m_Ctrl->AddRoot("project");
  m_Env.SetWindows(frame, m_EditParent, m_PropParent);
  m_Env.SetTree(&m_Tree, m_Root);
}

qel_CGuiTestingFixture::~qel_CGuiTestingFixture() {
  // Unloading calls back into ModuleClient, which uses the environment, the tree and the root, so
  // it has to happen before any of them is unwired below.
  m_Host.reset();  // its modules' objects go while their code is there
  Clear();
  m_Env.SetTree(nullptr, wxTreeItemId());
  m_Env.SetWindows(nullptr, nullptr, nullptr);
  // The facade lets go of the control before the loop destroys it.
  m_Tree.Detach();
  for (wxWindow* window : {static_cast<wxWindow*>(m_Ctrl), m_EditParent,
                           m_PropParent})
    if (window != nullptr) window->Destroy();
  qel_CGuiTestingWx::Flush();
}

void qel_CGuiTestingFixture::AddIlk(qel_CGuiInterfIlk* ilk, unsigned level) {
  if (ilk == nullptr) return;
  for (int i = 0; i < m_Inited.GetCnt(); ++i)
    if (m_Inited.GetAt(i) == ilk) return;
  m_Inited.InsertBack(ilk);
  m_Env.AddIlk(ilk, level);
  ilk->IlkInit(&m_Env, nullptr);
}

// Rebuilds the list without the kind: {A, B, C} less B becomes {A, C}. A kind that was not listed
// leaves it unchanged, and one that was removed is initialised again if it is added later.
void qel_CGuiTestingFixture::RemoveIlk(qel_CGuiInterfIlk* ilk) {
  qel_CUtilPtrArray<qel_CGuiInterfIlk> kept;
  for (int i = 0; i < m_Inited.GetCnt(); ++i)
    if (m_Inited.GetAt(i) != ilk) kept.InsertBack(m_Inited.GetAt(i));
  m_Inited = kept;
  m_Env.RemoveIlk(ilk);
}

wxTreeItemId qel_CGuiTestingFixture::AddItem(const std::string& path,
                                             const wxTreeItemId& parent) {
  wxTreeItemId item;
  if (!Ok()) return item;
  m_Tree.TreeInsertItemAt(item, parent.IsOk() ? parent : m_Root, -1);
  m_Tree.TreeSetItemText(item, path.substr(path.rfind('/') + 1).c_str());
  // The editor's order: level by level, by path and by the file's first
  // bytes (the environment's DetectIlk).
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk = m_Env.DetectIlk(path);
  qel_CUtilPtr<qel_CGuiInterfNode> node =
      ilk != nullptr ? ilk->CreateNode() : nullptr;
  m_Env.AddItem(path, item, node, ilk);
  if (node == nullptr) return item;
  node->NodeInit(path.c_str(), &m_Env, nullptr);  // bytes: EnvFindChunk
  qel_CGuiInterfNode::NodeAssign(&m_Tree, item, node);
  node->NodeSetItem(&m_Tree, item);
  return item;
}

// Recurses below the item just added, whether or not a kind claimed the folder. The empty path is
// the project root and adds no slash: "a.json" at the root, but "maps/a.json" inside "maps".
void qel_CGuiTestingFixture::AddFolder(const std::string& path,
                                       const wxTreeItemId& item) {
  qel_CUtilArray<qel_CUtilStr> names;
  m_Env.EnvListFolder(names, path.c_str());
  for (int i = 0; i < names.GetCnt(); ++i) {
    const std::string child =
        path.empty() ? names[i].GetChars() : path + "/" + names[i].GetChars();
    const wxTreeItemId added = AddItem(child, item);
    if (m_Env.EnvIsFolder(child.c_str())) AddFolder(child, added);
  }
}

int qel_CGuiTestingFixture::AddProject() {
  if (Ok()) AddFolder("", m_Root);
  // Counts the whole tree, so items bound before this call are included.
  return BoundItems();
}

void qel_CGuiTestingFixture::Clear() {
  if (Ok()) {
    wxTreeItemIdValue cookie;
    // Asks for the first child afresh each round, because the item the cookie referred to has just
    // been destroyed. The loop ends only because NodeDestroyItem removes the child.
    for (wxTreeItemId child = m_Ctrl->GetFirstChild(m_Root, cookie);
         child.IsOk(); child = m_Ctrl->GetFirstChild(m_Root, cookie))
      qel_CGuiInterfNode::NodeDestroyItem(&m_Tree, child);
  }
  m_Env.CloseAll();
  // Deferred window deletions must finish here, or RunSelfTest would count their blocks as leaked.
  qel_CGuiTestingWx::Flush();
}

// Walks the tree with a stack of items still to visit. Only children are tested, so the root is
// never counted: an unbound folder holding two bound files gives 2.
int qel_CGuiTestingFixture::BoundItems() const {
  if (!Ok()) return 0;
  int bound = 0;
  std::vector<wxTreeItemId> todo{m_Root};
  while (!todo.empty()) {
    const wxTreeItemId item = todo.back();
    todo.pop_back();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_Ctrl->GetFirstChild(item, cookie);
         child.IsOk(); child = m_Ctrl->GetNextChild(item, cookie)) {
      if (m_Ctrl->GetItemData(child) != nullptr) ++bound;
      todo.push_back(child);
    }
  }
  return bound;
}

qel_CGuiModHostModule* qel_CGuiTestingFixture::LoadModule(
    const std::string& file) {
  if (m_Host == nullptr) {
    // The client is made first because the host is given a plain pointer to it; the member order
    // also makes it outlive the host.
    m_Client = std::make_unique<ModuleClient>(*this);
    m_Host = std::make_unique<qel_CGuiModHost>(m_Client.get());
  }
  return m_Host->ModHostLoadFile(file);
}

bool qel_CGuiTestingFixture::UnloadModule(qel_CGuiModHostModule* module) {
  return m_Host != nullptr && m_Host->ModHostUnload(module);
}

bool qel_CGuiTestingFixture::ReloadModule(qel_CGuiModHostModule* module) {
  return m_Host != nullptr && m_Host->ModHostReload(module);
}

// Does not descend below a match, so no collected item lies under another and destroying one
// cannot invalidate a later entry.
void qel_CGuiTestingFixture::CollectItemsOf(
    qel_CGuiModHostModule* module, const wxTreeItemId& parent,
    std::vector<wxTreeItemId>& items) const {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_Ctrl->GetFirstChild(parent, cookie);
       child.IsOk(); child = m_Ctrl->GetNextChild(parent, cookie)) {
    qel_CGuiInterfTree* tree = const_cast<qel_CGuiWxTree*>(&m_Tree);
    if (module->ModOwnsObject(qel_CGuiInterfNode::NodeOfTreeItemId(tree, child)))
      items.push_back(child);  // its children go with it
    else
      CollectItemsOf(module, child, items);
  }
}

std::string qel_CGuiTestingFixture::OwnerOf(qel_CGuiInterfIlk* ilk) const {
  if (ilk == nullptr) return "no kind";
  const std::string kind = "kind '" + std::string(ilk->GetDesc().GetChars()) + "'";
  const qel_CGuiModHostModule* module =
      m_Host != nullptr ? m_Host->ModHostModuleOfIlk(ilk) : nullptr;
  if (module == nullptr) return kind;
  const std::string& file = module->ModGetFile();
  return "module '" + module->ModGetName() + "' (" + file.substr(file.rfind('/') + 1) +
         "), " + kind;
}

qel_CGuiTestingSelfTest qel_CGuiTestingFixture::RunSelfTest(
    qel_CGuiInterfIlk* ilk,
    const std::vector<qel_CGuiTestingResource>& resources) {
  qel_CGuiTestingSelfTest report;
  AddIlk(ilk);
  Clear();
  for (const qel_CGuiTestingResource& resource : resources)
    m_Env.WriteFile(resource.path, resource.bytes);
  const int before = m_Heap.Live();
  const unsigned long long since = m_Heap.NextRequest();
  {
    qel_CGuiTestingHeap::Owner owner(m_Heap, OwnerOf(ilk));
    qel_CUtilSet<qel_CUtilStr> results;
    report.boundItems = AddProject();
    if (ilk != nullptr) ilk->SelfTest(results);
    for (int i = 0; i < results.GetCnt(); ++i) {
      report.lines.push_back(results.GetAt(i).GetChars());
      if (report.lines.back().find(": FAIL") != std::string::npos)
        ++report.failures;
    }
    Clear();
  }
  report.leakedBlocks = m_Heap.Live() - before;
  if (report.leakedBlocks > 0)
    report.leaks = m_Heap.LeakText(since, 10, [this](const void* address) {
      for (int i = 0; m_Host != nullptr && i < m_Host->ModHostGetCnt(); ++i) {
        const qel_CGuiModHostModule* module = m_Host->ModHostGetAt(i);
        if (module->ModOwnsAddress(address))
          return module->ModGetFile().substr(module->ModGetFile().rfind('/') + 1);
      }
      return std::string();
    });
  return report;
}
