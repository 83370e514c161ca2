// The environment's windows, tree, views and kinds; the project files and
// chunks are in gui_testing_env_files.cpp, the in-memory services in
// gui_testing_env_services.cpp.
#include "gui/testing/gui_testing_env.h"

#include <sys/stat.h>

#include <algorithm>

#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_prop.h"

// Keeps a record of what was called and answers from in-memory lists of items, views, kinds and
// owners. Public operations log through Rec first and then do their work; the private helpers log
// nothing, so the record shows the caller's steps and not the environment's own. Paths are brought
// to one normal form before they are stored or compared, and that form links an item, a view and
// an owner to one another. Kinds must be added before a path is opened, since EnvOpenEdit asks
// them for the view.
void qel_CGuiTestingEnv::Rec(const char* operation, const qel_CUtilStr& arg) {
  std::string line = operation;
  if (arg.GetLen() > 0) line += std::string(" ") + arg.GetChars();
  m_Calls.push_back(line);
}

int qel_CGuiTestingEnv::CallCnt(const std::string& operation) const {
  int cnt = 0;
  // The space after the name keeps longer names apart: "EnvUndo" counts "EnvUndo" and "EnvUndo x",
  // but not "EnvUndoBegin x".
  for (const std::string& line : m_Calls)
    if (line == operation || line.rfind(operation + " ", 0) == 0) ++cnt;
  return cnt;
}

void qel_CGuiTestingEnv::AddIlk(qel_CGuiInterfIlk* ilk, unsigned level) {
  if (ilk == nullptr) return;
  if (level != qel_kGuiInterfPrecedenceSpecific &&
      level != qel_kGuiInterfPrecedenceFallback)
    level = qel_kGuiInterfPrecedenceGeneral;
  // After the kinds of its level and those above it, before the ones below.
  qel_CUtilPtrArray<qel_CGuiInterfIlk> ilks;
  std::vector<unsigned> levels;
  bool placed = false;
  for (int i = 0; i <= m_Ilks.GetCnt(); ++i) {
    const bool end = i == m_Ilks.GetCnt();
    if (!placed && (end || m_IlkLevels[static_cast<std::size_t>(i)] > level)) {
      ilks.InsertBack(ilk);
      levels.push_back(level);
      placed = true;
    }
    if (end) break;
    ilks.InsertBack(m_Ilks.GetAt(i));
    levels.push_back(m_IlkLevels[static_cast<std::size_t>(i)]);
  }
  m_Ilks = ilks;
  m_IlkLevels = levels;
}

void qel_CGuiTestingEnv::RemoveIlk(qel_CGuiInterfIlk* ilk) {
  qel_CUtilPtrArray<qel_CGuiInterfIlk> kept;
  std::vector<unsigned> levels;
  for (int i = 0; i < m_Ilks.GetCnt(); ++i)
    if (m_Ilks.GetAt(i) != ilk) {
      kept.InsertBack(m_Ilks.GetAt(i));
      levels.push_back(m_IlkLevels[static_cast<std::size_t>(i)]);
    }
  m_Ilks = kept;
  m_IlkLevels = levels;
  for (auto it = m_Owns.begin(); it != m_Owns.end();)
    it = it->second->OwnGetDepIlk(nullptr) == ilk ? m_Owns.erase(it) : ++it;
  for (View& view : m_Views)
    if (view.ilk == ilk) view.ilk = nullptr;
}

void qel_CGuiTestingEnv::SetWindows(wxWindow* main, wxWindow* editParent,
                                    wxWindow* propParent) {
  m_MainWnd = main;
  m_EditWnd = editParent;
  m_PropWnd = propParent;
}

void qel_CGuiTestingEnv::SetTree(qel_CGuiInterfTree* tree,
                                 const wxTreeItemId& root) {
  m_Tree = tree;
  m_Root = root;
}

void qel_CGuiTestingEnv::AddItem(const std::string& path,
                                 const wxTreeItemId& item,
                                 qel_CGuiInterfDep* dep,
                                 qel_CGuiInterfIlk* ilk) {
  std::string normal;
  // A path outside the project is ignored without a report, and neither the item nor its node is
  // recorded.
  if (!Normal(path, normal)) return;
  m_Items.emplace_back(normal, item);
  // The node is stored with edit false, so ViewOf finds it while OpenEdits, EnvCloseEdit and
  // CloseAll leave it alone. The eye sits behind a pointer, so it keeps its address when the
  // vector moves its entries.
  if (dep != nullptr)
    m_Views.push_back(
        View{std::make_unique<qel_CUtilEye<qel_CGuiInterfDep>>(dep), normal,
             ilk, false});
}

void qel_CGuiTestingEnv::RemoveItem(const wxTreeItemId& item) {
  m_Items.erase(std::remove_if(m_Items.begin(), m_Items.end(),
                               [&](const auto& it) { return it.second == item; }),
                m_Items.end());
  // Without this the selection would still name the removed item, and EnvGetSelectedNode would
  // look up a node for it.
  if (m_Selection == item) m_Selection = wxTreeItemId();
}

