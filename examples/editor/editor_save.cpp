/*
 * Replaces a file's contents through a synced scratch file in the same folder, or overwrites it
 * behind a synced backup when it has several hard links. The low-level helpers report failure
 * through errno, so callers copy it or turn it into text before another system call can change it.
 * Entries are resolved against the caller's folder handle, which stays open. Scratch names carry
 * the process id, which qel_EditorScratchOf reads back to tell a running save from a leftover.
 */
#include "editor_save.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char kTempPrefix[] = ".qeltmp";
const char kBackupPrefix[] = ".qelbak";
// Temporary files of an earlier editor: "<name>.qeltmp-<pid>[-<n>]".
const char kOldTempMark[] = ".qeltmp-";

std::string Reason(int error) { return std::strerror(error); }

// Writes at explicit offsets, so the handle's own position does not matter: SaveInPlace can write
// from 0 after ReadAll has moved to the end. A short write continues where it stopped: if 6 of 10
// bytes go out at offset 0, the next call asks for 4 at offset 6.
bool WriteAll(int fd, const unsigned char* data, size_t size, off_t at) {
  while (size > 0) {
    const ssize_t done = ::pwrite(fd, data, size, at);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      // A write of zero bytes sets no errno, and the caller builds its message from it.
      if (done == 0) errno = EIO;
      return false;
    }
    data += done;
    size -= static_cast<size_t>(done);
    at += done;
  }
  return true;
}

bool ReadAll(int fd, std::vector<unsigned char>& bytes) {
  bytes.clear();
  unsigned char block[65536];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.insert(bytes.end(), block, block + got);
  }
}

// Creates a new scratch file `prefix<pid>.<n>` in `dirFd`; -1 on failure.
int CreateScratch(int dirFd, const char* prefix, mode_t mode, std::string& name) {
  const std::string stem = prefix + std::to_string(static_cast<long>(::getpid())) + ".";
  for (int n = 0; n < 1000; ++n) {
    name = stem + std::to_string(n);
    const int fd = ::openat(dirFd, name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Only a taken name is worth another number; other errors are returned at once with errno
    // intact.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Flushes the folder's entries (the rename) to disk; best effort.
void SyncFolder(int dirFd) {
  const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool SaveInPlace(int dirFd, const std::string& leaf, const unsigned char* data,
                 size_t size, std::string& reason) {
  // Opened without O_TRUNC: the old bytes must be in memory and in the backup before the first one
  // is overwritten.
  const int fd = ::openat(dirFd, leaf.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  std::vector<unsigned char> old;
  std::string backup;
  int bak = -1;
  bool ok = ReadAll(fd, old);
  if (ok) bak = CreateScratch(dirFd, kBackupPrefix, 0600, backup);
  ok = ok && bak >= 0 && WriteAll(bak, old.data(), old.size(), 0) && ::fsync(bak) == 0;
  if (!ok) {
    reason = Reason(errno);
    if (bak >= 0) {
      ::close(bak);
      ::unlinkat(dirFd, backup.c_str(), 0);
    }
    ::close(fd);
    return false;
  }
  // The cut comes after the write: with 100 old bytes and 60 new ones, bytes 60 to 99 would
  // otherwise remain.
  ok = WriteAll(fd, data, size, 0) && ::ftruncate(fd, static_cast<off_t>(size)) == 0 &&
       ::fsync(fd) == 0;
  if (!ok) {
    reason = Reason(errno);
    const bool back = WriteAll(fd, old.data(), old.size(), 0) &&
                      ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 &&
                      ::fsync(fd) == 0;
    // The backup outlives this call only when putting the old bytes back failed, so the message
    // must name it.
    if (!back) reason += "; the old contents are kept in " + backup;
    ::close(bak);
    if (back) ::unlinkat(dirFd, backup.c_str(), 0);
    ::close(fd);
    return false;
  }
  ::close(bak);
  ::unlinkat(dirFd, backup.c_str(), 0);
  ::close(fd);
  return true;
}

}  // namespace

bool qel_EditorSaveFile(int dirFd, const std::string& leaf, bool exists,
                        const struct stat& old, const unsigned char* data,
                        size_t size, std::string& reason) {
  // A file the user may not write is not replaced either.
  if (exists && ::faccessat(dirFd, leaf.c_str(), W_OK, AT_EACCESS) != 0) {
    reason = Reason(errno);
    return false;
  }
  // A rename would move only this name to the new file and leave the other links on the old
  // contents.
  if (exists && old.st_nlink > 1) return SaveInPlace(dirFd, leaf, data, size, reason);
  std::string temp;
  // An existing file's replacement stays private until fchmod below sets the real mode; a new file
  // gets the usual 0666 less the umask.
  const int fd = CreateScratch(dirFd, kTempPrefix, exists ? 0600 : 0666, temp);
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  bool ok = WriteAll(fd, data, size, 0);
  if (ok && exists) {
    // Owner first: a change of owner clears the set-id bits that the mode
    // then puts back. Owner and group only where the process may set them.
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
      (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  }
  // Synced before the rename, or a crash could leave the name on a file whose data never reached
  // the disk.
  ok = ok && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok) {
    // A new file is linked in, so that an entry made since is not replaced.
    ok = exists ? ::renameat(dirFd, temp.c_str(), dirFd, leaf.c_str()) == 0
                : ::linkat(dirFd, temp.c_str(), dirFd, leaf.c_str(), 0) == 0;
    if (!ok) error = errno;
  }
  // After linkat the scratch name is a second link to the new file; after a successful rename it
  // no longer exists.
  if (!ok || !exists) ::unlinkat(dirFd, temp.c_str(), 0);
  if (!ok) {
    reason = Reason(error);
    return false;
  }
  SyncFolder(dirFd);
  return true;
}

qel_EEditorScratch qel_EditorScratchOf(const std::string& name) {
  const auto pidAt = [&name](size_t at, char sep, bool needSep) -> long {
    size_t end = at;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
    // Nine digits at most keep the number within a 32-bit long and pid_t.
    if (end == at || end - at > 9) return -1;
    if (end < name.size()) {
      if (name[end] != sep) return -1;
      for (size_t i = end + 1; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return -1;
      if (end + 1 == name.size()) return -1;
    } else if (needSep) {
      return -1;
    }
    return std::strtol(name.substr(at, end - at).c_str(), nullptr, 10);
  };
  long pid = -1;
  bool backup = false;
  // One length serves both prefixes, so they must stay equally long (7 characters now).
  const size_t prefix = sizeof kTempPrefix - 1;
  if (name.compare(0, prefix, kTempPrefix) == 0) {
    pid = pidAt(prefix, '.', true);
  } else if (name.compare(0, prefix, kBackupPrefix) == 0) {
    pid = pidAt(prefix, '.', true);
    backup = true;
  } else {
    const size_t mark = name.rfind(kOldTempMark);
    if (mark != std::string::npos && mark > 0)
      pid = pidAt(mark + sizeof kOldTempMark - 1, '-', false);
  }
  // Zero must not reach kill, which would take it as the caller's own process group.
  if (pid <= 0) return qel_EEditorScratch::kNone;
  // Signal 0 delivers nothing and only tests for the process; EPERM means it exists but may not be
  // signalled.
  const bool alive = ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
  if (alive) return qel_EEditorScratch::kLive;
  return backup ? qel_EEditorScratch::kDeadBackup : qel_EEditorScratch::kDeadTemp;
}
