#include "store/editor_recovery_store.h"

#include "store/editor_recovery_file.h"
#include "store/editor_state_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

const char kSessionPrefix[] = "session-";

std::string Reason(int error) { return std::strerror(error); }

bool IsSession(const std::string& name) {
  return name.compare(0, sizeof kSessionPrefix - 1, kSessionPrefix) == 0;
}

// Removes the project's folder when no session is left in it.
void TidyProject(int parentFd, const std::string& key, int keyFd) {
  for (const std::string& name : qel_EditorRecoveryNames(keyFd))
    if (IsSession(name)) return;
  ::unlinkat(keyFd, "project", 0);
  ::unlinkat(parentFd, key.c_str(), AT_REMOVEDIR);
}

}  // namespace

qel_CEditorRecoveryStore::~qel_CEditorRecoveryStore() { Close(); }

std::string qel_CEditorRecoveryStore::BaseFolder() {
  const std::string state = qel_EditorStateHome();
  return state.empty() ? state : state + "/qelcore/recovery";
}

std::string qel_CEditorRecoveryStore::KeyOf(const std::string& project) {
  // 64-bit FNV-1a: stable across runs and builds.
  unsigned long long hash = 1469598103934665603ULL;
  for (const char byte : project) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ULL;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", hash);
  return hex;
}

std::string qel_CEditorRecoveryStore::RecordName(const std::string& path) {
  return KeyOf(path) + ".rec";
}

void qel_CEditorRecoveryStore::Open(const std::string& project) {
  Close();
  m_Project = project;
  const std::string base = BaseFolder();
  m_Folder = base.empty() || project.empty() ? std::string() : base + "/" + KeyOf(project);
}