// Editing views end first, while their owners and chunks still exist; only then are the lists
// emptied. Nodes are merely forgotten, as DepDestroy is called for editing views alone.
void qel_CGuiTestingEnv::CloseAll() {
  for (View& view : m_Views) {
    qel_CGuiInterfDep* dep = *view.dep;
    if (view.edit && dep != nullptr) dep->DepDestroy();
  }
  m_Views.clear();
  m_Items.clear();
  m_Selection = wxTreeItemId();
  m_Prop = nullptr;
  m_Chunks.clear();
  m_Owns.clear();  // after the views, which may hold them
}

std::vector<qel_CGuiInterfDep*> qel_CGuiTestingEnv::OpenEdits() const {
  std::vector<qel_CGuiInterfDep*> result;
  // A view can die without EnvCloseEdit; its entry then stays with an empty eye, which the null
  // test skips.
  for (const View& view : m_Views)
    if (view.edit && *view.dep != nullptr) result.push_back(*view.dep);
  return result;
}

// Finds both editing views and item nodes. The result points into m_Views, so it must not be used
// after an entry is added or erased.
const qel_CGuiTestingEnv::View* qel_CGuiTestingEnv::ViewOf(
    qel_CGuiInterfDep* dep) const {
  if (dep == nullptr) return nullptr;
  for (const View& view : m_Views)
    if (*view.dep == dep) return &view;
  return nullptr;
}

// --- Windows and messages ------------------------------------------------

wxWindow* qel_CGuiTestingEnv::EnvGetMainWnd() {
  Rec("EnvGetMainWnd");
  return m_MainWnd;
}
wxWindow* qel_CGuiTestingEnv::EnvGetEditParentWnd() {
  Rec("EnvGetEditParentWnd");
  return m_EditWnd;
}
wxWindow* qel_CGuiTestingEnv::EnvGetPropParentWnd() {
  Rec("EnvGetPropParentWnd");
  return m_PropWnd;
}
void qel_CGuiTestingEnv::EnvSetStatusText(const qel_CUtilStr& text) {
  Rec("EnvSetStatusText", text);
  m_Status = text.GetChars();
}
qel_CUtilStr qel_CGuiTestingEnv::EnvGetStatusText() {
  Rec("EnvGetStatusText");
  return m_Status.c_str();
}
void qel_CGuiTestingEnv::EnvShowMessage(const qel_CUtilStr& title,
                                        const qel_CUtilStr& text) {
  Rec("EnvShowMessage", title);
  m_Messages.push_back(std::string(title.GetChars()) + ": " + text.GetChars());
}
void qel_CGuiTestingEnv::EnvReportError(const qel_CUtilStr& text) {
  Rec("EnvReportError", text);
  m_Errors.push_back(text.GetChars());
}

// --- Tree and selection --------------------------------------------------

qel_CGuiInterfTree* qel_CGuiTestingEnv::EnvGetTree() {
  Rec("EnvGetTree");
  return m_Tree;
}
void qel_CGuiTestingEnv::EnvGetRootItem(wxTreeItemId& result) {
  Rec("EnvGetRootItem");
  result = m_Root;
}
void qel_CGuiTestingEnv::EnvGetSelection(wxTreeItemId& result) {
  Rec("EnvGetSelection");
  result = m_Selection;
}
void qel_CGuiTestingEnv::EnvSetSelection(const wxTreeItemId& item) {
  Rec("EnvSetSelection");
  m_Selection = item;
}
qel_CGuiInterfNode* qel_CGuiTestingEnv::EnvGetSelectedNode() {
  Rec("EnvGetSelectedNode");
  // The lookup needs both a facade and a valid item; before SetTree, or with nothing selected, the
  // answer is null.
  return m_Tree != nullptr && m_Selection.IsOk()
             ? qel_CGuiInterfNode::NodeOfTreeItemId(m_Tree, m_Selection)
             : nullptr;
}
void qel_CGuiTestingEnv::EnvFindItemOfPath(wxTreeItemId& result,
                                           const qel_CUtilStr& path) {
  Rec("EnvFindItemOfPath", path);
  // Cleared first, so a bad or unknown path gives an invalid item and not whatever the caller
  // passed in. If a path was added twice, the earlier item is found.
  result = wxTreeItemId();
  std::string normal;
  if (!Normal(path.GetChars(), normal)) return;
  for (const auto& item : m_Items)
    if (item.first == normal) {
      result = item.second;
      return;
    }
}
// The reverse of EnvFindItemOfPath. An empty result means an unknown item, but also one added for
// the project folder, whose normal path is empty.
std::string qel_CGuiTestingEnv::PathOfItem(const wxTreeItemId& item) const {
  for (const auto& it : m_Items)
    if (it.second == item) return it.first;
  return std::string();
}
qel_CUtilStr qel_CGuiTestingEnv::EnvGetPathOfItem(const wxTreeItemId& item) {
  Rec("EnvGetPathOfItem");
  return PathOfItem(item).c_str();
}
void qel_CGuiTestingEnv::EnvRefreshItem(const wxTreeItemId& item) {
  // Nothing is redrawn; the logged path is the whole effect, and a test can check it in Calls().
  Rec("EnvRefreshItem", PathOfItem(item).c_str());
}

