#include "project/editor_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "project/editor_dirents.h"
#include "project/editor_fuzzy.h"

namespace {

// Folders deeper than this are not walked: each level holds a handle
// open while the levels below it are walked.
const size_t kMaxDepth = 256;
// One getdents call reads this much: a few calls for a folder of
// thousands of entries.
const size_t kReadBytes = 256 * 1024;
// The arena's offsets are 32 bits: names beyond are not indexed.
const size_t kMaxArena = 0xffffffffu;

}  // namespace

bool qel_CEditorIndex::Start(int rootFd) {
  Stop();
  m_RootFd = ::fcntl(rootFd, F_DUPFD_CLOEXEC, 0);
  if (m_RootFd < 0) return false;
  struct stat st;
  if (::fstat(m_RootFd, &st) != 0 || !S_ISDIR(st.st_mode)) {
    ::close(m_RootFd);
    m_RootFd = -1;
    return false;
  }
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Entries.push_back(Entry{kNoParent, 0, 0, kDir});
  QueueLocked(0);
  m_Worker = std::thread([this] { Run(); });
  return true;
}

void qel_CEditorIndex::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Quit = true;
  }
  m_Changed.notify_all();
  if (m_Worker.joinable()) m_Worker.join();
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Quit = false;
  m_Queue.clear();
  m_Busy = 0;
  std::vector<Entry>().swap(m_Entries);
  std::vector<char>().swap(m_Names);
  m_Live = 0;
  m_Skipped = 0;
  m_HitsValid = false;
  std::vector<uint32_t>().swap(m_Hits);
  if (m_RootFd >= 0) ::close(m_RootFd);
  m_RootFd = -1;
}

bool qel_CEditorIndex::WaitBuilt(int limitMs) const {
  std::unique_lock<std::mutex> lock(m_Lock);
  return m_Changed.wait_for(lock, std::chrono::milliseconds(limitMs),
                            [this] { return m_Busy.load() == 0; });
}

size_t qel_CEditorIndex::Count() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Live;
}

size_t qel_CEditorIndex::MemoryBytes() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Entries.capacity() * sizeof(Entry) + m_Names.capacity() +
         m_Hits.capacity() * sizeof(uint32_t);
}

size_t qel_CEditorIndex::Skipped() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Skipped;
}

void qel_CEditorIndex::QueueLocked(uint32_t id) {
  m_Queue.push_back(id);
  ++m_Busy;
  m_Changed.notify_all();
}

void qel_CEditorIndex::Run() {
  for (;;) {
    uint32_t id;
    {
      std::unique_lock<std::mutex> lock(m_Lock);
      m_Changed.wait(lock, [this] { return m_Quit.load() || !m_Queue.empty(); });
      if (m_Quit) return;
      id = m_Queue.front();
      m_Queue.pop_front();
    }
    Walk(id);
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      --m_Busy;
    }
    m_Changed.notify_all();
  }
}

