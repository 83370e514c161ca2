// The environment's side of the tree's file operations: what is kept by
// path (views, owners, chunks, undo, recovery) follows an entry that moves
// and is forgotten with one that goes. The operations themselves are
// qel_CEditorFileOps; the frame places the items.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include "env/editor_env.h"
#include "frame/editor_frame.h"
#include "gui/interf/gui_interf_dep.h"

namespace {

bool Under(const std::string& path, const std::string& folder) {
  return folder.empty() || path == folder ||
         (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
          path[folder.size()] == '/');
}

// Whether `key` starts with `prefix`: the keys of a sorted map at or below
// a path are among those (with others, "a b" between "a" and "a/b").
bool Prefixed(const std::string& key, const std::string& prefix) {
  return key.compare(0, prefix.size(), prefix) == 0;
}

const std::string& KeyOf(const std::string& key) { return key; }
template <class Pair>
const std::string& KeyOf(const Pair& pair) {
  return pair.first;
}

// Calls `call` with each element of the sorted `map` (or set) at or below
// `normal`; `call` answers the iterator to go on from.
template <class Map, class Call>
void EachUnder(Map& map, const std::string& normal, Call call) {
  for (auto it = map.lower_bound(normal); it != map.end() && Prefixed(KeyOf(*it), normal);)
    it = Under(KeyOf(*it), normal) ? call(it) : std::next(it);
}

template <class Map>
void EraseUnder(Map& map, const std::string& normal) {
  EachUnder(map, normal, [&map](typename Map::iterator it) { return map.erase(it); });
}

}  // namespace

bool qel_CEditorEnv::EntryOf(const std::string& normal, Entry& entry) {
  if (normal.empty()) return false;
  const size_t slash = normal.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : normal.substr(0, slash);
  entry = Entry();
  entry.name = normal.substr(folder.empty() ? 0 : slash + 1);
  const int fd = m_Paths.Open(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = DescribeEntry(fd, folder, DT_UNKNOWN, entry);
  ::close(fd);
  return ok;
}

void qel_CEditorEnv::FlushUnder(const std::string& normal) {
  for (qel_CGuiInterfDep* dep : m_Views.Live()) {
    std::string path;
    if (dep != nullptr && m_Views.PathOf(dep, path) && Under(path, normal))
      GuardDep(dep, "DepFlush", [&] { dep->DepFlush(); });
  }
}

std::vector<std::string> qel_CEditorEnv::DirtyUnder(const std::string& normal) {
  FlushUnder(normal);
  std::vector<std::string> dirty;
  EachUnder(m_Owns, normal, [&dirty](decltype(m_Owns)::iterator it) {
    if (it->second != nullptr && it->second->OwnIsDirty()) dirty.push_back(it->first);
    return std::next(it);
  });
  return dirty;
}

void qel_CEditorEnv::FollowMove(const std::string& from, const std::string& to) {
  if (m_Edit != nullptr && Under(m_EditPath, from)) CloseViews();
  MovePaths(from, to);
  m_Recovery.Renamed(from, to);
}

qel_CGuiInterfIlk* qel_CEditorEnv::OwnerIlkOf(const std::string& normal) const {
  const auto own = m_Owns.find(normal);
  return own == m_Owns.end() || own->second == nullptr ? nullptr
                                                        : own->second->OwnGetDepIlk(nullptr);
}

void qel_CEditorEnv::ForgetUnder(const std::string& normal) {
  if (m_Edit != nullptr && Under(m_EditPath, normal)) CloseViews();
  // The documents' records go only when their text was saved: this is
  // called for documents without unsaved changes.
  EachUnder(m_Owns, normal, [this](decltype(m_Owns)::iterator it) {
    m_Recovery.Removed(it->first);
    return std::next(it);
  });
  EraseUnder(m_Owns, normal);
  EraseUnder(m_Chunks, normal);
  EraseUnder(m_Loaded, normal);
  EraseUnder(m_Marks, normal);
  EraseUnder(m_Conflicts, normal);
  m_History.Forget(normal);
}
