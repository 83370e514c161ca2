#include "env/editor_env.h"

#include <fcntl.h>
#include <unistd.h>

#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor_text.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_str.h"
#include "gui/wxtree/gui_wxtree_facade.h"

// The environment's windows, tree, views, owners and kinds; its files are
// in editor_env_files.cpp, its chunks and saving in editor_env_chunks.cpp,
// its undo in editor_env_undo.cpp, its other services in
// editor_env_services.cpp.

namespace {

// The first command number handed out by EnvAllocCmdIds.
const int kFirstCmdId = wxID_HIGHEST + 1000;

wxString Wx(const qel_CUtilStr& text) { return qel_GuiInterfWxStrOfEngStr(text); }

}  // namespace

qel_CEditorEnv::qel_CEditorEnv(qel_CEditorShell* shell, qel_CGuiWxTree* tree)
    : m_Shell(shell),
      m_Tree(tree),
      m_Store(&m_Project),
      m_NextCmdId(kFirstCmdId),
      m_Recovery(
          [this](const std::string& path, std::string& text, qel_SEditorFileState& state) {
            return RecoverySnapshot(path, text, state);
          },
          [this](const std::string& text) {
            std::fprintf(stderr, "qel_editor: %s\n", text.c_str());
            EnvSetStatusText(text.c_str());
          }) {
  m_SaveCmd = EnvAllocCmdIds(1);
}

qel_CEditorEnv::~qel_CEditorEnv() {
  CloseProject();
  ReleaseIlks();
}

void qel_CEditorEnv::AddIlk(qel_CGuiInterfIlk* ilk) {
  if (ilk == nullptr) return;
  m_Ilks.InsertBack(ilk);
  m_IlkLevels.push_back(qel_kGuiInterfPrecedenceGeneral);
  Guard(ilk, ilk, "IlkInit", [&] { ilk->IlkInit(this, nullptr); });
}

void qel_CEditorEnv::ReleaseIlks() {
  m_Ilks = qel_CUtilPtrArray<qel_CGuiInterfIlk>();
  m_IlkLevels.clear();
}

bool qel_CEditorEnv::OpenProject(const std::string& dir) {
  qel_CEditorProject project;
  if (!project.Open(dir)) {
    m_Project.SetLastError(project.LastError());
    return false;
  }
  CloseProject();
  m_Project = std::move(project);
  m_Recovery.Open(m_Project.Root(), !m_Headless);
  return true;
}

void qel_CEditorEnv::CloseProject() {
  CloseViews();
  // Whatever was unsaved has been saved or discarded by now.
  m_Recovery.Close(true);
  m_Views.Clear();
  m_Owns.clear();
  m_Store.Clear();
  m_History.Clear();
  m_Project.Close();
}

void qel_CEditorEnv::AddDep(qel_CGuiInterfDep* dep, const std::string& path,
                            qel_CGuiInterfIlk* ilk) {
  m_Views.Add(dep, path, ilk);
}

qel_CEditorOwn* qel_CEditorEnv::MakeOwn(const std::string& path,
                                        qel_CGuiInterfIlk* ilk) {
  std::string normal;
  if (!Normal(path.c_str(), normal)) return nullptr;
  std::unique_ptr<qel_CEditorOwn>& own = m_Owns[normal];
  if (own == nullptr) {
    // Engine objects answer null when the heap hook gives no memory.
    own.reset(new qel_CEditorOwn(this, normal, ilk, m_SaveCmd));
  }
  return own.get();
}

bool qel_CEditorEnv::SaveAll() {
  bool ok = true;
  for (auto& entry : m_Owns) {
    if (entry.second == nullptr || !entry.second->OwnIsDirty()) continue;
    entry.second->OwnSave();
    ok = ok && !entry.second->OwnIsDirty();
  }
  return ok;
}

bool qel_CEditorEnv::AnyDirty() {
  for (auto& entry : m_Owns)
    if (entry.second != nullptr && entry.second->OwnIsDirty()) return true;
  return false;
}

bool qel_CEditorEnv::IsDirtyPath(const std::string& normal) const {
  const auto found = m_Owns.find(normal);
  return found != m_Owns.end() && found->second != nullptr &&
         found->second->OwnIsDirty();
}

bool qel_CEditorEnv::Normal(const qel_CUtilStr& path, std::string& normal) const {
  return m_Project.Normal(path.GetChars(), normal);
}

void qel_CEditorEnv::SetItemName(const wxTreeItemId& item, const std::string& name) {
  m_Project.SetItemName(item, name);
}

void qel_CEditorEnv::ForgetItem(const wxTreeItemId& item) { m_Project.ForgetItem(item); }

std::string qel_CEditorEnv::NameOfItem(const wxTreeItemId& item) {
  std::string name;
  if (m_Project.ItemName(item, name)) return name;
  return m_Tree->TreeGetItemText(item).GetChars();
}

// --- Windows and messages ---------------------------------------------

wxWindow* qel_CEditorEnv::EnvGetMainWnd() { return m_Shell->ShellWindow(); }
wxWindow* qel_CEditorEnv::EnvGetEditParentWnd() { return m_Shell->ShellEditArea(); }
wxWindow* qel_CEditorEnv::EnvGetPropParentWnd() { return m_Shell->ShellPropArea(); }

void qel_CEditorEnv::EnvSetStatusText(const qel_CUtilStr& text) {
  m_Shell->ShellSetStatus(Wx(text));
}

qel_CUtilStr qel_CEditorEnv::EnvGetStatusText() {
  return qel_GuiInterfEngStrOfWxStr(m_Shell->ShellStatus());
}

