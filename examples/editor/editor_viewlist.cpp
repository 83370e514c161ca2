#include "editor_viewlist.h"

#include <algorithm>
#include <iterator>

namespace {

// The list is never swept below this size: small lists cost nothing.
const size_t kMinSweep = 64;

}  // namespace

void qel_CEditorViewList::Add(qel_CGuiInterfDep* dep, const std::string& path,
                              qel_CGuiInterfIlk* ilk) {
  if (dep == nullptr) return;
  if (m_Entries.size() >= m_SweepAt) Sweep();
  Entry& entry = m_Entries[dep];
  entry.dep = dep;
  entry.path = path;
  entry.ilk = ilk;
}

const qel_CEditorViewList::Entry* qel_CEditorViewList::Find(
    qel_CGuiInterfDep* dep) const {
  if (dep == nullptr) return nullptr;
  const auto found = m_Entries.find(dep);
  // A dead entry at this address belongs to a view that is gone.
  if (found == m_Entries.end() || found->second.dep != dep) return nullptr;
  return &found->second;
}

void qel_CEditorViewList::Clear() {
  m_Entries.clear();
  m_SweepAt = kMinSweep;
}

std::vector<qel_CUtilEye<qel_CGuiInterfDep>> qel_CEditorViewList::Live(
    const std::string* path) const {
  std::vector<qel_CUtilEye<qel_CGuiInterfDep>> live;
  for (const auto& item : m_Entries)
    if (item.second.dep != nullptr && (path == nullptr || item.second.path == *path))
      live.push_back(item.second.dep);
  return live;
}

void qel_CEditorViewList::Sweep() {
  for (auto it = m_Entries.begin(); it != m_Entries.end();)
    it = it->second.dep == nullptr ? m_Entries.erase(it) : std::next(it);
  m_SweepAt = std::max(kMinSweep, 2 * m_Entries.size());
}
