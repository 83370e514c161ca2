#include "project/editor_project.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "project/editor_rekey.h"
#include "project/editor_scratch.h"

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

// A preview of a file above the size limit holds at most this many bytes.
const long long kPreviewBytes = 1 << 20;

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

// --- The folder and its paths -----------------------------------------------

bool qel_CEditorProject::Open(const std::string& dir) {
  qel_CEditorPaths paths;
  if (!paths.SetRoot(dir)) {
    m_LastError = std::strerror(errno);
    return false;
  }
  // A folder that cannot be listed and entered is no project: refused
  // with the reason, like one that does not exist.
  if (::faccessat(paths.RootFd(), ".", R_OK | X_OK, AT_EACCESS) != 0) {
    m_LastError = std::strerror(errno);
    return false;
  }
  Close();
  m_Paths = std::move(paths);
  return true;
}

void qel_CEditorProject::Close() {
  m_Marks.clear();
  m_ItemNames.clear();
  m_ListedFolder.clear();
  m_ListedNames.clear();
  m_Paths.Clear();
}

bool qel_CEditorProject::Normal(const std::string& path, std::string& normal) const {
  if (m_Paths.RootFd() < 0 || !qel_CEditorPaths::Normalise(path, normal)) {
    m_LastError = "no path of the project";
    return false;
  }
  // A name of the folder listed last is inside. The answer only lets the
  // operation go on: it opens the path beneath the project all the same.
  const size_t slash = normal.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : normal.substr(0, slash);
  if (!normal.empty() && folder == m_ListedFolder &&
      std::binary_search(m_ListedNames.begin(), m_ListedNames.end(),
                         slash == std::string::npos ? normal : normal.substr(slash + 1)))
    return true;
  std::string resolved;
  if (!m_Paths.Resolve(normal, resolved)) {
    const int error = errno;
    m_LastError = error == ENAMETOOLONG || error == EACCES || error == ENOTDIR
                      ? std::strerror(error)
                      : "the path leads out of the project or through a link to nothing";
    return false;
  }
  return true;
}

