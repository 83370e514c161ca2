// The environment's side of recovery: the snapshots it hands over, and the
// documents an ended session left, restored or discarded.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "env/editor_env.h"
#include "gui/interf/gui_interf_dep.h"

bool qel_CEditorEnv::RecoverySnapshot(const std::string& path, std::string& text,
                                      qel_SEditorFileState& state) {
  // The open editing view hands over edits it keeps until flushed.
  if (qel_CGuiInterfDep* edit = EditOf(path)) {
    bool dirty = false;
    if (GuardDep(edit, "DepIsDirty", [&] { dirty = edit->DepIsDirty(); }) && dirty)
      GuardDep(edit, "DepFlush", [&] { edit->DepFlush(); });
  }
  const qel_CUtilSnkChunk* bytes = m_Store.Known(path);
  if (!IsDirtyPath(path) || bytes == nullptr) return false;
  if (bytes->GetSize() > 0)
    text.assign(reinterpret_cast<const char*>(bytes->GetData()),
                static_cast<size_t>(bytes->GetSize()));
  const qel_CEditorChunkStore::Loaded* loaded = m_Store.LoadedOf(path);
  state = loaded != nullptr ? loaded->state : qel_SEditorFileState();
  return true;
}

std::string qel_CEditorEnv::ConflictOf(const qel_SEditorRecovered& doc) {
  std::string normal;
  if (!Normal(doc.path.c_str(), normal)) return "gone from disk";
  const int fd = m_Project.Paths().Open(normal, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  struct stat st;
  const bool found = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // The same file with the same contents as when the text was read.
  const bool same = found && doc.state.Holds(fd, true, true);
  if (fd >= 0) ::close(fd);
  if (!found) return "gone from disk";
  return same ? "" : "changed on disk since it was read";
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
      m_Store.Adopt(normal, chunk);
    }
    const std::string now =
        chunk->GetSize() > 0 ? std::string(reinterpret_cast<const char*>(chunk->GetData()),
                                           static_cast<size_t>(chunk->GetSize()))
                             : std::string();
    // The same text as the unchanged file: nothing is unsaved.
    if (conflict.empty() && now == doc.text && !IsDirtyPath(normal)) continue;
    // What a save compares the file with: its state when the text was read.
    if (doc.state.known) m_Store.SetState(normal, doc.state, m_Store.IsPreview(normal));
    if (!conflict.empty()) m_Store.SetConflict(normal, true);
    MakeOwn(normal, DetectIlk(normal, false));
    chunk->SetData(doc.text.data(), static_cast<int>(doc.text.size()));
    EnvChunkChanged(chunk, nullptr);
    if (!conflict.empty()) MarkPath(normal, "conflict");
    ++restored;
  }
  m_Recovery.AdoptRecovered();
  return restored;
}