int qel_CEditorIndex::OpenFolder(uint32_t id) const {
  std::vector<std::string> parts;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    for (uint32_t at = id; at != 0 && at != kNoParent; at = m_Entries[at].parent)
      parts.emplace_back(m_Names.data() + m_Entries[at].name, m_Entries[at].len);
  }
  // Every step is relative to the folder before it and follows no link:
  // the handle names a folder beneath the root, whatever was renamed.
  int fd = ::openat(m_RootFd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (auto part = parts.rbegin(); part != parts.rend() && fd >= 0; ++part) {
    const int next = ::openat(fd, part->c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(fd);
    fd = next;
  }
  if (fd < 0) return -1;
  const int dir = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::close(fd);
  return dir;
}

bool qel_CEditorIndex::ReadFolder(int fd, std::vector<Read>& out, std::vector<char>& buffer) {
  return qel_EditorReadDirents(fd, buffer, [&](const char* name, unsigned char type) {
    if (type == DT_UNKNOWN) {
      struct stat st;
      if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
    }
    out.push_back(Read{name, static_cast<uint8_t>(type == DT_DIR   ? kDir
                                                  : type == DT_LNK ? kLink
                                                                   : 0)});
  });
}

void qel_CEditorIndex::Walk(uint32_t start) {
  struct Level {
    int fd;
    std::vector<std::pair<uint32_t, std::string>> folders;
    size_t next;
  };
  std::vector<Level> stack;
  std::vector<Read> read;
  std::vector<char> buffer(kReadBytes);
  const auto skip = [this] {
    std::lock_guard<std::mutex> lock(m_Lock);
    ++m_Skipped;
  };
  // Reads the folder of `fd` (entry `id`) and, when it holds folders,
  // keeps its handle for them.
  const auto enter = [&](int fd, uint32_t id) {
    read.clear();
    if (!ReadFolder(fd, read, buffer)) {
      ::close(fd);
      skip();
      return;
    }
    size_t count = 0;
    const uint32_t first = Append(id, read, count);
    Level level{fd, {}, 0};
    for (size_t i = 0; i < count; ++i)
      if ((read[i].flags & kDir) != 0)
        level.folders.emplace_back(first + static_cast<uint32_t>(i), std::move(read[i].name));
    if (level.folders.empty()) {
      ::close(fd);
      return;
    }
    stack.push_back(std::move(level));
  };
  const int fd = OpenFolder(start);
  if (fd < 0) {
    skip();
    return;
  }
  enter(fd, start);
  while (!stack.empty() && !m_Quit) {
    Level& top = stack.back();
    if (top.next == top.folders.size()) {
      ::close(top.fd);
      stack.pop_back();
      continue;
    }
    const auto& folder = top.folders[top.next++];
    if (stack.size() >= kMaxDepth) {
      skip();
      continue;
    }
    const int child =
        ::openat(top.fd, folder.second.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child < 0) {
      skip();
      continue;
    }
    enter(child, folder.first);
  }
  for (const Level& level : stack) ::close(level.fd);
}

uint32_t qel_CEditorIndex::AppendLocked(uint32_t parent, const std::string& name,
                                        uint8_t flags) {
  if (m_Names.size() + name.size() > kMaxArena || m_Entries.size() >= kNoParent)
    return kNoParent;
  const auto id = static_cast<uint32_t>(m_Entries.size());
  m_Entries.push_back(Entry{parent, static_cast<uint32_t>(m_Names.size()),
                            static_cast<uint16_t>(name.size()), flags});
  m_Names.insert(m_Names.end(), name.begin(), name.end());
  ++m_Live;
  return id;
}

uint32_t qel_CEditorIndex::Append(uint32_t parent, const std::vector<Read>& read,
                                  size_t& count) {
  std::lock_guard<std::mutex> lock(m_Lock);
  const auto first = static_cast<uint32_t>(m_Entries.size());
  count = 0;
  if (parent >= m_Entries.size() || (m_Entries[parent].flags & kGone) != 0) return first;
  m_Entries[parent].flags |= kRead;
  for (const Read& entry : read) {
    if (AppendLocked(parent, entry.name, entry.flags) == kNoParent) break;
    ++count;
  }
  return first;
}

uint32_t qel_CEditorIndex::ChildLocked(uint32_t parent, const std::string& name) const {
  // Children come after their parent.
  for (size_t j = static_cast<size_t>(parent) + 1; j < m_Entries.size(); ++j) {
    const Entry& e = m_Entries[j];
    if (e.parent == parent && (e.flags & kGone) == 0 && e.len == name.size() &&
        std::memcmp(m_Names.data() + e.name, name.data(), e.len) == 0)
      return static_cast<uint32_t>(j);
  }
  return kNoParent;
}

uint32_t qel_CEditorIndex::FindLocked(const std::string& path) const {
  if (m_Entries.empty()) return kNoParent;
  uint32_t at = 0;
  size_t start = 0;
  while (start < path.size() && at != kNoParent) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) at = ChildLocked(at, path.substr(start, end - start));
    start = end + 1;
  }
  return at;
}

