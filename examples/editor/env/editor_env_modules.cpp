// The environment's side of modules coming and going: registering the
// kinds of the loaded modules, and letting go of everything of one module
// before its code is unloaded.
#include <algorithm>
#include <string>
#include <vector>

#include "env/editor_env.h"

bool qel_CEditorEnv::Guard(const void* object, const qel_CGuiInterfIlk* ilk,
                           const char* op, qel_CEditorCallRef call) {
  if (m_Guard == nullptr) {
    call();
    return true;
  }
  return m_Guard->Guard(object, ilk, op, call);
}

bool qel_CEditorEnv::GuardDep(qel_CGuiInterfDep* dep, const char* op,
                              qel_CEditorCallRef call) {
  return Guard(dep, m_Views.IlkOf(dep), op, call);
}

bool qel_CEditorEnv::IsFailedIlk(const qel_CGuiInterfIlk* ilk) const {
  return m_Guard != nullptr && m_Guard->IsFailedIlk(ilk);
}

void qel_CEditorEnv::SetIlks(const qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks,
                             const std::vector<unsigned>& levels) {
  qel_CUtilPtrArray<qel_CGuiInterfIlk> old = m_Ilks;
  m_Ilks = qel_CUtilPtrArray<qel_CGuiInterfIlk>();
  m_IlkLevels.clear();
  for (int i = 0; i < ilks.GetCnt(); ++i) {
    qel_CGuiInterfIlk* ilk = ilks.GetAt(i);
    if (ilk == nullptr) continue;
    bool known = false;
    for (int j = 0; j < old.GetCnt() && !known; ++j) known = old.GetAt(j) == ilk;
    m_Ilks.InsertBack(ilk);
    m_IlkLevels.push_back(static_cast<size_t>(i) < levels.size()
                              ? levels[static_cast<size_t>(i)]
                              : static_cast<unsigned>(qel_kGuiInterfPrecedenceGeneral));
    if (!known) Guard(ilk, ilk, "IlkInit", [&] { ilk->IlkInit(this, nullptr); });
  }
}

std::vector<std::string> qel_CEditorEnv::DirtyPathsOf(const ModuleTest& of) {
  // What the open views show counts.
  FlushEdits(of, true);
  std::vector<std::string> paths;
  for (auto& entry : m_Owns) {
    qel_CEditorOwn* own = entry.second.get();
    if (own != nullptr && own->OwnIsDirty() && of(own->OwnGetDepIlk(nullptr)))
      paths.push_back(entry.first);
  }
  return paths;
}

std::vector<std::string> qel_CEditorEnv::DirtyPaths() {
  return DirtyPathsOf([](const void*) { return true; });
}

bool qel_CEditorEnv::SavePaths(const std::vector<std::string>& paths) {
  bool ok = true;
  for (const std::string& path : paths) {
    const auto found = m_Owns.find(path);
    if (found == m_Owns.end() || found->second == nullptr) continue;
    found->second->OwnSave();
    ok = ok && !found->second->OwnIsDirty();
  }
  return ok;
}

void qel_CEditorEnv::DiscardPaths(const std::vector<std::string>& paths) {
  // The files keep what is on disk; the shared chunks take it again.
  for (const std::string& path : paths) EnvFileChanged(path.c_str());
}

void qel_CEditorEnv::DropModuleIlks(const ModuleTest& of) {
  for (auto it = m_Owns.begin(); it != m_Owns.end();) {
    if (it->second != nullptr && of(it->second->OwnGetDepIlk(nullptr))) {
      // Saved or discarded before the module goes.
      m_Recovery.Removed(it->first);
      it = m_Owns.erase(it);
    }
    else
      ++it;
  }
  qel_CUtilPtrArray<qel_CGuiInterfIlk> kept;
  std::vector<unsigned> keptLevels;
  for (int i = 0; i < m_Ilks.GetCnt(); ++i)
    if (!of(m_Ilks.GetAt(i))) {
      kept.InsertBack(m_Ilks.GetAt(i));
      keptLevels.push_back(m_IlkLevels[static_cast<size_t>(i)]);
    }
  m_Ilks = kept;
  m_IlkLevels = keptLevels;
}
