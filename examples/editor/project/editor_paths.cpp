#include "project/editor_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#if defined(__linux__) && defined(SYS_openat2)
#include <linux/openat2.h>
#define QEL_EDITOR_HAVE_OPENAT2 1
#endif

namespace {

// Whether openat2 may be tried: cleared when the kernel answers ENOSYS (or
// a filter refuses the call), and by tests.
std::atomic<bool> g_TryOpenat2{true};

// Links followed in one resolution at most, as the kernel does.
const int kMaxLinks = 40;

void CloseKeepErrno(int fd) {
  const int saved = errno;
  if (fd >= 0) ::close(fd);
  errno = saved;
}

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The openat walk: one component at a time, never following a link by the
// kernel (O_NOFOLLOW); a link's target is spliced into the rest of the
// path, absolute targets and ".." above `root` are refused with EXDEV.
int WalkOpen(int root, const std::string& path, int flags) {
  std::deque<std::string> rest;
  for (std::string& part : Split(path)) rest.push_back(std::move(part));
  std::vector<int> above;  // handles of the folders passed, `root` excluded
  int at = root;
  int links = 0;
  const auto fail = [&](int error) {
    if (at != root) ::close(at);
    for (int fd : above)
      if (fd != root) ::close(fd);
    errno = error;
    return -1;
  };
  while (!rest.empty()) {
    const std::string name = rest.front();
    rest.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      if (at == root) return fail(EXDEV);
      ::close(at);
      at = above.back();
      above.pop_back();
      continue;
    }
    struct stat st;
    if (::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return fail(errno);
    if (S_ISLNK(st.st_mode)) {
      if (++links > kMaxLinks) return fail(ELOOP);
      std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
      const ssize_t len = ::readlinkat(at, name.c_str(), target.data(), target.size());
      if (len < 0) return fail(errno);
      if (static_cast<size_t>(len) >= target.size()) return fail(ENAMETOOLONG);
      const std::string spliced(target.data(), static_cast<size_t>(len));
      if (spliced.empty() || spliced[0] == '/') return fail(EXDEV);
      const std::vector<std::string> parts = Split(spliced);
      rest.insert(rest.begin(), parts.begin(), parts.end());
      continue;
    }
    if (rest.empty()) {
      // The last component: opened without following, so a link planted
      // since the fstatat is seen (ELOOP, or a link's own handle for
      // O_PATH) and the walk starts again.
      const int fd = ::openat(at, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) return fail(errno == ELOOP ? EAGAIN : errno);
      struct stat got;
      if ((flags & O_PATH) != 0 && (::fstat(fd, &got) != 0 || S_ISLNK(got.st_mode))) {
        ::close(fd);
        return fail(EAGAIN);
      }
      fail(0);
      return fd;
    }
    if (!S_ISDIR(st.st_mode)) return fail(ENOTDIR);
    // A folder turned into a link since the fstatat fails here: walk again.
    const int fd = ::openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return fail(errno == ELOOP || errno == ENOTDIR ? EAGAIN : errno);
    above.push_back(at);
    at = fd;
  }
  // The path ended at a folder already open (".", "", "a/.."): a new handle
  // of it with the caller's flags.
  const int fd = ::openat(at, ".", flags | O_CLOEXEC);
  const int error = fd < 0 ? errno : 0;
  fail(error);
  errno = error;
  return fd;
}

int BeneathOpen(int root, const std::string& path, int flags) {
  const std::string spelled = path.empty() ? "." : path;
#ifdef QEL_EDITOR_HAVE_OPENAT2
  if (g_TryOpenat2.load(std::memory_order_relaxed)) {
    struct open_how how = {};
    how.flags = static_cast<unsigned long long>(flags | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (int attempt = 0; attempt < 8; ++attempt) {
      const long fd = ::syscall(SYS_openat2, root, spelled.c_str(), &how, sizeof how);
      if (fd >= 0) return static_cast<int>(fd);
      // EAGAIN: a rename elsewhere raced with a "..": try again.
      if (errno == EAGAIN) continue;
      if (errno != ENOSYS && errno != EPERM) return -1;
      g_TryOpenat2.store(false, std::memory_order_relaxed);
      break;
    }
    if (g_TryOpenat2.load(std::memory_order_relaxed)) return -1;
  }
#endif
  // The walk refuses what the kernel would, and answers EAGAIN when a
  // folder turned into a link under it.
  if (spelled.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return -1;
  }
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = WalkOpen(root, spelled, flags);
    if (fd >= 0 || errno != EAGAIN) return fd;
  }
  return -1;
}

}  // namespace

qel_CEditorPaths& qel_CEditorPaths::operator=(qel_CEditorPaths&& other) noexcept {
  if (this != &other) {
    Clear();
    m_Root = std::move(other.m_Root);
    m_RootFd = other.m_RootFd;
    other.m_Root.clear();
    other.m_RootFd = -1;
  }
  return *this;
}

std::string qel_CEditorPaths::ReasonOf(int error) {
  if (error == EXDEV) return "it leads out of the project through a link";
  return std::strerror(error);
}

