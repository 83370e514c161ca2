#include "editor_env.h"

#include <wx/clipbrd.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "editor_frame.h"
#include "editor_view.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_str.h"
#include "gui/wxtree/gui_wxtree_facade.h"

namespace fs = std::filesystem;

namespace {

// The command numbers handed out by EnvAllocCmdIds.
const int kFirstCmdId = wxID_HIGHEST + 1000;
const int kLastCmdId = wxID_HIGHEST + 9000;

wxString Wx(const qel_CUtilStr& text) { return qel_GuiInterfWxStrOfEngStr(text); }

std::vector<unsigned char> BytesOf(qel_CUtilSnkChunk* chunk) {
  if (chunk == nullptr || chunk->GetSize() == 0) return {};
  return std::vector<unsigned char>(chunk->GetData(),
                                    chunk->GetData() + chunk->GetSize());
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

qel_CEditorEnv::qel_CEditorEnv(qel_CEditorFrame* frame, qel_CGuiWxTree* tree)
    : m_Frame(frame), m_Tree(tree), m_NextCmdId(kFirstCmdId) {
  // Taken once here; MakeOwn passes this same number to each owner it creates.
  m_SaveCmd = EnvAllocCmdIds(1);
}

// The project closes before the kinds go, because owners were made with a kind and the view list
// borrows kinds.
qel_CEditorEnv::~qel_CEditorEnv() {
  CloseProject();
  ReleaseIlks();
}

// The kind is already in the list when IlkInit runs. The place in the list matters: the detection
// loops ask from the front, so of two kinds that both accept a file the one added earlier gets it.
// Null is ignored.
void qel_CEditorEnv::AddIlk(qel_CGuiInterfIlk* ilk) {
  if (ilk == nullptr) return;
  m_Ilks.InsertBack(ilk);
  ilk->IlkInit(this, nullptr);
}

void qel_CEditorEnv::ReleaseIlks() { m_Ilks = qel_CUtilPtrArray<qel_CGuiInterfIlk>(); }

bool qel_CEditorEnv::OpenProject(const std::string& dir) {
  qel_CEditorPaths paths;
  if (!paths.SetRoot(dir)) return false;
  CloseProject();
  m_Paths = paths;
  return true;
}

void qel_CEditorEnv::CloseViews() {
  if (m_Edit != nullptr) {
    // The answer is ignored here, so the view goes even when it would refuse; EnvCloseEdit is the
    // variant that stops on a refusal.
    m_Edit->DepFinish();
    m_Edit->DepDestroy();
  }
  m_Edit = nullptr;
  m_EditPath.clear();
  m_Active = nullptr;
  // Showing null also lets go of the panel that m_Prop holds.
  EnvShowProp(nullptr);
}

void qel_CEditorEnv::CloseProject() {
  CloseViews();
  m_Deps.clear();
  m_Owns.clear();
  m_Chunks.clear();
  m_Known.clear();
  m_Undo.clear();
  m_Redo.clear();
  m_UndoDepth = 0;
  m_Paths.Clear();
}

void qel_CEditorEnv::AddDep(qel_CGuiInterfDep* dep, const std::string& path,
                            qel_CGuiInterfIlk* ilk) {
  if (dep == nullptr) return;
  // Entries of views that are gone are dropped on the way.
  m_Deps.erase(std::remove_if(m_Deps.begin(), m_Deps.end(),
                              [](const DepEntry& e) { return e.dep == nullptr; }),
               m_Deps.end());
  DepEntry entry;
  entry.dep = dep;
  entry.path = path;
  entry.ilk = ilk;
  m_Deps.push_back(entry);
}

const qel_CEditorEnv::DepEntry* qel_CEditorEnv::EntryOf(qel_CGuiInterfDep* dep) {
  if (dep == nullptr) return nullptr;
  for (const DepEntry& entry : m_Deps)
    if (entry.dep == dep) return &entry;
  return nullptr;
}

qel_CEditorOwn* qel_CEditorEnv::MakeOwn(const std::string& path,
                                        qel_CGuiInterfIlk* ilk) {
  std::string normal;
  if (!Normal(path.c_str(), normal)) return nullptr;
  // A new path gets an empty slot here, which the code below fills. An existing owner is returned
  // unchanged and keeps the kind it was made with; `ilk` counts only on creation. Because a slot
  // may stay null, the loops over m_Owns test for it.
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
    // Success is read from the dirty state after the save. One failure does not end the loop: with
    // three dirty owners of which the second fails, the third is still saved and the answer is
    // false.
    ok = ok && !entry.second->OwnIsDirty();
  }
  return ok;
}

bool qel_CEditorEnv::AnyDirty() {
  for (auto& entry : m_Owns)
    if (entry.second != nullptr && entry.second->OwnIsDirty()) return true;
  return false;
}

bool qel_CEditorEnv::Normal(const qel_CUtilStr& path, std::string& normal) const {
  std::string resolved;
  if (!m_Paths.Resolve(path.GetChars(), resolved)) return false;
  return qel_CEditorPaths::Normalise(path.GetChars(), normal);
}

// --- Windows and messages ---------------------------------------------

wxWindow* qel_CEditorEnv::EnvGetMainWnd() { return m_Frame; }
wxWindow* qel_CEditorEnv::EnvGetEditParentWnd() { return m_Frame->GetEditArea(); }
wxWindow* qel_CEditorEnv::EnvGetPropParentWnd() { return m_Frame->GetPropArea(); }

void qel_CEditorEnv::EnvSetStatusText(const qel_CUtilStr& text) {
  m_Frame->SetStatusText(Wx(text));
}

qel_CUtilStr qel_CEditorEnv::EnvGetStatusText() {
  wxStatusBar* bar = m_Frame->GetStatusBar();
  return bar != nullptr ? qel_GuiInterfEngStrOfWxStr(bar->GetStatusText())
                        : qel_CUtilStr("");
}

void qel_CEditorEnv::EnvShowMessage(const qel_CUtilStr& title,
                                    const qel_CUtilStr& text) {
  if (m_Headless)
    std::printf("[%s] %s\n", title.GetChars(), text.GetChars());
  else
    wxMessageBox(Wx(text), Wx(title), wxOK | wxICON_INFORMATION, m_Frame);
}

void qel_CEditorEnv::EnvReportError(const qel_CUtilStr& text) {
  // Written in both modes; only the message box depends on m_Headless.
  std::fprintf(stderr, "error: %s\n", text.GetChars());
  if (!m_Headless)
    wxMessageBox(Wx(text), "Error", wxOK | wxICON_ERROR, m_Frame);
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
  // Item texts are entry names: the walk follows the path's components.
  wxTreeItemId item;
  EnvGetRootItem(item);
  std::string normal;
  if (!Normal(path, normal)) item = wxTreeItemId();
  size_t start = 0;
  while (item.IsOk() && start < normal.size()) {
    size_t end = normal.find('/', start);
    if (end == std::string::npos) end = normal.size();
    const qel_CUtilStr name = normal.substr(start, end - start).c_str();
    wxTreeItemId child;
    m_Tree->TreeGetFirstChild(child, item);
    while (child.IsOk() && m_Tree->TreeGetItemText(child) != name)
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
    const std::string name = m_Tree->TreeGetItemText(at).GetChars();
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
  // Bold shows unsaved changes. A file without an owner has none, and the look-up does not create
  // one.
  m_Tree->TreeSetItemBold(item, own != nullptr && own->OwnIsDirty());
  qel_CGuiInterfNode* node = qel_CGuiInterfNode::NodeOfTreeItemId(m_Tree, item);
  qel_CGuiInterfIlk* ilk = EnvGetIlkOfDep(node);
  if (ilk != nullptr) {
    qel_CUtilStr icon;
    qel_CUtilStr selected;
    ilk->GetIcon(icon, selected);
    m_Tree->TreeSetItemIcon(item, icon, selected);
  }
}

// --- Owners and views ---------------------------------------------------

qel_CGuiInterfOwn* qel_CEditorEnv::EnvGetOwnOfPath(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  // Only looks up: a file inside the project that no owner was made for answers null, unlike
  // MakeOwn.
  const auto found = m_Owns.find(normal);
  return found != m_Owns.end() ? found->second.get() : nullptr;
}

qel_CGuiInterfOwn* qel_CEditorEnv::EnvGetOwnOfDep(qel_CGuiInterfDep* dep) {
  const DepEntry* entry = EntryOf(dep);
  return entry != nullptr ? EnvGetOwnOfPath(entry->path.c_str()) : nullptr;
}

qel_CGuiInterfDep* qel_CEditorEnv::EnvOpenEdit(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  if (m_Edit != nullptr && m_EditPath == normal) return m_Edit;
  if (m_Edit != nullptr && !EnvCloseEdit(m_Edit)) return nullptr;
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk = EnvFindIlkOfPath(path);
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = EnvFindChunk(path);
  if (ilk == nullptr) ilk = EnvFindIlkOfChunk(chunk);
  qel_CGuiInterfDep* edit = ilk != nullptr ? ilk->CreateEdit() : nullptr;
  m_Frame->PlaceEdit(edit);
  if (edit == nullptr) return nullptr;
  edit->DepSetOwn(EnvGetOwnOfPath(path));
  edit->DepSetPath(normal.c_str());
  edit->DepSetChunk(chunk);
  AddDep(edit, normal, ilk);
  m_Edit = edit;
  m_EditPath = normal;
  EnvActivateDep(edit);
  return edit;
}

bool qel_CEditorEnv::EnvCloseEdit(qel_CGuiInterfDep* dep) {
  if (dep == nullptr || dep != m_Edit) return false;
  // A refusal leaves everything as it was; nothing has been changed up to here.
  if (!dep->DepFinish()) return false;
  if (m_Active == dep) m_Active = nullptr;
  // The environment forgets the view before destroying it, so a call back during DepDestroy does
  // not find it as the open one.
  m_Edit = nullptr;
  m_EditPath.clear();
  dep->DepDestroy();
  m_Frame->PlaceEdit(nullptr);
  return true;
}

qel_CGuiInterfDep* qel_CEditorEnv::EnvGetActiveDep() { return m_Active; }

void qel_CEditorEnv::EnvActivateDep(qel_CGuiInterfDep* dep) {
  // Set before DepActivate, so that code run by it already sees the new active view. Null just
  // clears it.
  m_Active = dep;
  if (dep == nullptr) return;
  dep->DepActivate();
  qel_CGuiInterfOwn* own = EnvGetOwnOfDep(dep);
  if (own != nullptr) own->OwnActivate(dep);
}

void qel_CEditorEnv::EnvShowProp(qel_CGuiInterfProp* prop) {
  m_Prop = prop;  // the panel is held until the next one is shown
  m_Frame->PlaceProp(prop);
}

// --- Kinds ----------------------------------------------------------------

void qel_CEditorEnv::EnvGetIlkArray(qel_CUtilPtrArray<qel_CGuiInterfIlk>& result) {
  for (int i = 0; i < m_Ilks.GetCnt(); ++i) m_Ilks.GetAt(i)->CollectIlkArray(result);
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorEnv::EnvFindIlkOfPath(
    const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  for (int i = 0; i < m_Ilks.GetCnt(); ++i) {
    qel_CUtilPtr<qel_CGuiInterfIlk> ilk = m_Ilks.GetAt(i)->DetectByPath(normal.c_str());
    if (ilk != nullptr) return ilk;
  }
  return nullptr;
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorEnv::EnvFindIlkOfChunk(
    qel_CUtilSnkChunk* chunk) {
  // EnvOpenEdit relies on this for folders, which have no chunk.
  if (chunk == nullptr) return nullptr;
  for (int i = 0; i < m_Ilks.GetCnt(); ++i) {
    qel_CUtilPtr<qel_CGuiInterfIlk> ilk = m_Ilks.GetAt(i)->DetectByChunk(chunk);
    if (ilk != nullptr) return ilk;
  }
  return nullptr;
}

qel_CGuiInterfIlk* qel_CEditorEnv::EnvGetIlkOfDep(qel_CGuiInterfDep* dep) {
  const DepEntry* entry = EntryOf(dep);
  return entry != nullptr ? static_cast<qel_CGuiInterfIlk*>(entry->ilk) : nullptr;
}

// --- Project files --------------------------------------------------------

qel_CUtilStr qel_CEditorEnv::EnvGetProjectPath() { return m_Paths.Root().c_str(); }

qel_CUtilStr qel_CEditorEnv::EnvResolvePath(const qel_CUtilStr& path) {
  std::string resolved;
  return m_Paths.Resolve(path.GetChars(), resolved) ? resolved.c_str() : "";
}

bool qel_CEditorEnv::EnvPathExists(const qel_CUtilStr& path) {
  std::string resolved;
  std::error_code error;
  return m_Paths.Resolve(path.GetChars(), resolved) && fs::exists(resolved, error);
}

bool qel_CEditorEnv::EnvIsFolder(const qel_CUtilStr& path) {
  std::string resolved;
  std::error_code error;
  return m_Paths.Resolve(path.GetChars(), resolved) &&
         fs::is_directory(resolved, error);
}

void qel_CEditorEnv::EnvListFolder(qel_CUtilArray<qel_CUtilStr>& result,
                                   const qel_CUtilStr& path) {
  std::string folder;
  std::string resolved;
  if (!Normal(path, folder) || !m_Paths.Resolve(folder, resolved)) return;
  std::error_code error;
  std::vector<std::string> names;
  for (fs::directory_iterator it(resolved, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::string inside;
    // Entries that lead out of the project (links) name nothing: unlisted.
    if (m_Paths.Resolve(JoinPath(folder, name), inside)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) result.InsertBack(name.c_str());
}

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorEnv::EnvReadFile(const qel_CUtilStr& path) {
  std::string normal;
  std::string resolved;
  std::error_code error;
  if (!Normal(path, normal) || !m_Paths.Resolve(normal, resolved) ||
      !fs::is_regular_file(resolved, error))
    return nullptr;
  std::ifstream in(resolved, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                          std::istreambuf_iterator<char>());
  if (in.bad() || bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  chunk->SetName(normal.c_str());
  chunk->SetData(bytes.data(), static_cast<int>(bytes.size()));
  return chunk;
}

bool qel_CEditorEnv::EnvWriteFile(const qel_CUtilStr& path,
                                  qel_CUtilSnkChunk* chunk) {
  std::string normal;
  std::string resolved;
  std::error_code error;
  if (chunk == nullptr || !Normal(path, normal) || normal.empty() ||
      !m_Paths.Resolve(normal, resolved) || fs::is_directory(resolved, error))
    return false;
  // A link names the file it leads to (inside: Resolve followed every
  // link); that file takes the bytes and the link stays.
  fs::path target(resolved);
  if (fs::is_symlink(fs::symlink_status(target, error))) {
    target = fs::canonical(target, error);
    if (error || fs::is_directory(target, error)) return false;
  }
  // A new temporary file beside the target, then an atomic rename over it:
  // the old contents stay whole until the new ones are complete. The
  // temporary file is created exclusively and never through a link, so an
  // entry already standing under its name cannot lead the bytes elsewhere.
  const std::string stem = target.string() + ".qeltmp-" +
                           std::to_string(static_cast<long>(getpid()));
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  const unsigned char* data = chunk->GetData();
  size_t left = static_cast<size_t>(chunk->GetSize());
  bool written = true;
  while (written && left > 0) {
    const ssize_t done = ::write(fd, data, left);
    if (done < 0 && errno == EINTR) continue;
    written = done > 0;
    if (written) {
      data += done;
      left -= static_cast<size_t>(done);
    }
  }
  written = ::fsync(fd) == 0 && written;
  written = ::close(fd) == 0 && written;
  if (written) fs::rename(temp, target, error);
  if (!written || error) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool qel_CEditorEnv::EnvRenamePath(const qel_CUtilStr& from, const qel_CUtilStr& to) {
  std::string a;
  std::string b;
  std::string fromFs;
  std::string toFs;
  std::error_code error;
  if (!Normal(from, a) || !Normal(to, b) || a.empty() || b.empty() ||
      !m_Paths.Resolve(a, fromFs) || !m_Paths.Resolve(b, toFs) ||
      !fs::exists(fs::symlink_status(fromFs, error)) || fs::exists(toFs, error))
    return false;
  fs::rename(fromFs, toFs, error);
  if (error) return false;
  // Views, owners and chunks of the old paths are dropped; the tree is
  // filled anew from the folder.
  CloseViews();
  const auto under = [&a](const std::string& p) {
    return p == a || p.compare(0, a.size() + 1, a + "/") == 0;
  };
  for (auto it = m_Owns.begin(); it != m_Owns.end();)
    it = under(it->first) ? m_Owns.erase(it) : std::next(it);
  for (auto it = m_Chunks.begin(); it != m_Chunks.end();)
    it = under(it->first) ? m_Chunks.erase(it) : std::next(it);
  m_Frame->RebuildTree();
  m_Frame->SelectPath(b);
  return true;
}

void qel_CEditorEnv::EnvFileChanged(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return;
  // The shared chunk takes the file's bytes again; its owner is clean.
  const auto cached = m_Chunks.find(normal);
  qel_CUtilPtr<qel_CUtilSnkChunk> fresh = EnvReadFile(normal.c_str());
  if (cached != m_Chunks.end() && fresh != nullptr) {
    cached->second->SetData(fresh->GetData(), fresh->GetSize());
    m_Known[normal] = BytesOf(fresh);
  }
  const auto own = m_Owns.find(normal);
  if (own != m_Owns.end() && own->second != nullptr) own->second->MarkSaved();
  for (size_t i = 0; i < m_Deps.size(); ++i) {
    qel_CGuiInterfDep* dep = m_Deps[i].dep;
    if (dep != nullptr && dep->DepExtChanged(normal.c_str())) {
      dep->DepRefresh();
      dep->DepResetDirty();
    }
  }
}

// --- Chunks -----------------------------------------------------------------

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorEnv::EnvFindChunk(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  const auto cached = m_Chunks.find(normal);
  if (cached != m_Chunks.end()) return cached->second;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = EnvReadFile(normal.c_str());
  if (chunk == nullptr) return nullptr;
  m_Chunks[normal] = chunk;
  m_Known[normal] = BytesOf(chunk);
  return chunk;
}

qel_CUtilStr qel_CEditorEnv::EnvGetChunkPath(qel_CUtilSnkChunk* chunk) {
  for (const auto& entry : m_Chunks)
    if (entry.second == chunk && chunk != nullptr) return entry.first.c_str();
  return "";
}

void qel_CEditorEnv::EnvListChunks(qel_CUtilArray<qel_CUtilStr>& result,
                                   const qel_CUtilStr& path) {
  std::string normal;
  std::string resolved;
  std::error_code error;
  if (Normal(path, normal) && m_Paths.Resolve(normal, resolved) &&
      fs::is_regular_file(resolved, error))
    result.InsertBack(normal.c_str());
}

void qel_CEditorEnv::RecordChange(qel_CUtilSnkChunk* chunk, const std::string& path) {
  if (m_Applying) return;
  std::vector<unsigned char>& known = m_Known[path];
  std::vector<unsigned char> now = BytesOf(chunk);
  if (now == known) return;
  // Outside a group every change is a group of its own.
  if (m_UndoDepth == 0 || m_Undo.empty()) m_Undo.push_back(UndoGroup{"change", {}});
  UndoGroup& group = m_Undo.back();
  auto change = std::find_if(group.changes.begin(), group.changes.end(),
                             [chunk](const UndoChange& c) { return c.chunk == chunk; });
  if (change == group.changes.end()) {
    group.changes.push_back(UndoChange{chunk, known, now});
  } else {
    change->after = now;
  }
  known = now;
  m_Redo.clear();
}

void qel_CEditorEnv::RefreshViews(const std::string& path, qel_CGuiInterfDep* source) {
  for (size_t i = 0; i < m_Deps.size(); ++i) {
    qel_CGuiInterfDep* dep = m_Deps[i].dep;
    if (dep != nullptr && dep != source && m_Deps[i].path == path) dep->DepRefresh();
  }
}

void qel_CEditorEnv::EnvChunkChanged(qel_CUtilSnkChunk* chunk,
                                     qel_CGuiInterfDep* source) {
  const std::string path = EnvGetChunkPath(chunk).GetChars();
  if (chunk == nullptr || m_Chunks.find(path) == m_Chunks.end()) return;
  RecordChange(chunk, path);
  qel_CGuiInterfOwn* own = EnvGetOwnOfPath(path.c_str());
  if (own != nullptr) own->OwnMakeDirty(source);
  RefreshViews(path, source);
}

bool qel_CEditorEnv::EnvSaveChunk(qel_CUtilSnkChunk* chunk) {
  const qel_CUtilStr path = EnvGetChunkPath(chunk);
  if (chunk == nullptr || path.GetLen() == 0) return false;
  // Views with pending edits write them into the chunk first.
  for (size_t i = 0; i < m_Deps.size(); ++i) {
    qel_CGuiInterfDep* dep = m_Deps[i].dep;
    if (dep != nullptr && m_Deps[i].path == path.GetChars() && !dep->DepFlush())
      return false;
  }
  if (!EnvWriteFile(path, chunk)) return false;
  const auto own = m_Owns.find(path.GetChars());
  if (own != m_Owns.end() && own->second != nullptr) own->second->MarkSaved();
  for (size_t i = 0; i < m_Deps.size(); ++i) {
    qel_CGuiInterfDep* dep = m_Deps[i].dep;
    if (dep != nullptr && m_Deps[i].path == path.GetChars()) dep->DepResetDirty();
  }
  EnvSetStatusText(("saved " + std::string(path.GetChars())).c_str());
  return true;
}

// --- Icons ------------------------------------------------------------------

bool qel_CEditorEnv::EnvRegisterIcon(const qel_CUtilStr& name, const qel_CUtilStr& file) {
  std::string resolved;
  if (!m_Paths.Resolve(file.GetChars(), resolved)) return false;
  wxImage image;
  if (!wxFileExists(wxString::FromUTF8(resolved.c_str())) ||
      !image.LoadFile(wxString::FromUTF8(resolved.c_str())))
    return false;
  return m_Tree->AddIcon(name, wxBitmap(image)) >= 0;
}

int qel_CEditorEnv::EnvGetIconIdx(const qel_CUtilStr& name) {
  return m_Tree->GetIconIdx(name);
}

// --- Commands ---------------------------------------------------------------

int qel_CEditorEnv::EnvAllocCmdIds(int count) {
  if (count <= 0 || count > kLastCmdId - m_NextCmdId + 1) return -1;
  const int first = m_NextCmdId;
  m_NextCmdId += count;
  return first;
}

// --- Undo -------------------------------------------------------------------

void qel_CEditorEnv::EnvUndoBegin(const qel_CUtilStr& label) {
  if (m_UndoDepth++ == 0) m_Undo.push_back(UndoGroup{label.GetChars(), {}});
}

void qel_CEditorEnv::EnvUndoEnd() {
  if (m_UndoDepth == 0) return;
  // An outermost group that recorded nothing leaves no step behind.
  if (--m_UndoDepth == 0 && !m_Undo.empty() && m_Undo.back().changes.empty())
    m_Undo.pop_back();
}

bool qel_CEditorEnv::EnvCanUndo() { return m_UndoDepth == 0 && !m_Undo.empty(); }
bool qel_CEditorEnv::EnvCanRedo() { return m_UndoDepth == 0 && !m_Redo.empty(); }

void qel_CEditorEnv::ApplyGroup(const UndoGroup& group, bool undo) {
  m_Applying = true;
  for (auto it = group.changes.rbegin(); it != group.changes.rend(); ++it) {
    const std::vector<unsigned char>& bytes = undo ? it->before : it->after;
    it->chunk->SetData(bytes.data(), static_cast<int>(bytes.size()));
    const std::string path = EnvGetChunkPath(it->chunk).GetChars();
    m_Known[path] = bytes;
    EnvChunkChanged(it->chunk, nullptr);
  }
  m_Applying = false;
}

bool qel_CEditorEnv::EnvUndo() {
  if (!EnvCanUndo()) return false;
  UndoGroup group = m_Undo.back();
  m_Undo.pop_back();
  ApplyGroup(group, true);
  m_Redo.push_back(group);
  return true;
}

bool qel_CEditorEnv::EnvRedo() {
  if (!EnvCanRedo()) return false;
  UndoGroup group = m_Redo.back();
  m_Redo.pop_back();
  ApplyGroup(group, false);
  m_Undo.push_back(group);
  return true;
}

// --- Clipboard --------------------------------------------------------------

bool qel_CEditorEnv::EnvClipboardSetText(const qel_CUtilStr& text) {
  wxClipboardLocker lock;
  return !!lock && wxTheClipboard->SetData(new wxTextDataObject(Wx(text)));
}

bool qel_CEditorEnv::EnvClipboardGetText(qel_CUtilStr& result) {
  wxClipboardLocker lock;
  if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return false;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return false;
  result = qel_GuiInterfEngStrOfWxStr(data.GetText());
  return true;
}

bool qel_CEditorEnv::EnvClipboardHasText() {
  wxClipboardLocker lock;
  return !!lock && wxTheClipboard->IsSupported(wxDF_UNICODETEXT);
}

// --- Prompts ----------------------------------------------------------------

bool qel_CEditorEnv::EnvAskYesNo(const qel_CUtilStr& title,
                                 const qel_CUtilStr& question) {
  if (m_Headless) return false;
  return wxMessageBox(Wx(question), Wx(title), wxYES_NO | wxICON_QUESTION,
                      m_Frame) == wxYES;
}

bool qel_CEditorEnv::EnvAskText(qel_CUtilStr& result, const qel_CUtilStr& prompt,
                                const qel_CUtilStr& initial) {
  if (m_Headless) return false;
  wxTextEntryDialog dialog(m_Frame, Wx(prompt), "qelcore sample editor", Wx(initial));
  if (dialog.ShowModal() != wxID_OK) return false;
  result = qel_GuiInterfEngStrOfWxStr(dialog.GetValue());
  return true;
}

bool qel_CEditorEnv::EnvAskPath(qel_CUtilStr& result, const qel_CUtilStr& prompt,
                                bool forSave) {
  if (m_Headless || m_Paths.Root().empty()) return false;
  const long style = forSave ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
  wxFileDialog dialog(m_Frame, Wx(prompt), wxString::FromUTF8(m_Paths.Root().c_str()),
                      wxString(), wxFileSelectorDefaultWildcardStr, style);
  if (dialog.ShowModal() != wxID_OK) return false;
  // Only a file inside the project is an answer.
  std::string path;
  if (!m_Paths.ProjectPathOf(dialog.GetPath().utf8_string(), path)) {
    EnvReportError("choose a file inside the project folder");
    return false;
  }
  result = path.c_str();
  return true;
}

// --- Progress ---------------------------------------------------------------

void qel_CEditorEnv::EnvProgressBegin(const qel_CUtilStr& title, int total) {
  EnvProgressEnd();
  if (m_Headless) return;
  m_Progress = new wxProgressDialog(Wx(title), Wx(title), total > 0 ? total : 100,
                                    m_Frame, wxPD_CAN_ABORT | wxPD_APP_MODAL |
                                                 wxPD_AUTO_HIDE);
  if (total <= 0) m_Progress->Pulse();
}

bool qel_CEditorEnv::EnvProgressStep(int done) {
  if (m_Progress == nullptr) return true;
  if (done > m_Progress->GetRange()) return m_Progress->Pulse();
  return m_Progress->Update(std::max(done, 0));
}

void qel_CEditorEnv::EnvProgressEnd() {
  delete m_Progress;
  m_Progress = nullptr;
}

// --- Self test --------------------------------------------------------------

void qel_CEditorEnv::SelfTest(qel_CUtilSet<qel_CUtilStr>& results) {
  qel_CEditorCheck check("env.paths");
  const char* const kOutside[] = {"/etc/passwd", "..", "../x",
                                  "a/../../x", "notes\\..\\..\\x", "./../x"};
  qel_CUtilPtr<qel_CUtilSnkChunk> bytes = new qel_CUtilSnkChunk;
  for (const char* path : kOutside) {
    qel_CUtilArray<qel_CUtilStr> list;
    EnvListFolder(list, path);
    EnvListChunks(list, path);
    wxTreeItemId item;
    EnvFindItemOfPath(item, path);
    const bool refused =
        EnvResolvePath(path).GetLen() == 0 && !EnvPathExists(path) &&
        !EnvIsFolder(path) && EnvReadFile(path) == nullptr &&
        EnvFindChunk(path) == nullptr && !EnvWriteFile(path, bytes) &&
        !EnvRenamePath(path, "renamed") && EnvFindIlkOfPath(path) == nullptr &&
        EnvGetOwnOfPath(path) == nullptr && EnvOpenEdit(path) == nullptr &&
        list.GetCnt() == 0 && !item.IsOk();
    check.Expect(refused, (std::string("refuses ") + path).c_str());
  }
  check.Expect(EnvResolvePath("sub/../").GetLen() > 0 &&
                   EnvResolvePath("") == EnvGetProjectPath(),
               "accepts paths that stay inside");
  check.Expect(EnvAllocCmdIds(0) == -1 && EnvAllocCmdIds(-3) == -1 &&
                   EnvAllocCmdIds(1 << 30) == -1,
               "refuses bad command counts");
  check.Report(results);
}
