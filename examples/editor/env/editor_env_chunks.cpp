// The environment's chunks and saving, over the chunk store
// (editor_chunk_store.h), and the marks of files that changed on disk.
#include <string>

#include "env/editor_env.h"
#include "project/editor_rekey.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/wxtree/gui_wxtree_facade.h"

void qel_CEditorEnv::MarkPath(const std::string& normal, const std::string& mark) {
  if (m_Project.MarkOf(normal) == mark) return;
  wxTreeItemId item;
  EnvFindItemOfPath(item, normal.c_str());
  MarkPath(normal, mark, item);
}

void qel_CEditorEnv::MarkPath(const std::string& normal, const std::string& mark,
                              const wxTreeItemId& item) {
  m_Project.SetMark(normal, mark);
  if (!item.IsOk() || normal.empty()) return;
  const std::string name = normal.substr(normal.rfind('/') + 1);
  m_Tree->TreeSetItemText(item, (mark.empty() ? name : name + "  [" + mark + "]").c_str());
  SetItemName(item, name);
}

int qel_CEditorEnv::CheckDisk() {
  int marked = 0;
  for (const auto& mark : m_Store.DiskMarks()) {
    MarkPath(mark.first, mark.second);
    if (!mark.second.empty()) ++marked;
  }
  return marked;
}

bool qel_CEditorEnv::IsFolderGone(const std::string& normal) const {
  return m_Project.IsFolderGone(normal);
}

bool qel_CEditorEnv::HoldsDocument(const std::string& normal) const {
  return HoldsEditUnder(normal) || m_Store.HoldsAtOrBelow(normal) || m_Owns.count(normal) != 0 ||
         qel_EditorHoldsPrefix(m_Owns, normal + "/");
}

void qel_CEditorEnv::ForgetMarks(const std::string& normal) { m_Project.ForgetMarks(normal); }

bool qel_CEditorEnv::IsPreview(const std::string& path) const { return m_Store.IsPreview(path); }

bool qel_CEditorEnv::CanModify(const std::string& path) {
  std::string normal;
  return Normal(path.c_str(), normal) && m_Store.CanModify(normal);
}

// --- Chunks -----------------------------------------------------------------

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorEnv::EnvFindChunk(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  bool read = false;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = m_Store.Find(normal, &read);
  if (read) m_Shell->ShellFileRead(normal);
  return chunk;
}

qel_CUtilStr qel_CEditorEnv::EnvGetChunkPath(qel_CUtilSnkChunk* chunk) {
  return m_Store.PathOf(chunk).c_str();
}

void qel_CEditorEnv::EnvListChunks(qel_CUtilArray<qel_CUtilStr>& result,
                                   const qel_CUtilStr& path) {
  std::string normal;
  if (Normal(path, normal) && m_Project.IsFile(normal)) result.InsertBack(normal.c_str());
}

void qel_CEditorEnv::RefreshViews(const std::string& path, qel_CGuiInterfDep* source) {
  for (qel_CGuiInterfDep* dep : m_Views.Live(&path))
    if (dep != nullptr && dep != source)
      GuardDep(dep, "DepRefresh", [&] { dep->DepRefresh(); });
}

void qel_CEditorEnv::EnvChunkChanged(qel_CUtilSnkChunk* chunk,
                                     qel_CGuiInterfDep* source) {
  const std::string path = EnvGetChunkPath(chunk).GetChars();
  if (chunk == nullptr || m_Store.Known(path) == nullptr) return;
  // A report that changed nothing never makes a document clean: a view
  // may hold edits it has not handed over yet.
  if (RecordChange(chunk, path)) {
    FollowHistory(path);
  } else {
    qel_CGuiInterfOwn* own = EnvGetOwnOfPath(path.c_str());
    if (own != nullptr) own->OwnMakeDirty(source);
  }
  m_Recovery.Changed(path);
  RefreshViews(path, source);
}

bool qel_CEditorEnv::EnvSaveChunk(qel_CUtilSnkChunk* chunk) {
  const std::string path = EnvGetChunkPath(chunk).GetChars();
  if (chunk == nullptr || path.empty()) {
    m_Project.SetLastError("no file of the project holds this chunk");
    return false;
  }
  if (!CanModify(path)) return false;
  // Views with pending edits write them into the chunk first.
  for (qel_CGuiInterfDep* dep : m_Views.Live(&path)) {
    // A DepFlush that throws refuses, as false does.
    bool flushed = false;
    if (dep != nullptr) GuardDep(dep, "DepFlush", [&] { flushed = dep->DepFlush(); });
    if (dep != nullptr && !flushed) {
      m_Project.SetLastError("a view of it could not hand over its changes");
      return false;
    }
  }
  if (m_Store.ChangedOnDisk(path) &&
      !EnvAskYesNo("Changed on disk",
                   (path + " changed on disk since it was read. Replace it with "
                           "your text?").c_str())) {
    m_Project.SetLastError("it changed on disk since it was read; your text is kept unsaved");
    return false;
  }
  // Compared with the file as read, unless the user chose to replace what
  // is there now.
  const qel_CEditorChunkStore::Loaded* loaded = m_Store.LoadedOf(path);
  const qel_SEditorFileState* expect =
      loaded != nullptr && !m_Store.ChangedOnDisk(path) ? &loaded->state : nullptr;
  qel_SEditorFileState written;
  bool conflict = false;
  if (!m_Store.Write(path, chunk->GetData(), static_cast<size_t>(chunk->GetSize()), expect,
                     &written, &conflict)) {
    if (conflict) MarkPath(path, "changed on disk");
    return false;
  }
  m_Store.SetState(path, written, false);
  MarkPath(path, "");
  m_History.MarkSaved(path);
  m_Store.SetConflict(path, false);
  m_Recovery.Removed(path);
  const auto own = m_Owns.find(path);
  if (own != m_Owns.end() && own->second != nullptr) own->second->MarkSaved();
  for (qel_CGuiInterfDep* dep : m_Views.Live(&path))
    if (dep != nullptr) GuardDep(dep, "DepResetDirty", [&] { dep->DepResetDirty(); });
  EnvSetStatusText(("saved " + path).c_str());
  return true;
}
