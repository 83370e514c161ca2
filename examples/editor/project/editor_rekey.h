// Path-keyed maps: the entries at or below a path, found and moved in
// logarithmic time per entry (project paths sort a folder's paths right
// after it, "a" < "a/b" < "a0").
//
// Threading: none of its own; the caller's.
#ifndef QEL_EXAMPLES_EDITOR_PROJECT_EDITOR_REKEY_H
#define QEL_EXAMPLES_EDITOR_PROJECT_EDITOR_REKEY_H

#include <string>
#include <utility>
#include <vector>

// Whether `path` is `at` or a path below it.
inline bool qel_EditorIsAtOrBelow(const std::string& path, const std::string& at) {
  return path == at || path.compare(0, at.size() + 1, at + "/") == 0;
}

// Whether `map` holds a key that starts with `prefix`; logarithmic.
template <class Map>
bool qel_EditorHoldsPrefix(const Map& map, const std::string& prefix) {
  const auto at = map.lower_bound(prefix);
  return at != map.end() && at->first.compare(0, prefix.size(), prefix) == 0;
}

// Moves the entries of `map` (a std::map keyed by project paths) under the
// path `from` to the same places under `to`.
template <class Map>
void qel_EditorRekey(Map& map, const std::string& from, const std::string& to) {
  std::vector<typename Map::node_type> moved;
  for (auto it = map.lower_bound(from); it != map.end();) {
    const std::string& key = it->first;
    if (key.compare(0, from.size(), from) != 0) break;
    if (key.size() == from.size() || key[from.size()] == '/')
      moved.push_back(map.extract(it++));
    else
      ++it;
  }
  for (auto& node : moved) {
    node.key() = to + node.key().substr(from.size());
    map.insert(std::move(node));
  }
}

#endif
