// qel_CEditorIndex::Filter: the entries the tree's filter field shows.
#include <algorithm>
#include <queue>

#include "project/editor_index.h"
#include "project/editor_namefilter.h"

qel_CEditorIndex::Filtered qel_CEditorIndex::Filter(const qel_CEditorNameFilter& filter,
                                                    size_t limit) const {
  Filtered result;
  if (filter.Empty()) return result;
  struct Kept {
    uint32_t depth;
    uint32_t id;
    bool operator<(const Kept& other) const {
      return depth != other.depth ? depth < other.depth : id < other.id;
    }
  };
  // The top is the deepest entry kept, the first to go.
  std::priority_queue<Kept> kept;
  std::lock_guard<std::mutex> lock(m_Lock);
  // Entries of one folder mostly follow each other: the folder's depth
  // (and, by path, its path) is found once for them.
  uint32_t parent = kNoParent;
  uint32_t depth = 0;
  std::string path;  // by path: the folder's, with its '/'
  qel_CEditorNameFilter::Start start;
  for (size_t j = 1; j < m_Entries.size(); ++j) {
    const Entry& e = m_Entries[j];
    if ((e.flags & kGone) != 0) continue;
    if (e.parent != parent) {
      parent = e.parent;
      depth = 0;
      for (uint32_t at = parent; at != 0 && at != kNoParent; at = m_Entries[at].parent) ++depth;
      if (filter.ByPath()) {
        PathLocked(parent, path);
        if (!path.empty()) path += '/';
        start = filter.Prefix(path.data(), path.size());
      }
    }
    const bool match =
        filter.ByPath()
            ? filter.Rest(start, path.data(), path.size(), m_Names.data() + e.name, e.len)
            : filter.Matches(m_Names.data() + e.name, e.len);
    if (!match) continue;
    ++result.total;
    const Kept hit{depth, static_cast<uint32_t>(j)};
    if (kept.size() < limit) {
      kept.push(hit);
    } else if (limit > 0 && hit < kept.top()) {
      kept.pop();
      kept.push(hit);
    }
  }
  result.shown.reserve(kept.size());
  while (!kept.empty()) {
    const Entry& e = m_Entries[kept.top().id];
    Shown shown;
    PathLocked(kept.top().id, shown.path);
    shown.folder = (e.flags & kDir) != 0;
    shown.link = (e.flags & kLink) != 0;
    result.shown.push_back(std::move(shown));
    kept.pop();
  }
  std::sort(result.shown.begin(), result.shown.end(),
            [](const Shown& a, const Shown& b) { return a.path < b.path; });
  return result;
}