void qel_CEditorIndex::PathLocked(uint32_t id, std::string& path) const {
  path.clear();
  std::vector<uint32_t> chain;
  for (uint32_t at = id; at != 0 && at != kNoParent; at = m_Entries[at].parent)
    chain.push_back(at);
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
    if (!path.empty()) path += '/';
    path.append(m_Names.data() + m_Entries[*at].name, m_Entries[*at].len);
  }
}

bool qel_CEditorIndex::Contains(const std::string& path) const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return !path.empty() && FindLocked(path) != kNoParent;
}

void qel_CEditorIndex::MarkGoneLocked(uint32_t id) {
  if ((m_Entries[id].flags & kGone) != 0) return;
  m_Entries[id].flags |= kGone;
  --m_Live;
  if ((m_Entries[id].flags & kDir) == 0) return;
  // Everything below comes after it, and its parent before it.
  for (size_t j = static_cast<size_t>(id) + 1; j < m_Entries.size(); ++j) {
    Entry& e = m_Entries[j];
    if ((e.flags & kGone) == 0 && (m_Entries[e.parent].flags & kGone) != 0) {
      e.flags |= kGone;
      --m_Live;
    }
  }
}

void qel_CEditorIndex::SyncFolder(const std::string& folder, const Listed& entries) {
  std::lock_guard<std::mutex> lock(m_Lock);
  const uint32_t id = FindLocked(folder);
  if (id == kNoParent || (m_Entries[id].flags & kRead) == 0) return;
  std::unordered_map<std::string, uint32_t> have;
  for (size_t j = static_cast<size_t>(id) + 1; j < m_Entries.size(); ++j) {
    const Entry& e = m_Entries[j];
    if (e.parent == id && (e.flags & kGone) == 0)
      have.emplace(std::string(m_Names.data() + e.name, e.len), static_cast<uint32_t>(j));
  }
  SyncLocked(id, entries, have);
  for (const auto& gone : have) MarkGoneLocked(gone.second);
}

void qel_CEditorIndex::SyncEntries(const std::string& folder, const Listed& present,
                                   const std::vector<std::string>& absent) {
  std::lock_guard<std::mutex> lock(m_Lock);
  const uint32_t id = FindLocked(folder);
  if (id == kNoParent || (m_Entries[id].flags & kRead) == 0) return;
  std::unordered_set<std::string> wanted;
  for (const auto& entry : present) wanted.insert(entry.first);
  for (const std::string& name : absent) wanted.insert(name);
  std::unordered_map<std::string, uint32_t> have;
  std::string name;
  for (size_t j = static_cast<size_t>(id) + 1; j < m_Entries.size(); ++j) {
    const Entry& e = m_Entries[j];
    if (e.parent != id || (e.flags & kGone) != 0) continue;
    name.assign(m_Names.data() + e.name, e.len);
    if (wanted.count(name) != 0) have.emplace(name, static_cast<uint32_t>(j));
  }
  for (const std::string& gone : absent) {
    const auto found = have.find(gone);
    if (found == have.end()) continue;
    MarkGoneLocked(found->second);
    have.erase(found);
  }
  SyncLocked(id, present, have);
}

void qel_CEditorIndex::SyncLocked(uint32_t id, const Listed& entries,
                                  std::unordered_map<std::string, uint32_t>& have) {
  for (const auto& entry : entries) {
    const auto found = have.find(entry.first);
    if (found != have.end()) {
      const bool dir = (m_Entries[found->second].flags & kDir) != 0;
      const uint32_t was = found->second;
      have.erase(found);
      if (dir == entry.second) continue;
      MarkGoneLocked(was);  // a file became a folder, or the other way
    }
    const uint32_t added = AppendLocked(id, entry.first, entry.second ? kDir : 0);
    if (added != kNoParent && entry.second) QueueLocked(added);
  }
}
