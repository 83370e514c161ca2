// The environment's side of the tree's file operations: what is kept by
// path (views, owners, chunks, undo, recovery) follows an entry that moves
// and is forgotten with one that goes. The operations themselves are
// qel_CEditorFileOps; the frame places the items.
#include <iterator>

#include "env/editor_env.h"
#include "gui/interf/gui_interf_dep.h"
#include "project/editor_rekey.h"

void qel_CEditorEnv::FlushUnder(const std::string& normal) {
  for (qel_CGuiInterfDep* dep : m_Views.Live()) {
    std::string path;
    if (dep != nullptr && m_Views.PathOf(dep, path) && qel_EditorIsAtOrBelow(path, normal))
      GuardDep(dep, "DepFlush", [&] { dep->DepFlush(); });
  }
}

std::vector<std::string> qel_CEditorEnv::DirtyUnder(const std::string& normal) {
  FlushUnder(normal);
  std::vector<std::string> dirty;
  // Keys at or below `normal` start with it ("a b" sorts between "a" and
  // "a/b": it is passed over).
  for (auto it = m_Owns.lower_bound(normal);
       it != m_Owns.end() && it->first.compare(0, normal.size(), normal) == 0; ++it)
    if (qel_EditorIsAtOrBelow(it->first, normal) && it->second != nullptr &&
        it->second->OwnIsDirty())
      dirty.push_back(it->first);
  return dirty;
}

void qel_CEditorEnv::FollowMove(const std::string& from, const std::string& to) {
  CloseEditsUnder(from);
  MovePaths(from, to);
  m_Recovery.Renamed(from, to);
}

qel_CGuiInterfIlk* qel_CEditorEnv::OwnerIlkOf(const std::string& normal) const {
  const auto own = m_Owns.find(normal);
  return own == m_Owns.end() || own->second == nullptr ? nullptr
                                                        : own->second->OwnGetDepIlk(nullptr);
}

void qel_CEditorEnv::ForgetUnder(const std::string& normal) {
  CloseEditsUnder(normal);
  // Called for documents without unsaved changes: their records go.
  for (auto it = m_Owns.lower_bound(normal);
       it != m_Owns.end() && it->first.compare(0, normal.size(), normal) == 0;) {
    if (!qel_EditorIsAtOrBelow(it->first, normal)) {
      ++it;
      continue;
    }
    m_Recovery.Removed(it->first);
    it = m_Owns.erase(it);
  }
  m_Store.Forget(normal);
  m_Project.ForgetMarks(normal);
  m_History.Forget(normal);
}
