// qel_CEditorIndex::Find: the best matches of a query among the indexed
// names, scanned in parallel runs when the index is large.
#include <algorithm>
#include <thread>

#include "project/editor_fuzzy.h"
#include "project/editor_index.h"

namespace {

// Candidates each thread takes at least: below this a thread costs more
// to start than it saves.
const size_t kPerThread = 32768;
// Threads a query uses at most, whatever the machine has.
const size_t kMaxThreads = 8;

}  // namespace

void qel_CEditorIndex::ScanLocked(const std::string& query, bool fresh, size_t tail,
                                  size_t from, size_t to, size_t limit, Scan& out) const {
  const qel_CEditorFuzzy fuzzy(query);
  const auto worse = [](const Hit& a, const Hit& b) {  // a ranks before b
    if (a.score != b.score) return a.score > b.score;
    if (a.len != b.len) return a.len < b.len;
    return a.id < b.id;
  };
  std::string path;
  size_t prefix = 0;
  size_t taken = 0;  // query characters the folder's path matches
  uint32_t parent = kNoParent;
  for (size_t at = from; at < to; ++at) {
    size_t j;
    if (fresh)
      j = 1 + at;
    else
      j = at < m_Hits.size() ? m_Hits[at] : tail + (at - m_Hits.size());
    const Entry& e = m_Entries[j];
    if ((e.flags & kGone) != 0) continue;
    // Entries of one folder mostly follow each other: its path is made
    // once for them.
    if (e.parent != parent) {
      parent = e.parent;
      PathLocked(parent, path);
      if (!path.empty()) path += '/';
      prefix = path.size();
      taken = fuzzy.Consume(path.data(), prefix, 0);
    }
    // Most names cannot match: they are passed over without a copy.
    if (fuzzy.Consume(m_Names.data() + e.name, e.len, taken) < fuzzy.Length()) continue;
    path.resize(prefix);
    path.append(m_Names.data() + e.name, e.len);
    const int score = fuzzy.Score(path.data(), path.size(), prefix);
    if (score < 0) continue;
    out.hits.push_back(static_cast<uint32_t>(j));
    const Hit hit{score, static_cast<uint32_t>(path.size()), static_cast<uint32_t>(j)};
    if (out.kept.size() < limit) {
      out.kept.push_back(hit);
      std::push_heap(out.kept.begin(), out.kept.end(), worse);
    } else if (worse(hit, out.kept.front())) {
      std::pop_heap(out.kept.begin(), out.kept.end(), worse);
      out.kept.back() = hit;
      std::push_heap(out.kept.begin(), out.kept.end(), worse);
    }
  }
}

std::vector<qel_CEditorIndex::Match> qel_CEditorIndex::Find(const std::string& query,
                                                            size_t limit) const {
  const qel_CEditorFuzzy fuzzy(query);
  std::vector<Match> matches;
  if (fuzzy.Empty() || limit == 0) return matches;
  std::lock_guard<std::mutex> lock(m_Lock);
  // Whatever matches the new text matched the old one it begins with;
  // entries are never renamed in place, only added or marked gone.
  const std::string& text = fuzzy.Text();
  const bool fresh = !(m_HitsValid && text.size() >= m_HitsQuery.size() &&
                       text.compare(0, m_HitsQuery.size(), m_HitsQuery) == 0);
  const size_t tail = m_HitsSize;
  const size_t total = fresh ? (m_Entries.empty() ? 0 : m_Entries.size() - 1)
                             : m_Hits.size() + (m_Entries.size() - tail);
  size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()),
                                    kMaxThreads);
  threads = std::max<size_t>(1, std::min(threads, total / kPerThread));
  // Runs in candidate order: their hits, joined in that order, are the
  // candidates of the next keystroke.
  std::vector<Scan> scans(threads);
  std::vector<std::thread> workers;
  for (size_t t = 1; t < threads; ++t)
    workers.emplace_back([&, t] {
      ScanLocked(text, fresh, tail, total * t / threads, total * (t + 1) / threads, limit,
                 scans[t]);
    });
  ScanLocked(text, fresh, tail, 0, total / threads, limit, scans[0]);
  for (auto& worker : workers) worker.join();

  std::vector<uint32_t> hits;
  std::vector<Hit> kept;
  size_t hitCount = 0;
  for (const Scan& scan : scans) hitCount += scan.hits.size();
  hits.reserve(hitCount);
  for (Scan& scan : scans) {
    hits.insert(hits.end(), scan.hits.begin(), scan.hits.end());
    kept.insert(kept.end(), scan.kept.begin(), scan.kept.end());
  }
  // The best `limit` as one scan would keep them (score, length, entry),
  // so the result does not depend on the number of threads.
  std::sort(kept.begin(), kept.end(), [](const Hit& a, const Hit& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.len != b.len) return a.len < b.len;
    return a.id < b.id;
  });
  if (kept.size() > limit) kept.resize(limit);
  m_Hits.swap(hits);
  m_HitsQuery = text;
  m_HitsSize = m_Entries.size();
  m_HitsValid = true;
  matches.reserve(kept.size());
  for (const Hit& hit : kept) {
    Match match;
    PathLocked(hit.id, match.path);
    match.score = hit.score;
    matches.push_back(std::move(match));
  }
  const auto before = [](const Match& a, const Match& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.path.size() != b.path.size()) return a.path.size() < b.path.size();
    return a.path < b.path;
  };
  std::sort(matches.begin(), matches.end(), before);
  return matches;
}