void qel_CEditorEnv::EnvShowMessage(const qel_CUtilStr& title,
                                    const qel_CUtilStr& text) {
  if (m_Headless)
    std::printf("[%s] %s\n", title.GetChars(), text.GetChars());
  else
    wxMessageBox(Wx(text), Wx(title), wxOK | wxICON_INFORMATION, m_Shell->ShellWindow());
}

void qel_CEditorEnv::EnvReportError(const qel_CUtilStr& text) {
  std::fprintf(stderr, "error: %s\n", text.GetChars());
  if (!m_Headless)
    wxMessageBox(Wx(text), "Error", wxOK | wxICON_ERROR, m_Shell->ShellWindow());
}

// --- Tree and selection -------------------------------------------------

qel_CGuiInterfTree* qel_CEditorEnv::EnvGetTree() { return m_Tree; }

void qel_CEditorEnv::EnvGetRootItem(wxTreeItemId& result) {
  wxTreeCtrl* ctrl = m_Tree->TreeGetTreeCtrl();
  result = ctrl != nullptr ? ctrl->GetRootItem() : wxTreeItemId();
}

void qel_CEditorEnv::EnvGetSelection(wxTreeItemId& result) {
  wxTreeCtrl* ctrl = m_Tree->TreeGetTreeCtrl();
  result = ctrl != nullptr ? ctrl->GetSelection() : wxTreeItemId();
}

void qel_CEditorEnv::EnvSetSelection(const wxTreeItemId& item) {
  m_Tree->TreeJumpToItem(item);
}

qel_CGuiInterfNode* qel_CEditorEnv::EnvGetSelectedNode() {
  wxTreeItemId item;
  EnvGetSelection(item);
  return qel_CGuiInterfNode::NodeOfTreeItemId(m_Tree, item);
}

void qel_CEditorEnv::EnvFindItemOfPath(wxTreeItemId& result,
                                       const qel_CUtilStr& path) {
  // Item texts are entry names: the walk follows the path's components,
  // listing the folders on the way that were not listed yet.
  wxTreeItemId item;
  EnvGetRootItem(item);
  std::string normal;
  if (!Normal(path, normal)) item = wxTreeItemId();
  size_t start = 0;
  while (item.IsOk() && start < normal.size()) {
    size_t end = normal.find('/', start);
    if (end == std::string::npos) end = normal.size();
    const std::string name = normal.substr(start, end - start);
    m_Shell->ShellListFolder(item);
    wxTreeItemId child;
    m_Tree->TreeGetFirstChild(child, item);
    while (child.IsOk() && NameOfItem(child) != name)
      m_Tree->TreeGetNextSibling(child, child);
    item = child;
    start = end + 1;
  }
  result = item;
}

qel_CUtilStr qel_CEditorEnv::EnvGetPathOfItem(const wxTreeItemId& item) {
  std::string path;
  wxTreeItemId at = item;
  wxTreeItemId parent;
  m_Tree->TreeGetParent(parent, at);
  // The root stands for the project folder, whose path is empty.
  while (at.IsOk() && parent.IsOk()) {
    const std::string name = NameOfItem(at);
    path = path.empty() ? name : name + "/" + path;
    at = parent;
    m_Tree->TreeGetParent(parent, at);
  }
  return path.c_str();
}

void qel_CEditorEnv::EnvRefreshItem(const wxTreeItemId& item) {
  if (!item.IsOk()) return;
  const qel_CUtilStr path = EnvGetPathOfItem(item);
  qel_CGuiInterfOwn* own = EnvGetOwnOfPath(path);
  m_Tree->TreeSetItemBold(item, own != nullptr && own->OwnIsDirty());
  qel_CGuiInterfNode* node = qel_CGuiInterfNode::NodeOfTreeItemId(m_Tree, item);
  qel_CGuiInterfIlk* ilk = EnvGetIlkOfDep(node);
  qel_CUtilStr icon;
  qel_CUtilStr selected;
  if (ilk != nullptr && !IsFailedIlk(ilk) &&
      Guard(ilk, ilk, "GetIcon", [&] { ilk->GetIcon(icon, selected); }))
    m_Tree->TreeSetItemIcon(item, icon, selected);
}

// --- Owners and views ---------------------------------------------------

qel_CGuiInterfOwn* qel_CEditorEnv::EnvGetOwnOfPath(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  const auto found = m_Owns.find(normal);
  return found != m_Owns.end() ? found->second.get() : nullptr;
}

qel_CGuiInterfOwn* qel_CEditorEnv::EnvGetOwnOfDep(qel_CGuiInterfDep* dep) {
  // The view list holds normal paths, checked when they were added.
  std::string path;
  if (!m_Views.PathOf(dep, path)) return nullptr;
  const auto found = m_Owns.find(path);
  return found != m_Owns.end() ? found->second.get() : nullptr;
}

void qel_CEditorEnv::EnvShowProp(qel_CGuiInterfProp* prop) {
  m_Prop = prop;  // the panel is held until the next one is shown
  m_Shell->ShellPlaceProp(prop);
}

// --- Kinds ----------------------------------------------------------------

void qel_CEditorEnv::EnvGetIlkArray(qel_CUtilPtrArray<qel_CGuiInterfIlk>& result) {
  for (int i = 0; i < m_Ilks.GetCnt(); ++i) {
    qel_CGuiInterfIlk* ilk = m_Ilks.GetAt(i);
    if (!IsFailedIlk(ilk))
      Guard(ilk, ilk, "CollectIlkArray", [&] { ilk->CollectIlkArray(result); });
  }
}

qel_CGuiInterfIlk* qel_CEditorEnv::EnvGetIlkOfDep(qel_CGuiInterfDep* dep) {
  return m_Views.IlkOf(dep);
}