void qel_CEditorPaths::UseWalkForTests(bool walk) { g_TryOpenat2.store(!walk); }

bool qel_CEditorPaths::SetRoot(const std::string& dir) {
  if (dir.empty()) {
    errno = ENOENT;
    return false;
  }
  // The folder the user named: links in its own spelling are followed.
  const int fd = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  char* real = ::realpath(dir.c_str(), nullptr);
  if (real == nullptr) {
    CloseKeepErrno(fd);
    return false;
  }
  Clear();
  m_Root = real;
  std::free(real);
  m_RootFd = fd;
  return true;
}

void qel_CEditorPaths::Clear() {
  if (m_RootFd >= 0) ::close(m_RootFd);
  m_RootFd = -1;
  m_Root.clear();
}

bool qel_CEditorPaths::Normalise(const std::string& path, std::string& normal) {
  if (!path.empty() && path[0] == '/') return false;
  std::vector<std::string> parts;
  for (const std::string& part : Split(path)) {
    if (part == "..") {
      if (parts.empty()) return false;  // climbs above the project folder
      parts.pop_back();
    } else if (part != ".") {
      parts.push_back(part);
    }
  }
  normal.clear();
  for (const std::string& part : parts) {
    if (!normal.empty()) normal += '/';
    normal += part;
  }
  return true;
}

int qel_CEditorPaths::Open(const std::string& normal, int flags) const {
  if (m_RootFd < 0) {
    errno = EBADF;
    return -1;
  }
  return BeneathOpen(m_RootFd, normal, flags);
}

bool qel_CEditorPaths::Missing(const std::string& normal) const {
  // The deepest folder that opens must hold no entry of the next name: a
  // name that exists there (a dangling link) is refused.
  std::string above = normal;
  std::string next;
  for (;;) {
    const size_t slash = above.rfind('/');
    next = slash == std::string::npos ? above : above.substr(slash + 1);
    above = slash == std::string::npos ? std::string() : above.substr(0, slash);
    const int fd = Open(above, O_PATH | O_DIRECTORY);
    if (fd >= 0) {
      struct stat st;
      const bool none = ::fstatat(fd, next.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 &&
                        errno == ENOENT;
      ::close(fd);
      return none;
    }
    if (errno != ENOENT || above.empty()) return false;
  }
}

bool qel_CEditorPaths::Resolve(const std::string& path, std::string& resolved) const {
  std::string normal;
  if (m_RootFd < 0 || !Normalise(path, normal)) return false;
  const int fd = Open(normal, O_PATH);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != ENOENT || !Missing(normal)) {
    return false;
  }
  resolved = normal.empty() ? m_Root : m_Root + "/" + normal;
  return true;
}

bool qel_CEditorPaths::ProjectPathOf(const std::string& fsPath, std::string& path) const {
  if (m_Root.empty() || fsPath.empty() || fsPath[0] != '/') return false;
  // Lexical: the answer passes Resolve again before it is used.
  std::string normal;
  if (!Normalise(fsPath.substr(1), normal)) return false;
  normal = "/" + normal;
  if (normal == m_Root) {
    path.clear();
    return true;
  }
  if (normal.compare(0, m_Root.size(), m_Root) != 0 || normal[m_Root.size()] != '/')
    return false;
  path = normal.substr(m_Root.size() + 1);
  std::string resolved;
  return Resolve(path, resolved);
}

int qel_CEditorPaths::OpenParent(const std::string& normal, std::string& leaf,
                                 struct stat& st, bool& exists) const {
  if (normal.empty()) {
    errno = EISDIR;
    return -1;
  }
  std::string folder;
  std::string name = normal;
  bool viaLink = false;
  for (int links = 0; links <= kMaxLinks; ++links) {
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
      folder = folder.empty() ? name.substr(0, slash) : folder + "/" + name.substr(0, slash);
      name.erase(0, slash + 1);
    }
    if (name.empty() || name == "." || name == "..") {
      errno = EISDIR;
      return -1;
    }
    const int fd = Open(folder, O_PATH | O_DIRECTORY);
    if (fd < 0) return -1;
    if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // Nothing of that name: a new file, unless a link named it (writing
      // would create the link's target).
      if (errno == ENOENT && !viaLink) {
        leaf = name;
        exists = false;
        return fd;
      }
      CloseKeepErrno(fd);
      return -1;
    }
    if (S_ISREG(st.st_mode)) {
      leaf = name;
      exists = true;
      return fd;
    }
    if (!S_ISLNK(st.st_mode)) {
      ::close(fd);
      errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      return -1;
    }
    // A link: its target, relative to the link's folder, is the new name;
    // the folder part is resolved by the kernel beneath the project.
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t len = ::readlinkat(fd, name.c_str(), target.data(), target.size());
    CloseKeepErrno(fd);
    if (len < 0) return -1;
    if (static_cast<size_t>(len) >= target.size()) {
      errno = ENAMETOOLONG;
      return -1;
    }
    name.assign(target.data(), static_cast<size_t>(len));
    if (name.empty() || name[0] == '/') {
      errno = EXDEV;
      return -1;
    }
    viaLink = true;
  }
  errno = ELOOP;
  return -1;
}