bool qel_CEditorProject::Exists(const std::string& normal) const {
  const int fd = m_Paths.Open(normal, O_PATH);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool qel_CEditorProject::IsFolder(const std::string& normal) const {
  if (m_UseEntries != nullptr && !normal.empty()) {
    const size_t slash = normal.rfind('/');
    const std::string name = slash == std::string::npos ? normal : normal.substr(slash + 1);
    if (normal.size() - name.size() == (m_UseFolder->empty() ? 0 : m_UseFolder->size() + 1) &&
        normal.compare(0, m_UseFolder->size(), *m_UseFolder) == 0) {
      const auto at = std::lower_bound(
          m_UseEntries->begin(), m_UseEntries->end(), name,
          [](const Entry& entry, const std::string& key) { return entry.name < key; });
      if (at != m_UseEntries->end() && at->name == name) return at->folder;
    }
  }
  const int fd = m_Paths.Open(normal, O_PATH | O_DIRECTORY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool qel_CEditorProject::IsFile(const std::string& normal) const {
  const int fd = m_Paths.Open(normal, O_PATH);
  struct stat st;
  const bool file = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (fd >= 0) ::close(fd);
  return file;
}

bool qel_CEditorProject::IsFolderGone(const std::string& normal) const {
  const int fd = m_Paths.Open(normal, O_PATH);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR || errno == EXDEV || errno == ELOOP;
  struct stat st;
  const bool folder = ::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode);
  ::close(fd);
  return !folder;
}

bool qel_CEditorProject::CanWrite(const std::string& normal) const {
  std::string leaf;
  struct stat st = {};
  bool exists = false;
  const int dir = m_Paths.OpenParent(normal, leaf, st, exists);
  const bool ok = dir >= 0 && (!exists || ::faccessat(dir, leaf.c_str(), W_OK, AT_EACCESS) == 0);
  if (!ok) m_LastError = qel_CEditorPaths::ReasonOf(errno);
  if (dir >= 0) ::close(dir);
  return ok;
}

// --- Folders and files ------------------------------------------------------

bool qel_CEditorProject::Describe(int fd, const std::string& normal, unsigned char type,
                                  Entry& entry) const {
  if (type == DT_UNKNOWN) {
    struct stat st;
    if (::fstatat(fd, entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG
           : S_ISLNK(st.st_mode) ? DT_LNK : DT_FIFO;
  }
  if (type == DT_LNK) {
    // Listed only when it leads to something inside.
    const int target = m_Paths.Open(JoinPath(normal, entry.name), O_PATH);
    if (target < 0) return false;
    struct stat st;
    const bool known = ::fstat(target, &st) == 0;
    ::close(target);
    if (!known) return false;
    entry.link = true;
    entry.folder = S_ISDIR(st.st_mode);
    if (!entry.folder && !S_ISREG(st.st_mode)) entry.problem = "not a regular file";
  } else if (type == DT_DIR) {
    entry.folder = true;
    if (::faccessat(fd, entry.name.c_str(), R_OK | X_OK, AT_EACCESS) != 0)
      entry.problem = Reason(errno);
  } else if (type == DT_REG) {
    if (::faccessat(fd, entry.name.c_str(), R_OK, AT_EACCESS) != 0) entry.problem = Reason(errno);
  } else {
    entry.problem = "not a regular file";
  }
  return true;
}

bool qel_CEditorProject::EntryOf(const std::string& normal, Entry& entry) const {
  if (normal.empty()) return false;
  const size_t slash = normal.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : normal.substr(0, slash);
  entry = Entry();
  entry.name = slash == std::string::npos ? normal : normal.substr(slash + 1);
  const int fd = m_Paths.Open(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  // A save's temporary file is no entry, as List leaves it out.
  const bool ok = qel_EditorScratchOf(fd, entry.name) == qel_EEditorScratch::kNone &&
                  Describe(fd, folder, DT_UNKNOWN, entry);
  ::close(fd);
  return ok;
}

bool qel_CEditorProject::List(const std::string& folder, std::vector<Entry>& entries) {
  entries.clear();
  const std::unique_ptr<Reading> reading = ListStart(folder);
  if (reading == nullptr) return false;
  ListMore(*reading, std::chrono::steady_clock::time_point::max());
  entries = std::move(reading->m_Entries);
  return true;
}

qel_CEditorProject::Reading::~Reading() {
  if (m_Dir != nullptr) ::closedir(m_Dir);  // closes its descriptor
}

std::unique_ptr<qel_CEditorProject::Reading> qel_CEditorProject::ListStart(
    const std::string& folder) {
  auto reading = std::make_unique<Reading>();
  if (!Normal(folder, reading->m_Normal)) return nullptr;
  const int fd = m_Paths.Open(reading->m_Normal, O_RDONLY | O_DIRECTORY);
  reading->m_Dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (reading->m_Dir == nullptr) {
    m_LastError = qel_CEditorPaths::ReasonOf(errno);
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  return reading;
}

bool qel_CEditorProject::ListMore(Reading& reading, std::chrono::steady_clock::time_point until) {
  if (reading.m_Dir == nullptr) return true;
  const int fd = ::dirfd(reading.m_Dir);
  // One system call per entry beyond the folder's read, three for a link.
  size_t count = 0;
  for (struct dirent* at = ::readdir(reading.m_Dir); at != nullptr;
       at = ::readdir(reading.m_Dir)) {
    Entry entry;
    entry.name = at->d_name;
    if (entry.name == "." || entry.name == "..") continue;
    // Only names the editor recorded as its own scratch files.
    const qel_EEditorScratch scratch = qel_EditorScratchOf(fd, entry.name);
    if (scratch == qel_EEditorScratch::kLive) continue;
    if (scratch == qel_EEditorScratch::kDeadTemp) {
      qel_EditorScratchDrop(fd, entry.name, true);
      continue;
    }
    if (Describe(fd, reading.m_Normal, at->d_type, entry))
      reading.m_Entries.push_back(std::move(entry));
    if (++count % 64 == 0 && std::chrono::steady_clock::now() >= until) return false;
  }
  ::closedir(reading.m_Dir);  // closes `fd`
  reading.m_Dir = nullptr;
  std::vector<Entry>& entries = reading.m_Entries;
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  // Until the next listing, names in it need no further look-up.
  m_ListedFolder = reading.m_Normal;
  m_ListedNames.clear();
  m_ListedNames.reserve(entries.size());
  for (const Entry& entry : entries) m_ListedNames.push_back(entry.name);
  return true;
}

bool qel_CEditorProject::Read(const std::string& normal, long long max,
                              std::vector<unsigned char>& bytes, struct stat& st) const {
  // Non-blocking, so that a named pipe is refused, not waited on.
  const int fd = m_Paths.Open(normal, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    m_LastError = qel_CEditorPaths::ReasonOf(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    m_LastError = S_ISDIR(st.st_mode) ? Reason(EISDIR) : "not a regular file";
    ::close(fd);
    return false;
  }
  // Above `max`, only the first bytes, as a preview.
  const long long size = static_cast<long long>(st.st_size);
  const long long cap = size > max ? std::min(max, kPreviewBytes) : max;
  const long long want = std::min<long long>(std::min<long long>(size, cap), INT_MAX);
  bytes.assign(static_cast<size_t>(want), 0);
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t done = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) {
      m_LastError = Reason(errno);
      ::close(fd);
      return false;
    }
    if (done == 0) break;  // the file shrank meanwhile
    got += static_cast<size_t>(done);
  }
  ::close(fd);
  bytes.resize(got);
  return true;
}

qel_CUtilPtr<qel_CUtilSnkChunk> qel_CEditorProject::HeadChunk(const std::string& path,
                                                              int max) const {
  std::string normal;
  if (!Normal(path, normal) || max < 0) return nullptr;
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = new qel_CUtilSnkChunk;
  std::vector<unsigned char> bytes;
  struct stat st;
  if (chunk == nullptr || !Read(normal, max, bytes, st)) return nullptr;
  chunk->SetName(normal.c_str());
  chunk->SetData(bytes.data(), static_cast<int>(bytes.size()));
  return chunk;
}

bool qel_CEditorProject::Rename(const std::string& a, const std::string& b) {
  const auto split = [](const std::string& p, std::string& name) {
    const size_t slash = p.rfind('/');
    name = slash == std::string::npos ? p : p.substr(slash + 1);
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
  };
  std::string fromName;
  std::string toName;
  const int fromDir = m_Paths.Open(split(a, fromName), O_PATH | O_DIRECTORY);
  const int toDir = fromDir >= 0 ? m_Paths.Open(split(b, toName), O_PATH | O_DIRECTORY) : -1;
  bool ok = toDir >= 0;
  // An entry made at the new name meanwhile is never replaced.
  if (ok && ::renameat2(fromDir, fromName.c_str(), toDir, toName.c_str(), RENAME_NOREPLACE) != 0) {
    ok = false;
    if (errno == EINVAL || errno == ENOSYS) {
      // No RENAME_NOREPLACE on this file system: checked just before.
      struct stat st;
      if (::fstatat(toDir, toName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        errno = EEXIST;
      else
        ok = ::renameat(fromDir, fromName.c_str(), toDir, toName.c_str()) == 0;
    }
  }
  if (!ok) m_LastError = Reason(errno);
  if (fromDir >= 0) ::close(fromDir);
  if (toDir >= 0) ::close(toDir);
  return ok;
}

// --- Names and marks --------------------------------------------------------

void qel_CEditorProject::SetItemName(const wxTreeItemId& item, const std::string& name) {
  if (item.IsOk()) m_ItemNames[item.GetID()] = name;
}

bool qel_CEditorProject::ItemName(const wxTreeItemId& item, std::string& name) const {
  if (m_ItemNames.empty()) return false;
  const auto found = m_ItemNames.find(item.GetID());
  if (found == m_ItemNames.end()) return false;
  name = found->second;
  return true;
}

void qel_CEditorProject::ForgetItem(const wxTreeItemId& item) {
  if (!m_ItemNames.empty()) m_ItemNames.erase(item.GetID());
}

bool qel_CEditorProject::SetMark(const std::string& normal, const std::string& mark) {
  const auto marked = m_Marks.find(normal);
  if ((marked == m_Marks.end() ? std::string() : marked->second) == mark) return false;
  if (mark.empty())
    m_Marks.erase(normal);
  else
    m_Marks[normal] = mark;
  return true;
}

std::string qel_CEditorProject::MarkOf(const std::string& normal) const {
  const auto marked = m_Marks.find(normal);
  return marked == m_Marks.end() ? std::string() : marked->second;
}

void qel_CEditorProject::ForgetMarks(const std::string& normal) {
  m_Marks.erase(normal);
  const std::string prefix = normal + "/";
  for (auto it = m_Marks.lower_bound(prefix);
       it != m_Marks.end() && it->first.compare(0, prefix.size(), prefix) == 0;)
    it = m_Marks.erase(it);
}

void qel_CEditorProject::MoveMarks(const std::string& from, const std::string& to) {
  qel_EditorRekey(m_Marks, from, to);
}