int qel_CEditorRecoveryStore::OpenProjectDir(bool create, std::string& error) {
  if (m_Folder.empty()) {
    error = "no home folder to keep recovery data in";
    return -1;
  }
  const int fd = qel_EditorStateOpen({"qelcore", "recovery", KeyOf(m_Project)}, create, error);
  if (fd < 0) return -1;
  std::string bytes;
  struct stat st;
  if (qel_EditorRecoveryReadAll(fd, "project", bytes, st)) {
    if (bytes != m_Project + "\n") {
      error = "the recovery folder " + m_Folder + " belongs to another project";
      ::close(fd);
      return -1;
    }
  } else if (create && !qel_EditorRecoveryWriteAtomic(fd, "project", m_Project + "\n", error)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool qel_CEditorRecoveryStore::StartSession(std::string& error) {
  const int keyFd = OpenProjectDir(true, error);
  if (keyFd < 0) return false;
  // Made under a name no other editor takes for a session, locked, then
  // renamed: a session is never seen unlocked while its editor lives.
  static std::atomic<unsigned> counter{0};
  const std::string id = std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
                         std::to_string(static_cast<unsigned long long>(::time(nullptr)));
  const std::string temp = ".new-" + id;
  const std::string name = kSessionPrefix + id;
  int sessionFd = qel_EditorRecoveryOpenPrivate(keyFd, temp.c_str(), true, error);
  int lockFd = sessionFd < 0 ? -1
                             : ::openat(sessionFd, "lock",
                                        O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool ok = lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) == 0 &&
            ::renameat(keyFd, temp.c_str(), keyFd, name.c_str()) == 0;
  if (!ok && sessionFd >= 0) error = "cannot start a recovery session: " + Reason(errno);
  if (!ok) {
    if (lockFd >= 0) ::close(lockFd);
    if (sessionFd >= 0) ::close(sessionFd);
    qel_EditorRecoveryRemoveFolder(keyFd, temp);
    ::close(keyFd);
    return false;
  }
  ::fsync(keyFd);
  ::close(keyFd);
  m_Session = m_Folder + "/" + name;
  m_SessionFd = sessionFd;
  m_LockFd = lockFd;
  return true;
}

std::vector<qel_SEditorRecovered> qel_CEditorRecoveryStore::ReadEnded() {
  ReleaseEnded();
  std::vector<qel_SEditorRecovered> found;
  std::string error;
  const int keyFd = OpenProjectDir(false, error);
  if (keyFd < 0) return found;
  std::map<std::string, size_t> byPath;
  for (const std::string& name : qel_EditorRecoveryNames(keyFd)) {
    if (!IsSession(name) || m_Session == m_Folder + "/" + name) continue;
    const int dirFd =
        ::openat(keyFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) continue;
    const int lockFd = ::openat(dirFd, "lock", O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    // A live editor holds its session's lock.
    if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
      ::close(lockFd);
      ::close(dirFd);
      continue;
    }
    m_Ended.emplace_back(name, lockFd);
    for (const std::string& file : qel_EditorRecoveryNames(dirFd)) {
      if (file.size() < 4 || file.compare(file.size() - 4, 4, ".rec") != 0) continue;
      std::string bytes;
      struct stat st;
      qel_SEditorRecovered record;
      if (!qel_EditorRecoveryReadAll(dirFd, file, bytes, st) || !qel_EditorRecoveryDecode(bytes, record)) continue;
      record.writtenNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL +
                         st.st_mtim.tv_nsec;
      const auto seen = byPath.find(record.path);
      if (seen == byPath.end()) {
        byPath[record.path] = found.size();
        found.push_back(std::move(record));
      } else if (found[seen->second].writtenNs < record.writtenNs) {
        found[seen->second] = std::move(record);
      }
    }
    ::close(dirFd);
  }
  ::close(keyFd);
  std::sort(found.begin(), found.end(),
            [](const qel_SEditorRecovered& a, const qel_SEditorRecovered& b) {
              return a.path < b.path;
            });
  return found;
}

void qel_CEditorRecoveryStore::DropEnded() {
  std::vector<std::string> names;
  for (const auto& ended : m_Ended) names.push_back(ended.first);
  RemoveSessions(names);
  ReleaseEnded();
}

void qel_CEditorRecoveryStore::RemoveSessions(const std::vector<std::string>& names) {
  std::string error;
  const int keyFd = names.empty() ? -1 : OpenProjectDir(false, error);
  if (keyFd < 0) return;
  for (const std::string& name : names) qel_EditorRecoveryRemoveFolder(keyFd, name);
  const int parentFd = ::openat(keyFd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parentFd >= 0) {
    TidyProject(parentFd, KeyOf(m_Project), keyFd);
    ::close(parentFd);
  }
  ::close(keyFd);
}

void qel_CEditorRecoveryStore::ReleaseEnded() {
  for (const auto& ended : m_Ended)
    if (ended.second >= 0) ::close(ended.second);
  m_Ended.clear();
}

bool qel_CEditorRecoveryStore::Write(const std::string& path, const std::string& text,
                                     const qel_SEditorFileState& state,
                                     std::string& error) {
  if (m_SessionFd < 0 && !StartSession(error)) return false;
  const std::string name = RecordName(path);
  if (!qel_EditorRecoveryWriteAtomic(m_SessionFd, name, qel_EditorRecoveryEncode(path, text, state), error)) return false;
  m_Records[path] = name;
  return true;
}

bool qel_CEditorRecoveryStore::Remove(const std::string& path) {
  m_Records.erase(path);
  if (m_SessionFd < 0) return true;
  return ::unlinkat(m_SessionFd, RecordName(path).c_str(), 0) == 0 || errno == ENOENT;
}

bool qel_CEditorRecoveryStore::Rekey(const std::string& from, const std::string& to,
                                     std::string& error) {
  bool ok = true;
  for (const std::string& path : Paths()) {
    const bool below = path.compare(0, from.size() + 1, from + "/") == 0;
    if (path != from && !below) continue;
    std::string bytes;
    struct stat st;
    qel_SEditorRecovered record;
    if (!qel_EditorRecoveryReadAll(m_SessionFd, m_Records[path], bytes, st) || !qel_EditorRecoveryDecode(bytes, record)) {
      error = "cannot read the recovery record of " + path;
      ok = false;
      continue;
    }
    const std::string moved = to + path.substr(from.size());
    if (!Write(moved, record.text, record.state, error)) {
      ok = false;
      continue;
    }
    Remove(path);
  }
  return ok;
}

std::vector<std::string> qel_CEditorRecoveryStore::Paths() const {
  std::vector<std::string> paths;
  for (const auto& record : m_Records) paths.push_back(record.first);
  return paths;
}

void qel_CEditorRecoveryStore::Clear() {
  if (m_SessionFd >= 0) RemoveSessions({m_Session.substr(m_Session.rfind('/') + 1)});
  Close();
}

void qel_CEditorRecoveryStore::Close() {
  ReleaseEnded();
  if (m_LockFd >= 0) ::close(m_LockFd);
  if (m_SessionFd >= 0) ::close(m_SessionFd);
  m_LockFd = -1;
  m_SessionFd = -1;
  m_Session.clear();
  m_Records.clear();
}
