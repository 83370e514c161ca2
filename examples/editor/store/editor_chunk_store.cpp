#include "store/editor_chunk_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include "project/editor_rekey.h"

// --- Chunks -----------------------------------------------------------------

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorChunkStore::Find(const std::string& normal,
                                                           bool* read) {
  if (read != nullptr) *read = false;
  const auto cached = m_Chunks.find(normal);
  if (cached != m_Chunks.end()) return cached->second;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  Loaded loaded;
  if (chunk == nullptr || !ReadInto(normal, m_SizeLimit, *chunk, &loaded)) return nullptr;
  m_Chunks[normal] = chunk;
  m_Loaded[normal] = loaded;
  if (read != nullptr) *read = true;
  return chunk;
}

qel_CUtilSnkChunk* qel_CEditorChunkStore::Known(const std::string& normal) const {
  const auto cached = m_Chunks.find(normal);
  return cached == m_Chunks.end() ? nullptr : static_cast<qel_CUtilSnkChunk*>(cached->second);
}

std::string qel_CEditorChunkStore::PathOf(const qel_CUtilSnkChunk* chunk) const {
  for (const auto& entry : m_Chunks)
    if (entry.second == chunk && chunk != nullptr) return entry.first;
  return std::string();
}

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorChunkStore::ReadCopy(const std::string& normal) {
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  Loaded loaded;
  if (chunk == nullptr || !ReadInto(normal, m_SizeLimit, *chunk, &loaded)) return nullptr;
  if (loaded.preview) {
    m_Project->SetLastError("larger than the size limit of " + std::to_string(m_SizeLimit) +
                            " bytes");
    return nullptr;
  }
  return chunk;
}

bool qel_CEditorChunkStore::ReadInto(const std::string& normal, long long max,
                                     qel_CUtilSnkChunk& chunk, Loaded* loaded) {
  std::vector<unsigned char> bytes;
  struct stat st;
  if (!m_Project->Read(normal, max, bytes, st)) return false;
  chunk.SetName(normal.c_str());
  chunk.SetData(bytes.data(), static_cast<int>(bytes.size()));
  if (loaded != nullptr) {
    *loaded = Loaded{qel_SEditorFileState::Of(st, bytes.data(), bytes.size()),
                     static_cast<long long>(st.st_size) > max};
    // A preview holds the first bytes only: its file is told by its times,
    // never by a hash of part of it.
    if (loaded->preview) loaded->state.recent = false;
  }
  return true;
}

bool qel_CEditorChunkStore::Reread(const std::string& normal) {
  const auto cached = m_Chunks.find(normal);
  if (cached == m_Chunks.end()) return true;
  qel_CUtilSnkChunk fresh;
  Loaded loaded;
  if (!ReadInto(normal, m_SizeLimit, fresh, &loaded)) return false;
  cached->second->SetData(fresh.GetData(), fresh.GetSize());
  m_Loaded[normal] = loaded;
  m_Conflicts.erase(normal);
  return true;
}

// --- Files on disk since their chunks were read -----------------------------

const qel_CEditorChunkStore::Loaded* qel_CEditorChunkStore::LoadedOf(
    const std::string& normal) const {
  const auto loaded = m_Loaded.find(normal);
  return loaded == m_Loaded.end() ? nullptr : &loaded->second;
}

void qel_CEditorChunkStore::SetState(const std::string& normal,
                                     const qel_SEditorFileState& state, bool preview) {
  Loaded& loaded = m_Loaded[normal];
  loaded.state = state;
  loaded.preview = preview;
}

bool qel_CEditorChunkStore::IsPreview(const std::string& normal) const {
  const Loaded* loaded = LoadedOf(normal);
  return loaded != nullptr && loaded->preview;
}

bool qel_CEditorChunkStore::CanModify(const std::string& normal) {
  if (IsPreview(normal)) {
    m_Project->SetLastError("a read-only preview: the file is larger than the size limit of " +
                            std::to_string(m_SizeLimit) + " bytes");
    return false;
  }
  return m_Project->CanWrite(normal);
}

