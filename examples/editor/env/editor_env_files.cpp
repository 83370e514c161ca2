// The environment's project files, over the project (editor_project.h) and
// the chunk store (editor_chunk_store.h): every path passes the project's
// confinement; writes go through the store's compare-and-swap save.
#include <string>
#include <vector>

#include "env/editor_env.h"
#include "project/editor_rekey.h"
#include "gui/interf/gui_interf_node.h"

// --- Project files --------------------------------------------------------

qel_CUtilStr qel_CEditorEnv::EnvGetProjectPath() { return m_Project.Root().c_str(); }

qel_CUtilStr qel_CEditorEnv::EnvResolvePath(const qel_CUtilStr& path) {
  std::string resolved;
  return m_Project.Paths().Resolve(path.GetChars(), resolved) ? resolved.c_str() : "";
}

bool qel_CEditorEnv::EnvPathExists(const qel_CUtilStr& path) {
  std::string normal;
  return Normal(path, normal) && m_Project.Exists(normal);
}

bool qel_CEditorEnv::EnvIsFolder(const qel_CUtilStr& path) {
  std::string normal;
  return Normal(path, normal) && m_Project.IsFolder(normal);
}

void qel_CEditorEnv::EnvListFolder(qel_CUtilArray<qel_CUtilStr>& result,
                                   const qel_CUtilStr& path) {
  std::vector<Entry> entries;
  ListEntries(path.GetChars(), entries);
  for (const Entry& entry : entries) result.InsertBack(entry.name.c_str());
}

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorEnv::EnvReadFile(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return nullptr;
  return m_Store.ReadCopy(normal);
}

bool qel_CEditorEnv::EnvWriteFile(const qel_CUtilStr& path,
                                  qel_CUtilSnkChunk* chunk) {
  std::string normal;
  if (chunk == nullptr || !Normal(path, normal)) return false;
  return m_Store.Write(normal, chunk->GetData(), static_cast<size_t>(chunk->GetSize()),
                       nullptr, nullptr, nullptr);
}

bool qel_CEditorEnv::EnvRenamePath(const qel_CUtilStr& from, const qel_CUtilStr& to) {
  std::string a;
  std::string b;
  if (!Normal(from, a) || !Normal(to, b) || a.empty() || b.empty()) return false;
  const auto under = [&a](const std::string& p) { return qel_EditorIsAtOrBelow(p, a); };
  // Views hand their pending edits to the chunks first: the text moves
  // with its file.
  for (qel_CGuiInterfDep* dep : m_Views.Live()) {
    std::string path;
    if (dep != nullptr && m_Views.PathOf(dep, path) && under(path)) dep->DepFlush();
  }
  if (!m_Project.Rename(a, b)) return false;
  // What is kept follows, and the tree shows the entry at its new place
  // (the open document's view with it), item by item.
  m_Shell->ShellMoved(a, b);
  return true;
}

void qel_CEditorEnv::MovePaths(const std::string& from, const std::string& to) {
  // Everything kept by path follows: owners (their unsaved state), chunks
  // (their unsaved bytes), the undo history's documents (steps, known
  // text, saved point), what was read, marks and conflicts.
  qel_EditorRekey(m_Owns, from, to);
  m_Store.Move(from, to);
  m_History.Rename(from, to);
  m_Project.MoveMarks(from, to);
  for (auto& own : m_Owns)
    if (qel_EditorIsAtOrBelow(own.first, to) && own.second != nullptr)
      own.second->SetPath(own.first);
}

void qel_CEditorEnv::EnvFileChanged(const qel_CUtilStr& path) {
  std::string normal;
  if (!Normal(path, normal)) return;
  // The shared chunk takes the file's bytes again; its owner is clean.
  if (qel_CUtilSnkChunk* cached = m_Store.Known(normal)) {
    if (!m_Store.Reread(normal)) {
      EnvReportError(("cannot read " + normal + ": " + LastError()).c_str());
      return;
    }
    MarkPath(normal, "");
    // Taking the file's bytes again is a step of its own: undo brings the
    // text back that was there before.
    m_History.Record(normal, cached);
  }
  m_History.MarkSaved(normal);
  const auto own = m_Owns.find(normal);
  if (own != m_Owns.end() && own->second != nullptr) own->second->MarkSaved();
  m_Recovery.Removed(normal);
  for (qel_CGuiInterfDep* dep : m_Views.Live()) {
    bool changed = false;
    if (dep != nullptr)
      GuardDep(dep, "DepExtChanged", [&] { changed = dep->DepExtChanged(normal.c_str()); });
    if (changed && GuardDep(dep, "DepRefresh", [&] { dep->DepRefresh(); }))
      GuardDep(dep, "DepResetDirty", [&] { dep->DepResetDirty(); });
  }
}
