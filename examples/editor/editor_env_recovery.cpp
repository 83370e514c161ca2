// The environment's side of recovery: the snapshots it hands over, and the
// documents an ended session left, restored or discarded.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor_env.h"

namespace {

qel_SEditorRecoveryStamp StampOf(const struct stat& st) {
  qel_SEditorRecoveryStamp stamp;
  stamp.known = true;
  stamp.dev = st.st_dev;
  stamp.ino = st.st_ino;
  stamp.size = static_cast<long long>(st.st_size);
  stamp.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return stamp;
}

}  // namespace

bool qel_CEditorEnv::RecoverySnapshot(const std::string& path, std::string& text,
                                      qel_SEditorRecoveryStamp& stamp) {
  const auto chunk = m_Chunks.find(path);
  if (!IsDirtyPath(path) || chunk == m_Chunks.end() || chunk->second == nullptr) return false;
  const qel_CUtilSnkChunk* bytes = chunk->second;
  if (bytes->GetSize() > 0)
    text.assign(reinterpret_cast<const char*>(bytes->GetData()),
                static_cast<size_t>(bytes->GetSize()));
  const auto loaded = m_Loaded.find(path);
  stamp = qel_SEditorRecoveryStamp();
  if (loaded != m_Loaded.end()) {
    const Loaded& at = loaded->second;
    stamp.known = true;
    stamp.dev = at.dev;
    stamp.ino = at.ino;
    stamp.size = at.size;
    stamp.mtimeNs = at.mtimeNs;
    stamp.ctimeNs = at.ctimeNs;
  }
  return true;
}

std::string qel_CEditorEnv::ConflictOf(const qel_SEditorRecovered& doc) {
  std::string normal;
  if (!Normal(doc.path.c_str(), normal)) return "gone from disk";
  const int fd = m_Paths.Open(normal, O_PATH);
  struct stat st;
  const bool found = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (fd >= 0) ::close(fd);
  if (!found) return "gone from disk";
  return StampOf(st) != doc.stamp ? "changed on disk since it was read" : "";
}

std::string qel_CEditorEnv::RecoveredText() {
  std::string text;
  for (const qel_SEditorRecovered& doc : m_Recovery.Recovered()) {
    const std::string conflict = ConflictOf(doc);
    text += "  " + doc.path + (conflict.empty() ? "" : " (conflict: " + conflict + ")") + "\n";
  }
  return text;
}

int qel_CEditorEnv::RestoreRecovered() {
  int restored = 0;
  for (const qel_SEditorRecovered& doc : m_Recovery.Recovered()) {
    std::string normal;
    if (!Normal(doc.path.c_str(), normal) || normal.empty()) continue;
    const std::string conflict = ConflictOf(doc);
    qel_CUtilPtr<qel_CUtilSnkChunk> chunk = EnvFindChunk(normal.c_str());
    if (chunk == nullptr) {
      // Gone, or unreadable now: the text lives on in a chunk of its own,
      // unsaved, until it is saved (the file is written again) or dropped.
      chunk = new qel_CUtilSnkChunk;
      if (chunk == nullptr) continue;
      m_Chunks[normal] = chunk;
    }
    const std::string now =
        chunk->GetSize() > 0 ? std::string(reinterpret_cast<const char*>(chunk->GetData()),
                                           static_cast<size_t>(chunk->GetSize()))
                             : std::string();
    // The same text as the unchanged file: nothing is unsaved.
    if (conflict.empty() && now == doc.text && !IsDirtyPath(normal)) continue;
    // What a save compares the file with: its status when the text was read.
    if (doc.stamp.known) {
      Loaded loaded;
      loaded.dev = doc.stamp.dev;
      loaded.ino = doc.stamp.ino;
      loaded.size = doc.stamp.size;
      loaded.mtimeNs = doc.stamp.mtimeNs;
      loaded.ctimeNs = doc.stamp.ctimeNs;
      m_Loaded[normal] = loaded;
    }
    if (!conflict.empty()) m_Conflicts.insert(normal);
    MakeOwn(normal, DetectIlk(normal, false));
    chunk->SetData(doc.text.data(), static_cast<int>(doc.text.size()));
    EnvChunkChanged(chunk, nullptr);
    if (!conflict.empty()) MarkPath(normal, "conflict");
    ++restored;
  }
  m_Recovery.AdoptRecovered();
  return restored;
}