// --- Owners and views ----------------------------------------------------

qel_CGuiTestingOwn* qel_CGuiTestingEnv::OwnFor(const std::string& normal) {
  struct stat st;
  if (Abs(normal).empty() || lstat(Abs(normal).c_str(), &st) != 0)
    return nullptr;
  auto& own = m_Owns[normal];
  if (own == nullptr)
    own = std::make_unique<qel_CGuiTestingOwn>(this, normal, Detect(normal));
  return own.get();
}
qel_CGuiInterfOwn* qel_CGuiTestingEnv::EnvGetOwnOfPath(const qel_CUtilStr& path) {
  Rec("EnvGetOwnOfPath", path);
  std::string normal;
  return Normal(path.GetChars(), normal) ? OwnFor(normal) : nullptr;
}
qel_CGuiInterfOwn* qel_CGuiTestingEnv::EnvGetOwnOfDep(qel_CGuiInterfDep* dep) {
  Rec("EnvGetOwnOfDep");
  const View* view = ViewOf(dep);
  return view != nullptr ? OwnOf(view->path) : nullptr;
}
qel_CGuiTestingOwn* qel_CGuiTestingEnv::OwnOf(const std::string& path) const {
  const auto it = m_Owns.find(path);
  return it != m_Owns.end() ? it->second.get() : nullptr;
}
qel_CGuiInterfDep* qel_CGuiTestingEnv::EnvOpenEdit(const qel_CUtilStr& path) {
  Rec("EnvOpenEdit", path);
  std::string normal;
  if (!Normal(path.GetChars(), normal)) return nullptr;
  for (const View& view : m_Views)
    if (view.edit && view.path == normal && *view.dep != nullptr) {
      Activate(*view.dep);
      return *view.dep;
    }
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk = Detect(normal);
  if (ilk == nullptr) return nullptr;
  // As in the editor, a file that cannot be read opens no view: an empty
  // one would look like its contents, and saving it would replace them.
  struct stat st;
  const bool folder = stat(Abs(normal).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = folder ? nullptr : Shared(normal);
  if (!folder && chunk == nullptr) {
    m_Errors.push_back("cannot open " + normal);
    return nullptr;
  }
  qel_CGuiInterfDep* edit = ilk->CreateEdit();
  if (edit == nullptr) return nullptr;
  m_Views.push_back(View{std::make_unique<qel_CUtilEye<qel_CGuiInterfDep>>(edit),
                         normal, ilk, true});
  edit->DepSetOwn(OwnFor(normal));
  edit->DepSetPath(normal.c_str());
  edit->DepSetChunk(chunk);
  Activate(edit);
  return edit;
}
bool qel_CGuiTestingEnv::EnvCloseEdit(qel_CGuiInterfDep* dep) {
  Rec("EnvCloseEdit");
  const View* view = ViewOf(dep);
  if (view == nullptr || !view->edit || !dep->DepFinish()) return false;
  const auto it = std::find_if(m_Views.begin(), m_Views.end(),
                               [&](const View& v) { return &v == view; });
  m_Views.erase(it);
  dep->DepDestroy();
  return true;
}
qel_CGuiInterfDep* qel_CGuiTestingEnv::EnvGetActiveDep() {
  Rec("EnvGetActiveDep");
  return m_Active;
}
void qel_CGuiTestingEnv::Activate(qel_CGuiInterfDep* dep) {
  m_Active = dep;
  if (dep == nullptr) return;
  dep->DepActivate();
  const View* view = ViewOf(dep);
  qel_CGuiTestingOwn* own = view != nullptr ? OwnOf(view->path) : nullptr;
  if (own != nullptr) own->OwnActivate(dep);
}
void qel_CGuiTestingEnv::EnvActivateDep(qel_CGuiInterfDep* dep) {
  Rec("EnvActivateDep");
  Activate(dep);
}
void qel_CGuiTestingEnv::EnvShowProp(qel_CGuiInterfProp* prop) {
  Rec("EnvShowProp");
  m_Prop = prop;
}

// --- Kinds ---------------------------------------------------------------

void qel_CGuiTestingEnv::EnvGetIlkArray(
    qel_CUtilPtrArray<qel_CGuiInterfIlk>& result) {
  Rec("EnvGetIlkArray");
  for (int i = 0; i < m_Ilks.GetCnt(); ++i)
    m_Ilks.GetAt(i)->CollectIlkArray(result);
}
qel_CGuiInterfIlk* qel_CGuiTestingEnv::EnvGetIlkOfDep(qel_CGuiInterfDep* dep) {
  Rec("EnvGetIlkOfDep");
  const View* view = ViewOf(dep);
  return view != nullptr ? static_cast<qel_CGuiInterfIlk*>(view->ilk) : nullptr;
}
