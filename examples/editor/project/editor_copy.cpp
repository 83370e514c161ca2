#include "project/editor_copy.h"

#include "project/editor_fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// Copy names tried before giving up.
const int kMaxCopies = 10000;

std::string Reason(int error) { return std::strerror(error); }

using Fd = qel_CEditorFd;

// Removes the entry `name` of `dirFd` and everything below it: only ever
// called on a copy this file made.
void RemoveTree(int dirFd, const std::string& name) {
  if (::unlinkat(dirFd, name.c_str(), 0) == 0) return;
  const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (dir == nullptr) {
    if (fd >= 0) ::close(fd);
    return;
  }
  std::vector<std::string> names;
  for (struct dirent* at = ::readdir(dir); at != nullptr; at = ::readdir(dir)) {
    const std::string entry = at->d_name;
    if (entry != "." && entry != "..") names.push_back(entry);
  }
  for (const std::string& entry : names) RemoveTree(::dirfd(dir), entry);
  ::closedir(dir);
  ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
}

// The progress of one copy; `stopped` once the callback said so.
struct Progress {
  const qel_FEditorCopyProgress& tell;
  uint64_t entries = 0;
  uint64_t bytes = 0;
  bool stopped = false;
  bool Tell() {
    if (!stopped && tell && !tell(entries, bytes)) stopped = true;
    return !stopped;
  }
};