bool qel_CEditorChunkStore::ChangedOnDisk(const std::string& normal) {
  const auto found = m_Loaded.find(normal);
  if (found == m_Loaded.end()) return false;
  Loaded* loaded = &found->second;
  const int fd = m_Project->Paths().Open(normal, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  // Gone, no longer inside, or another file or contents.
  const bool same = fd >= 0 && loaded->state.Check(fd);
  if (fd >= 0) ::close(fd);
  return !same;
}

std::vector<std::pair<std::string, std::string>> qel_CEditorChunkStore::DiskMarks() {
  std::vector<std::pair<std::string, std::string>> marks;
  marks.reserve(m_Loaded.size());
  for (const auto& loaded : m_Loaded) {
    const std::string& path = loaded.first;
    const int fd = m_Project->Paths().Open(path, O_PATH);
    if (fd >= 0) ::close(fd);
    marks.emplace_back(path, fd < 0                        ? "gone"
                             : !ChangedOnDisk(path)          ? ""
                             : m_Conflicts.count(path) != 0 ? "conflict"
                                                            : "changed on disk");
  }
  return marks;
}

void qel_CEditorChunkStore::SetConflict(const std::string& normal, bool conflict) {
  if (conflict)
    m_Conflicts.insert(normal);
  else
    m_Conflicts.erase(normal);
}

bool qel_CEditorChunkStore::HoldsAtOrBelow(const std::string& normal) const {
  const auto below = [&](const auto& map) {
    return map.count(normal) != 0 || qel_EditorHoldsPrefix(map, normal + "/");
  };
  return below(m_Chunks) || below(m_Loaded);
}

// --- Writing and moving -----------------------------------------------------

bool qel_CEditorChunkStore::Write(const std::string& normal, const unsigned char* data,
                                  size_t size, const qel_SEditorFileState* expect,
                                  qel_SEditorFileState* written, bool* conflict) {
  qel_SEditorSave save;
  save.dirFd = m_Project->Paths().OpenParent(normal, save.leaf, save.old, save.exists);
  if (save.dirFd < 0) {
    m_Project->SetLastError(qel_CEditorPaths::ReasonOf(errno));
    return false;
  }
  save.expect = expect;
  save.data = data;
  save.size = size;
  const bool saved = qel_EditorSaveFile(save);
  ::close(save.dirFd);
  if (conflict != nullptr) *conflict = save.conflict;
  if (!saved) {
    m_Project->SetLastError(save.reason);
    return false;
  }
  if (written != nullptr) *written = save.written;
  return true;
}

void qel_CEditorChunkStore::Move(const std::string& from, const std::string& to) {
  qel_EditorRekey(m_Chunks, from, to);
  qel_EditorRekey(m_Loaded, from, to);
  std::vector<std::string> conflicts;
  for (auto it = m_Conflicts.lower_bound(from); it != m_Conflicts.end();) {
    if (it->compare(0, from.size(), from) != 0) break;
    if (it->size() == from.size() || (*it)[from.size()] == '/') {
      conflicts.push_back(to + it->substr(from.size()));
      it = m_Conflicts.erase(it);
    } else {
      ++it;
    }
  }
  m_Conflicts.insert(conflicts.begin(), conflicts.end());
  for (auto& chunk : m_Chunks)
    if (qel_EditorIsAtOrBelow(chunk.first, to) && chunk.second != nullptr)
      chunk.second->SetName(chunk.first.c_str());
  // The rename itself changed the moved file's change time: a file that is
  // otherwise as read takes the new one, so it is not "changed on disk".
  const auto moved = m_Loaded.find(to);
  if (moved == m_Loaded.end()) return;
  const int fd = m_Project->Paths().Open(to, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  struct stat st;
  if (fd >= 0 && moved->second.state.Holds(fd, false) && ::fstat(fd, &st) == 0)
    moved->second.state.ctimeNs =
        static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  if (fd >= 0) ::close(fd);
}

void qel_CEditorChunkStore::Forget(const std::string& normal) {
  const auto below = [&normal](const std::string& key) {
    return qel_EditorIsAtOrBelow(key, normal);
  };
  for (auto it = m_Chunks.lower_bound(normal); it != m_Chunks.end() &&
                                               it->first.compare(0, normal.size(), normal) == 0;)
    it = below(it->first) ? m_Chunks.erase(it) : std::next(it);
  for (auto it = m_Loaded.lower_bound(normal); it != m_Loaded.end() &&
                                               it->first.compare(0, normal.size(), normal) == 0;)
    it = below(it->first) ? m_Loaded.erase(it) : std::next(it);
  for (auto it = m_Conflicts.lower_bound(normal);
       it != m_Conflicts.end() && it->compare(0, normal.size(), normal) == 0;)
    it = below(*it) ? m_Conflicts.erase(it) : std::next(it);
}

void qel_CEditorChunkStore::Clear() {
  m_Chunks.clear();
  m_Loaded.clear();
  m_Conflicts.clear();
}
