// qel_CEditorIndex: the names of the whole project, for finding a file by
// name in folders the tree has not listed.
//
// A worker thread walks the project from a handle of its folder: each
// folder is opened relative to its parent's handle without following a
// link (O_NOFOLLOW), so the walk never leaves the project and never enters
// a link (links are indexed as names); entries are read in large getdents
// batches and typed from the entry itself (a stat only where the file
// system gives no type). Nothing is read but folders: no file is opened
// and no kind is asked.
//
// Storage: every name's bytes (kept as they are on disk, UTF-8 or not) in
// one arena; per entry its parent's index, the name's offset and length
// and its flags (12 bytes beside the name). An entry's parent always comes
// before it, so a folder's path is found by following parents.
//
// Currency: SyncFolder gives the index what a listing of one folder found
// now, SyncEntries what became of some of its entries (the editor's folder
// watches call them); entries that went are marked
// gone (with everything below them) and new ones added, new folders walked
// by the worker. Folders the walk has not reached yet are left to it.
//
// Threading: every operation may be called from the GUI thread while the
// worker runs; the worker takes the lock only to append what it read of
// one folder, so a query waits at most that long.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_INDEX_H
#define QEL_EXAMPLES_EDITOR_EDITOR_INDEX_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

class qel_CEditorNameFilter;

class qel_CEditorIndex {
 public:
  // One result of Find: the project path and its score.
  struct Match {
    std::string path;
    int score = 0;
  };
  // What a listing of a folder found: an entry's name and whether it is a
  // folder the walk may enter (a real folder, not a link).
  using Listed = std::vector<std::pair<std::string, bool>>;

  qel_CEditorIndex() = default;
  ~qel_CEditorIndex() { Stop(); }
  qel_CEditorIndex(const qel_CEditorIndex&) = delete;
  qel_CEditorIndex& operator=(const qel_CEditorIndex&) = delete;

  // Forgets what was indexed and starts walking the folder of `rootFd`
  // (borrowed: the index keeps a duplicate of its own). False, with
  // nothing indexed, when the handle cannot be read as a folder.
  bool Start(int rootFd);
  // Ends the walk (waits for the worker) and forgets everything.
  void Stop();
  // Whether the worker has folders left to walk.
  bool IsBuilding() const { return m_Busy.load() != 0; }
  // Waits until the walk is over; false when `limitMs` passed first.
  bool WaitBuilt(int limitMs) const;
  // The number of names indexed and not gone (the project folder
  // excluded).
  size_t Count() const;
  // Bytes held: the arena's, the entries' and the last query's matches'
  // capacities.
  size_t MemoryBytes() const;
  // Folders that could not be opened or read, or were too deep to walk.
  size_t Skipped() const;

  // The best `limit` matches of `query` (qel_CEditorFuzzy) among the names
  // indexed so far, best first; equal scores by shorter path, then by
  // bytes. Empty for an empty query. A large index is scanned by several
  // threads at once (at most the machine's cores); the result is the same. A query that extends the one before
  // (the next keystroke) is matched against the names that matched that
  // one and those added since only.
  std::vector<Match> Find(const std::string& query, size_t limit) const;
  // One entry the tree's filter shows: its project path, and whether it is
  // a real folder (not a link) or a link.
  struct Shown {
    std::string path;
    bool folder = false;
    bool link = false;
  };
  // What Filter found: at most its `limit` entries, the shallowest first
  // chosen (ties in the order they were indexed) and given sorted by path
  // bytes, and how many entries match in all.
  struct Filtered {
    std::vector<Shown> shown;
    size_t total = 0;
  };
  // The entries indexed so far, not gone, that `filter` matches (by name,
  // or by path: qel_CEditorNameFilter); none for an empty filter. One pass
  // over the names; only the entries kept are given their paths.
  Filtered Filter(const qel_CEditorNameFilter& filter, size_t limit) const;
  // Whether `path` (a project path) is indexed and not gone.
  bool Contains(const std::string& path) const;

  // The folder `folder` (a project path) holds `entries` now: what is
  // missing is marked gone, what is new added (new folders are walked).
  // Ignored for a folder the walk has not read yet.
  void SyncFolder(const std::string& folder, const Listed& entries);
  // The same for some entries of `folder` only (a watch's event names
  // them): those in `present` are there, those in `absent` are not. One
  // pass over the entries after the folder's, whatever their count.
  void SyncEntries(const std::string& folder, const Listed& present,
                   const std::vector<std::string>& absent);

 private:
  static const uint32_t kNoParent = 0xffffffffu;
  enum : uint8_t { kDir = 1, kLink = 2, kGone = 4, kRead = 8 };
  struct Entry {
    uint32_t parent;
    uint32_t name;  // offset in the arena
    uint16_t len;
    uint8_t flags;
  };
  struct Read {
    std::string name;
    uint8_t flags;
  };
  // A match found by a scan: its score, its path's length, its entry.
  struct Hit {
    int score;
    uint32_t len;
    uint32_t id;
  };
  // What one scan of a run of candidates found: its best hits (a heap
  // whose top is the worst kept) and every entry that matched, in order.
  struct Scan {
    std::vector<Hit> kept;
    std::vector<uint32_t> hits;
  };

  void Run();
  // Walks the folder of entry `id` and everything below it.
  void Walk(uint32_t id);
  // Reads the folder at handle `fd` into `out`; false when it cannot.
  bool ReadFolder(int fd, std::vector<Read>& out, std::vector<char>& buffer);
  // Appends the entries of `read` below `parent` and marks it read; the
  // index of the first one. Takes the lock.
  uint32_t Append(uint32_t parent, const std::vector<Read>& read, size_t& count);
  uint32_t AppendLocked(uint32_t parent, const std::string& name, uint8_t flags);
  // Under the lock: the entry of `path`, kNoParent when none.
  uint32_t FindLocked(const std::string& path) const;
  uint32_t ChildLocked(uint32_t parent, const std::string& name) const;
  void PathLocked(uint32_t id, std::string& path) const;
  // A new handle of the folder of entry `id`, walked from the root
  // without following links; -1 when it cannot be opened.
  int OpenFolder(uint32_t id) const;
  // Under the lock: scans candidates [from, to) (positions in the hits of
  // the last query and then entries from `tail` on, or entries from 1 on
  // when `fresh`) for `query`, keeping the best `limit`.
  void ScanLocked(const std::string& query, bool fresh, size_t tail, size_t from, size_t to,
                  size_t limit, Scan& out) const;
  void QueueLocked(uint32_t id);
  void MarkGoneLocked(uint32_t id);
  // The entries of the folder `id` are there: those in `have` (by name,
  // of the folder) are kept or retyped and taken out of it, the others
  // added (new folders walked).
  void SyncLocked(uint32_t id, const Listed& entries,
                  std::unordered_map<std::string, uint32_t>& have);

  mutable std::mutex m_Lock;
  mutable std::condition_variable m_Changed;
  std::vector<Entry> m_Entries;
  std::vector<char> m_Names;
  size_t m_Live = 0;
  size_t m_Skipped = 0;
  std::deque<uint32_t> m_Queue;  // folders left to walk
  std::atomic<int> m_Busy{0};
  std::atomic<bool> m_Quit{false};
  int m_RootFd = -1;
  std::thread m_Worker;
  // The last query's text, every entry it matched, and how many entries
  // there were then.
  mutable bool m_HitsValid = false;
  mutable std::string m_HitsQuery;
  mutable std::vector<uint32_t> m_Hits;
  mutable size_t m_HitsSize = 0;
};

#endif
