// The environment's chunks and saving, and what it knows of the files on
// disk since their chunks were read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "env/editor_env.h"
#include "frame/editor_frame.h"
#include "gui/interf/gui_interf_node.h"

// --- Files on disk since their chunks were read -----------------------------

bool qel_CEditorEnv::ChangedOnDisk(const std::string& normal) {
  const auto loaded = m_Loaded.find(normal);
  if (loaded == m_Loaded.end()) return false;
  const int fd = m_Paths.Open(normal, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  // Gone, no longer inside, or another file or contents.
  const bool same = fd >= 0 && loaded->second.state.Check(fd);
  if (fd >= 0) ::close(fd);
  return !same;
}

void qel_CEditorEnv::MarkPath(const std::string& normal, const std::string& mark) {
  const auto marked = m_Marks.find(normal);
  if ((marked == m_Marks.end() ? std::string() : marked->second) == mark) return;
  wxTreeItemId item;
  EnvFindItemOfPath(item, normal.c_str());
  if (mark.empty())
    m_Marks.erase(normal);
  else
    m_Marks[normal] = mark;
  if (!item.IsOk() || normal.empty()) return;
  const std::string name = normal.substr(normal.rfind('/') + 1);
  m_Tree->TreeSetItemText(item, (mark.empty() ? name : name + "  [" + mark + "]").c_str());
  SetItemName(item, name);
}

int qel_CEditorEnv::CheckDisk() {
  int marked = 0;
  for (const auto& loaded : m_Loaded) {
    const std::string& path = loaded.first;
    const int fd = m_Paths.Open(path, O_PATH);
    if (fd >= 0) ::close(fd);
    const std::string mark = fd < 0                      ? "gone"
                             : !ChangedOnDisk(path)        ? ""
                             : m_Conflicts.count(path) != 0 ? "conflict"
                                                            : "changed on disk";
    MarkPath(path, mark);
    if (!mark.empty()) ++marked;
  }
  return marked;
}

namespace {

// Whether `map` holds a key that starts with `prefix`; logarithmic.
template <class Map>
bool HoldsPrefix(const Map& map, const std::string& prefix) {
  const auto at = map.lower_bound(prefix);
  return at != map.end() && at->first.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool qel_CEditorEnv::IsFolderGone(const std::string& normal) const {
  const int fd = m_Paths.Open(normal, O_PATH);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR || errno == EXDEV || errno == ELOOP;
  struct stat st;
  const bool folder = ::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode);
  ::close(fd);
  return !folder;
}

bool qel_CEditorEnv::HoldsDocument(const std::string& normal) const {
  const auto below = [&](const auto& map) {
    return map.count(normal) != 0 || HoldsPrefix(map, normal + "/");
  };
  return HoldsEditUnder(normal) || below(m_Chunks) || below(m_Owns) || below(m_Loaded);
}

void qel_CEditorEnv::ForgetMarks(const std::string& normal) {
  m_Marks.erase(normal);
  const std::string prefix = normal + "/";
  for (auto it = m_Marks.lower_bound(prefix);
       it != m_Marks.end() && it->first.compare(0, prefix.size(), prefix) == 0;)
    it = m_Marks.erase(it);
}

bool qel_CEditorEnv::IsPreview(const std::string& path) const {
  const auto loaded = m_Loaded.find(path);
  return loaded != m_Loaded.end() && loaded->second.preview;
}

bool qel_CEditorEnv::CanModify(const std::string& path) {
  std::string normal;
  if (!Normal(path.c_str(), normal)) return false;
  if (IsPreview(normal)) {
    m_LastError = "a read-only preview: the file is larger than the size limit of " +
                  std::to_string(m_SizeLimit) + " bytes";
    return false;
  }
  std::string leaf;
  struct stat st = {};
  bool exists = false;
  const int dir = m_Paths.OpenParent(normal, leaf, st, exists);
  const bool ok = dir >= 0 && (!exists || ::faccessat(dir, leaf.c_str(), W_OK, AT_EACCESS) == 0);
  if (!ok) m_LastError = qel_CEditorPaths::ReasonOf(errno);
  if (dir >= 0) ::close(dir);
  return ok;
}

// --- Chunks -----------------------------------------------------------------

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorEnv::EnvFindChunk(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  const auto cached = m_Chunks.find(normal);
  if (cached != m_Chunks.end()) return cached->second;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  Loaded loaded;
  if (chunk == nullptr || !ReadInto(normal, m_SizeLimit, *chunk, &loaded)) return nullptr;
  m_Chunks[normal] = chunk;
  m_Loaded[normal] = loaded;
  m_Frame->WatchFolderOf(normal);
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
  if (!Normal(path, normal)) return;
  const int fd = m_Paths.Open(normal, O_PATH);
  struct stat st;
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    result.InsertBack(normal.c_str());
  if (fd >= 0) ::close(fd);
}

void qel_CEditorEnv::RefreshViews(const std::string& path, qel_CGuiInterfDep* source) {
  for (qel_CGuiInterfDep* dep : m_Views.Live(&path))
    if (dep != nullptr && dep != source)
      GuardDep(dep, "DepRefresh", [&] { dep->DepRefresh(); });
}

void qel_CEditorEnv::EnvChunkChanged(qel_CUtilSnkChunk* chunk,
                                     qel_CGuiInterfDep* source) {
  const std::string path = EnvGetChunkPath(chunk).GetChars();
  if (chunk == nullptr || m_Chunks.find(path) == m_Chunks.end()) return;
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
    m_LastError = "no file of the project holds this chunk";
    return false;
  }
  if (!CanModify(path)) return false;
  // Views with pending edits write them into the chunk first.
  for (qel_CGuiInterfDep* dep : m_Views.Live(&path)) {
    // A DepFlush that throws refuses, as false does.
    bool flushed = false;
    if (dep != nullptr) GuardDep(dep, "DepFlush", [&] { flushed = dep->DepFlush(); });
    if (dep != nullptr && !flushed) {
      m_LastError = "a view of it could not hand over its changes";
      return false;
    }
  }
  if (ChangedOnDisk(path) &&
      !EnvAskYesNo("Changed on disk",
                   (path + " changed on disk since it was read. Replace it with "
                           "your text?").c_str())) {
    m_LastError = "it changed on disk since it was read; your text is kept unsaved";
    return false;
  }
  // Compared with the file as read, unless the user chose to replace what
  // is there now.
  const auto loaded = m_Loaded.find(path);
  const qel_SEditorFileState* expect =
      loaded != m_Loaded.end() && !ChangedOnDisk(path) ? &loaded->second.state : nullptr;
  qel_SEditorFileState written;
  bool conflict = false;
  if (!WriteBytes(path, chunk->GetData(), static_cast<size_t>(chunk->GetSize()), expect,
                  &written, &conflict)) {
    if (conflict) MarkPath(path, "changed on disk");
    return false;
  }
  m_Loaded[path] = Loaded{written, false};
  MarkPath(path, "");
  m_History.MarkSaved(path);
  m_Conflicts.erase(path);
  m_Recovery.Removed(path);
  const auto own = m_Owns.find(path);
  if (own != m_Owns.end() && own->second != nullptr) own->second->MarkSaved();
  for (qel_CGuiInterfDep* dep : m_Views.Live(&path))
    if (dep != nullptr) GuardDep(dep, "DepResetDirty", [&] { dep->DepResetDirty(); });
  EnvSetStatusText(("saved " + path).c_str());
  return true;
}
