#include "env/editor_viewlist.h"

#include <algorithm>
#include <iterator>

namespace {

// The list is never swept below this size, nor for fewer unused name
// bytes: small lists cost nothing.
const size_t kMinSweep = 64;
const size_t kMinNames = 4096;

// Splits a project path into its folder and its name ("" is the project
// folder: no folder, no name).
void Split(const std::string& path, std::string& folder, std::string& name) {
  const size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void qel_CEditorViewList::Add(qel_CGuiInterfDep* dep, const std::string& path,
                              qel_CGuiInterfIlk* ilk) {
  if (dep == nullptr) return;
  if (m_Entries.size() >= m_SweepAt) Sweep();
  std::string folder;
  std::string name;
  Split(path, folder, name);
  auto number = m_FolderNumbers.find(folder);
  if (number == m_FolderNumbers.end()) {
    number = m_FolderNumbers.emplace(folder, static_cast<uint32_t>(m_Folders.size())).first;
    m_Folders.push_back(folder);
  }
  Entry& entry = m_Entries[dep];
  entry.eye.EyeAttachTo(dep);
  entry.ilk = IlkNumber(ilk);
  entry.folder = number->second;
  m_NamesUnused += entry.nameLen;
  entry.nameAt = static_cast<uint32_t>(m_Names.size());
  entry.nameLen = static_cast<uint32_t>(name.size());
  m_Names += name;
  // Names given up by views added again are dropped once they outweigh the
  // rest.
  if (m_NamesUnused > kMinNames && m_NamesUnused > m_Names.size() / 2) Sweep();
}

uint32_t qel_CEditorViewList::IlkNumber(qel_CGuiInterfIlk* ilk) {
  if (ilk == nullptr) return 0;
  if (m_Ilks.empty()) m_Ilks.emplace_back();  // number 0: no kind
  uint32_t& number = m_IlkNumbers[ilk];
  // A number whose kind is gone stays with the entries that had it.
  if (number == 0 || m_Ilks[number] != ilk) {
    number = static_cast<uint32_t>(m_Ilks.size());
    m_Ilks.emplace_back(ilk);
  }
  return number;
}

const qel_CEditorViewList::Entry* qel_CEditorViewList::Find(
    qel_CGuiInterfDep* dep) const {
  if (dep == nullptr) return nullptr;
  const auto found = m_Entries.find(dep);
  // A dead entry at this address belongs to a view that is gone; a live one
  // watches the view at its address. `dep` may be gone: it is not read.
  if (found == m_Entries.end() || found->second.eye.EyeGetBase() == nullptr)
    return nullptr;
  return &found->second;
}

bool qel_CEditorViewList::PathOf(qel_CGuiInterfDep* dep, std::string& path) const {
  const Entry* entry = Find(dep);
  if (entry == nullptr) return false;
  const std::string& folder = m_Folders[entry->folder];
  const std::string name = m_Names.substr(entry->nameAt, entry->nameLen);
  path = folder.empty() ? name : folder + "/" + name;
  return true;
}

qel_CGuiInterfIlk* qel_CEditorViewList::IlkOf(qel_CGuiInterfDep* dep) const {
  const Entry* entry = Find(dep);
  if (entry == nullptr || entry->ilk == 0) return nullptr;
  return m_Ilks[entry->ilk];
}

void qel_CEditorViewList::Clear() {
  m_Entries.clear();
  m_Pool.Release();
  m_SweepAt = kMinSweep;
  m_Names.clear();
  m_NamesUnused = 0;
  m_Ilks.clear();
  m_IlkNumbers.clear();
  m_Folders.clear();
  m_FolderNumbers.clear();
}

std::vector<qel_CUtilEye<qel_CGuiInterfDep>> qel_CEditorViewList::Live(
    const std::string* path) const {
  std::vector<qel_CUtilEye<qel_CGuiInterfDep>> live;
  uint32_t folder = 0;
  std::string name;
  if (path != nullptr) {
    std::string folderPath;
    Split(*path, folderPath, name);
    const auto number = m_FolderNumbers.find(folderPath);
    if (number == m_FolderNumbers.end()) return live;
    folder = number->second;
  }
  for (const auto& item : m_Entries) {
    const Entry& entry = item.second;
    // A live entry's key is its view (the object is not const).
    if (entry.eye.EyeGetBase() != nullptr &&
        (path == nullptr ||
         (entry.folder == folder && entry.nameLen == name.size() &&
          m_Names.compare(entry.nameAt, entry.nameLen, name) == 0)))
      live.emplace_back(const_cast<qel_CGuiInterfDep*>(item.first));
  }
  return live;
}

void qel_CEditorViewList::Sweep() {
  std::string names;
  names.reserve(m_Names.size() - m_NamesUnused);
  for (auto it = m_Entries.begin(); it != m_Entries.end();) {
    if (it->second.eye.EyeGetBase() == nullptr) {
      it = m_Entries.erase(it);
      continue;
    }
    Entry& entry = it->second;
    const uint32_t at = static_cast<uint32_t>(names.size());
    names.append(m_Names, entry.nameAt, entry.nameLen);
    entry.nameAt = at;
    ++it;
  }
  m_Names.swap(names);
  m_NamesUnused = 0;
  m_SweepAt = std::max(kMinSweep, 2 * m_Entries.size());
}