// The kernel's copy first (no pass through user space, and a shared extent
// where the file system can make one); read and write where it cannot.
bool CopyBytes(int from, int to, Progress& progress) {
  const size_t kStep = size_t(1) << 24;  // 16 MiB between two progress calls
  for (bool kernel = true; kernel;) {
    const ssize_t put = ::copy_file_range(from, nullptr, to, nullptr, kStep, 0);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
                    errno == EPERM || errno == EBADF)) {
      // Nothing was copied by a call that failed: the file offsets are
      // where they were, and the plain copy goes on from there.
      kernel = false;
      break;
    }
    if (put < 0) return false;
    if (put == 0) return true;
    progress.bytes += static_cast<uint64_t>(put);
    if (!progress.Tell()) {
      errno = ECANCELED;
      return false;
    }
  }
  std::vector<char> buf(1 << 16);
  for (;;) {
    const ssize_t got = ::read(from, buf.data(), buf.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    ssize_t done = 0;
    while (done < got) {
      const ssize_t put = ::write(to, buf.data() + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += put;
    }
    progress.bytes += static_cast<uint64_t>(got);
    if ((progress.bytes & ((uint64_t(1) << 24) - 1)) < static_cast<uint64_t>(got) &&
        !progress.Tell()) {
      errno = ECANCELED;
      return false;
    }
  }
}

// Makes `toName` in `toDir` as a copy of `fromName` in `fromDir`; EEXIST
// when the name is taken (nothing made). `where` names the entry in
// reasons.
bool Copy(int fromDir, const std::string& fromName, int toDir, const std::string& toName,
          const std::string& where, std::string& reason, bool& made, Progress& progress) {
  made = false;
  if (!progress.Tell()) {
    reason = "stopped";
    errno = ECANCELED;
    return false;
  }
  struct stat st;
  if (::fstatat(fromDir, fromName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    reason = where + ": " + Reason(errno);
    return false;
  }
  const mode_t mode = st.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
  if (S_ISLNK(st.st_mode)) {
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t len = ::readlinkat(fromDir, fromName.c_str(), target.data(), target.size());
    if (len < 0 || static_cast<size_t>(len) >= target.size()) {
      reason = where + ": " + Reason(len < 0 ? errno : ENAMETOOLONG);
      return false;
    }
    target[static_cast<size_t>(len)] = '\0';
    if (::symlinkat(target.data(), toDir, toName.c_str()) == 0) {
      ++progress.entries;
      return made = true;
    }
    reason = where + ": " + Reason(errno);
    return false;
  }
  if (S_ISREG(st.st_mode)) {
    Fd from(::openat(fromDir, fromName.c_str(),
                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (from.get() < 0) {
      reason = where + ": " + Reason(errno);
      return false;
    }
    Fd to(::openat(toDir, toName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   mode | S_IWUSR));
    if (to.get() < 0) {
      reason = where + ": " + Reason(errno);
      return false;
    }
    made = true;
    if (!CopyBytes(from.get(), to.get(), progress) || ::fchmod(to.get(), mode) != 0) {
      reason = progress.stopped ? std::string("stopped") : where + ": " + Reason(errno);
      return false;  // the caller removes what was made
    }
    ++progress.entries;
    return true;
  }
  if (!S_ISDIR(st.st_mode)) {
    reason = where + ": not a regular file";
    errno = EINVAL;
    return false;
  }
  Fd from(::openat(fromDir, fromName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (from.get() < 0) {
    reason = where + ": " + Reason(errno);
    return false;
  }
  if (::mkdirat(toDir, toName.c_str(), 0700) != 0) {
    reason = where + ": " + Reason(errno);
    return false;
  }
  made = true;
  ++progress.entries;
  Fd to(::openat(toDir, toName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  const int listFd = ::dup(from.get());
  DIR* dir = to.get() >= 0 && listFd >= 0 ? ::fdopendir(listFd) : nullptr;
  if (dir == nullptr) {
    reason = where + ": " + Reason(errno);
    if (listFd >= 0) ::close(listFd);
    return false;
  }
  std::vector<std::string> names;
  for (struct dirent* at = ::readdir(dir); at != nullptr; at = ::readdir(dir)) {
    const std::string entry = at->d_name;
    if (entry != "." && entry != "..") names.push_back(entry);
  }
  ::closedir(dir);
  bool inner = false;
  for (const std::string& entry : names)
    if (!Copy(from.get(), entry, to.get(), entry, where + "/" + entry, reason, inner, progress))
      return false;
  if (::fchmod(to.get(), mode) != 0) {
    reason = where + ": " + Reason(errno);
    return false;
  }
  return true;
}

}  // namespace

std::string qel_EditorCopyName(const std::string& name, bool folder, int n) {
  std::string stem = name;
  std::string ext;
  const size_t dot = name.rfind('.');
  if (!folder && dot != std::string::npos && dot > 0) {
    stem = name.substr(0, dot);
    ext = name.substr(dot);
  }
  const std::string mark = n > 1 ? " copy " + std::to_string(n) : std::string(" copy");
  if (ext.size() + mark.size() >= NAME_MAX) ext.clear();
  if (stem.size() + mark.size() + ext.size() > NAME_MAX) {
    size_t keep = NAME_MAX - mark.size() - ext.size();
    while (keep > 0 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80) --keep;
    stem.resize(keep);
  }
  return stem + mark + ext;
}

bool qel_EditorCopyEntry(int dirFd, const std::string& name, std::string& copy,
                         std::string& reason, const qel_FEditorCopyProgress& tell) {
  struct stat st;
  if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    reason = Reason(errno);
    return false;
  }
  const bool folder = S_ISDIR(st.st_mode);
  for (int n = 1; n <= kMaxCopies; ++n) {
    const std::string candidate = qel_EditorCopyName(name, folder, n);
    struct stat taken;
    if (::fstatat(dirFd, candidate.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) continue;
    std::string why;
    bool made = false;
    Progress progress{tell};
    if (Copy(dirFd, name, dirFd, candidate, name, why, made, progress)) {
      progress.Tell();  // the whole count; the copy is made, a stop comes too late
      copy = candidate;
      return true;
    }
    // Made meanwhile by another program: the next name. Anything else
    // ends the copy, and what it made goes.
    if (!made && errno == EEXIST && !progress.stopped) continue;
    if (made) RemoveTree(dirFd, candidate);
    reason = why;
    return false;
  }
  reason = "every copy name is taken";
  return false;
}
