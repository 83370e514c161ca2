#include "store/editor_save.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "project/editor_scratch.h"

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

namespace {

// Timestamps of a change may lag the clock by a tick of the kernel, or by
// the coarser steps of some file systems (one or two seconds).
const long long kTickNs = 2000000000LL;

void (*g_Hook)(qel_EEditorSaveStep, void*) = nullptr;
void* g_HookData = nullptr;

void Step(qel_EEditorSaveStep step) {
  if (g_Hook != nullptr) g_Hook(step, g_HookData);
}

std::string Reason(int error) { return std::strerror(error); }

const char kConflict[] =
    "it changed on disk while it was being saved; the disk keeps the other program's "
    "version and your text is kept unsaved";

long long Nanos(const struct timespec& at) {
  return static_cast<long long>(at.tv_sec) * 1000000000LL + at.tv_nsec;
}

long long NowNs() {
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return Nanos(now);
}

unsigned long long HashOf(const unsigned char* data, size_t size) {
  return std::hash<std::string_view>()(
      std::string_view(reinterpret_cast<const char*>(data), size));
}

bool WriteAll(int fd, const unsigned char* data, size_t size, off_t at) {
  while (size > 0) {
    const ssize_t done = ::pwrite(fd, data, size, at);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      if (done == 0) errno = EIO;
      return false;
    }
    data += done;
    size -= static_cast<size_t>(done);
    at += done;
  }
  return true;
}

// The whole contents of `fd` from its start, at most `limit` bytes.
bool ReadAll(int fd, std::vector<unsigned char>& bytes, size_t limit) {
  // Read straight into the result, sized for the expected contents (plus
  // one byte, to see a file that grew).
  struct stat st;
  const size_t expected = ::fstat(fd, &st) == 0 && st.st_size >= 0
                              ? std::min(static_cast<size_t>(st.st_size), limit)
                              : 0;
  bytes.resize(std::min(expected, size_t(1) << 30) + 1);
  size_t got = 0;
  while (got <= limit) {
    if (got == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t done = ::pread(fd, bytes.data() + got, bytes.size() - got,
                                 static_cast<off_t>(got));
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return false;
    if (done == 0) break;
    got += static_cast<size_t>(done);
  }
  bytes.resize(got);
  return true;
}

void SyncFolder(int dirFd) {
  const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int OpenEntry(int dirFd, const std::string& name, int flags) {
  return ::openat(dirFd, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Gives `to` the ACL and user extended attributes of `from`; false when
// one of them cannot be given (the file system or the process may not).
bool CopyAttributes(int from, int to) {
  ssize_t len = ::flistxattr(from, nullptr, 0);
  if (len < 0) return errno == ENOTSUP || errno == ENODATA;
  std::vector<char> names(static_cast<size_t>(len) + 1);
  len = ::flistxattr(from, names.data(), names.size());
  if (len < 0) return false;
  for (ssize_t at = 0; at < len;) {
    const std::string name(names.data() + at);
    at += static_cast<ssize_t>(name.size()) + 1;
    const bool wanted = name.compare(0, 5, "user.") == 0 ||
                        name == "system.posix_acl_access" ||
                        name == "system.posix_acl_default";
    if (!wanted) continue;
    const ssize_t size = ::fgetxattr(from, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    std::vector<char> value(static_cast<size_t>(size) + 1);
    const ssize_t got = ::fgetxattr(from, name.c_str(), value.data(), value.size());
    if (got < 0 || ::fsetxattr(to, name.c_str(), value.data(), static_cast<size_t>(got), 0) != 0)
      return false;
  }
  return true;
}

// Gives the new file `fd` the owner, group, mode and attributes of the old
// file `oldFd` (status `old`). False when the attributes cannot be given:
// the caller saves in place instead.
bool CopyMetadata(int oldFd, const struct stat& old, int fd) {
  // Owner first: a change of owner clears the set-id bits that the mode
  // then puts back. A file of another owner or group than the process may
  // give is not replaced by one of the user's own: written in place.
  if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0)
    return false;
  if (::fchmod(fd, old.st_mode & 07777) != 0) return false;
  // After the mode: an ACL sets the group bits from its mask.
  return CopyAttributes(oldFd, fd);
}

bool Fail(qel_SEditorSave& save, int error) {
  save.reason = Reason(error);
  return false;
}

bool Conflict(qel_SEditorSave& save) {
  save.conflict = true;
  save.reason = kConflict;
  return false;
}

// The state to compare with: the one given, or the file as it is now.
bool Expected(qel_SEditorSave& save, int fd, qel_SEditorFileState& expect) {
  if (save.expect != nullptr) {
    expect = *save.expect;
    return true;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  // The contents too: the second check compares them.
  std::vector<unsigned char> bytes;
  if (!ReadAll(fd, bytes, static_cast<size_t>(st.st_size))) return false;
  expect = qel_SEditorFileState::Of(st, bytes.data(), bytes.size());
  return true;
}

// The file now at the name is still `expect`.
bool StillAtName(int dirFd, const std::string& name, const qel_SEditorFileState& expect,
                 bool withCtime, bool contents) {
  const int fd = OpenEntry(dirFd, name, O_RDONLY);
  if (fd < 0) return false;
  const bool same = expect.Holds(fd, withCtime, contents);
  ::close(fd);
  return same;
}

// The state of the file written through `fd`: `before` is its status just
// after the write, so that a change made through the name since, even one
// that keeps the size and falls in the same tick, is not taken as ours.
qel_SEditorFileState WrittenState(int fd, const struct stat& before,
                                  const unsigned char* data, size_t size) {
  struct stat now;
  struct stat st = before;
  // The swap changed the change time; the rest is as written.
  if (::fstat(fd, &now) == 0 && now.st_size == before.st_size &&
      Nanos(now.st_mtim) == Nanos(before.st_mtim))
    st.st_ctim = now.st_ctim;
  qel_SEditorFileState state = qel_SEditorFileState::Of(st, data, size);
  state.recent = true;
  return state;
}

bool SaveInPlace(qel_SEditorSave& save, const qel_SEditorFileState& expect) {
  const int fd = OpenEntry(save.dirFd, save.leaf, O_RDWR);
  if (fd < 0) return Fail(save, errno);
  std::vector<unsigned char> old;
  std::string backup;
  int bak = -1;
  bool ok = ReadAll(fd, old, static_cast<size_t>(-1) / 2);
  if (ok) bak = qel_EditorScratchCreate(save.dirFd, true, 0600, backup);
  ok = ok && bak >= 0 && WriteAll(bak, old.data(), old.size(), 0) && ::fsync(bak) == 0;
  if (!ok) {
    const int error = errno;
    if (bak >= 0) {
      ::close(bak);
      qel_EditorScratchDrop(save.dirFd, backup, true);
    }
    ::close(fd);
    return Fail(save, error);
  }
  Step(qel_EEditorSaveStep::kWritten);
  // Only the file expected is written, and only if the name still leads
  // to it.
  struct stat atName;
  struct stat mine;
  const bool same = expect.Holds(fd, true) &&
                    ::fstatat(save.dirFd, save.leaf.c_str(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
                    ::fstat(fd, &mine) == 0 && atName.st_ino == mine.st_ino &&
                    atName.st_dev == mine.st_dev;
  if (!same) {
    ::close(bak);
    qel_EditorScratchDrop(save.dirFd, backup, true);
    ::close(fd);
    return Conflict(save);
  }
  Step(qel_EEditorSaveStep::kChecked);
  ok = WriteAll(fd, save.data, save.size, 0) &&
       ::ftruncate(fd, static_cast<off_t>(save.size)) == 0 && ::fsync(fd) == 0;
  if (!ok) {
    save.reason = Reason(errno);
    const bool back = WriteAll(fd, old.data(), old.size(), 0) &&
                      ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 &&
                      ::fsync(fd) == 0;
    ::close(bak);
    if (back) {
      qel_EditorScratchDrop(save.dirFd, backup, true);
    } else {
      qel_EditorScratchKeep(backup);
      save.reason += "; the old contents are kept in " + backup;
    }
    ::close(fd);
    return false;
  }
  struct stat written;
  const bool known = ::fstat(fd, &written) == 0;
  Step(qel_EEditorSaveStep::kSwapped);
  // Another writer of the same file during the write: its bytes, or a mix,
  // are on disk now. The backup keeps the old contents for the user.
  std::vector<unsigned char> now;
  const bool kept = known &&
                    ReadAll(fd, now, save.size) && now.size() == save.size &&
                    (save.size == 0 || std::memcmp(now.data(), save.data, save.size) == 0) &&
                    ::fstatat(save.dirFd, save.leaf.c_str(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
                    atName.st_ino == written.st_ino && atName.st_dev == written.st_dev;
  ::close(bak);
  if (!kept) {
    qel_EditorScratchKeep(backup);
    ::close(fd);
    Conflict(save);
    save.reason += "; the contents before the save are kept in " + backup;
    return false;
  }
  qel_EditorScratchDrop(save.dirFd, backup, true);
  save.written = WrittenState(fd, written, save.data, save.size);
  ::close(fd);
  return true;
}

}  // namespace

qel_SEditorFileState qel_SEditorFileState::Of(const struct stat& st, const unsigned char* data,
                                              size_t size) {
  qel_SEditorFileState state;
  state.known = true;
  state.dev = st.st_dev;
  state.ino = st.st_ino;
  state.size = static_cast<long long>(st.st_size);
  state.mtimeNs = Nanos(st.st_mtim);
  state.ctimeNs = Nanos(st.st_ctim);
  state.hash = HashOf(data, size);
  state.recent = std::max(state.mtimeNs, state.ctimeNs) + kTickNs > NowNs();
  return state;
}

bool qel_SEditorFileState::Holds(int fd, bool withCtime, bool contents) const {
  struct stat st;
  if (!known || ::fstat(fd, &st) != 0) return false;
  if (st.st_dev != dev || st.st_ino != ino || st.st_size != size ||
      Nanos(st.st_mtim) != mtimeNs || (withCtime && Nanos(st.st_ctim) != ctimeNs))
    return false;
  if (!recent && !contents) return true;
  std::vector<unsigned char> bytes;
  return ReadAll(fd, bytes, static_cast<size_t>(size)) &&
         static_cast<long long>(bytes.size()) == size &&
         HashOf(bytes.data(), bytes.size()) == hash;
}

bool qel_SEditorFileState::Check(int fd) {
  const long long before = NowNs();
  if (!Holds(fd, true)) return false;
  if (recent && std::max(mtimeNs, ctimeNs) + kTickNs <= before) recent = false;
  return true;
}

void qel_EditorSetSaveHookForTests(void (*hook)(qel_EEditorSaveStep, void*), void* data) {
  g_Hook = hook;
  g_HookData = data;
}

bool qel_EditorSaveFile(qel_SEditorSave& save) {
  save.conflict = false;
  save.reason.clear();
  const bool exists = save.exists;
  // A file the user may not write is not replaced either.
  if (exists && ::faccessat(save.dirFd, save.leaf.c_str(), W_OK, AT_EACCESS) != 0)
    return Fail(save, errno);
  int oldFd = -1;
  qel_SEditorFileState expect;
  if (exists) {
    oldFd = OpenEntry(save.dirFd, save.leaf, O_RDONLY);
    if (oldFd < 0 || !Expected(save, oldFd, expect)) {
      const int error = errno;
      if (oldFd >= 0) ::close(oldFd);
      return Fail(save, error);
    }
  } else if (save.expect != nullptr && save.expect->known) {
    // The file that was read is gone: only the caller may decide to make
    // it anew (it passes no expected state then).
    return Conflict(save);
  }
  // Several names, or a file in a sticky folder that neither the file nor
  // the folder belongs to the user of (it may be written, not replaced).
  struct stat folder;
  const bool sticky = exists && ::fstat(save.dirFd, &folder) == 0 &&
                      (folder.st_mode & S_ISVTX) != 0 && ::geteuid() != 0 &&
                      save.old.st_uid != ::geteuid() && folder.st_uid != ::geteuid();
  if (exists && (save.old.st_nlink > 1 || sticky)) {
    ::close(oldFd);
    return SaveInPlace(save, expect);
  }
  std::string temp;
  const int fd = qel_EditorScratchCreate(save.dirFd, false, exists ? 0600 : 0666, temp);
  if (fd < 0) {
    const int error = errno;
    if (oldFd >= 0) ::close(oldFd);
    return Fail(save, error);
  }
  bool ok = WriteAll(fd, save.data, save.size, 0);
  if (ok && exists && !CopyMetadata(oldFd, save.old, fd)) {
    // What the new file cannot be given is kept by writing the old one.
    ::close(fd);
    ::close(oldFd);
    qel_EditorScratchDrop(save.dirFd, temp, true);
    return SaveInPlace(save, expect);
  }
  if (oldFd >= 0) ::close(oldFd);
  struct stat written;
  ok = ok && ::fsync(fd) == 0 && ::fstat(fd, &written) == 0;
  if (!ok) {
    const int error = errno;
    ::close(fd);
    qel_EditorScratchDrop(save.dirFd, temp, true);
    return Fail(save, error);
  }
  Step(qel_EEditorSaveStep::kWritten);
  const auto drop = [&](bool conflict, int error) {
    ::close(fd);
    qel_EditorScratchDrop(save.dirFd, temp, true);
    return conflict ? Conflict(save) : Fail(save, error);
  };
  if (!exists) {
    Step(qel_EEditorSaveStep::kChecked);
    // Moved in only where no entry of the name was made meanwhile.
    if (::renameat2(save.dirFd, temp.c_str(), save.dirFd, save.leaf.c_str(),
                    RENAME_NOREPLACE) != 0) {
      if (errno != EINVAL && errno != ENOSYS) return drop(errno == EEXIST, errno);
      if (::linkat(save.dirFd, temp.c_str(), save.dirFd, save.leaf.c_str(), 0) != 0)
        return drop(errno == EEXIST, errno);
      ::unlinkat(save.dirFd, temp.c_str(), 0);
    }
    qel_EditorScratchDrop(save.dirFd, temp, false);
    Step(qel_EEditorSaveStep::kSwapped);
    save.written = WrittenState(fd, written, save.data, save.size);
    ::close(fd);
    SyncFolder(save.dirFd);
    return true;
  }
  if (!StillAtName(save.dirFd, save.leaf, expect, true, false)) return drop(true, 0);
  Step(qel_EEditorSaveStep::kChecked);
  if (::renameat2(save.dirFd, temp.c_str(), save.dirFd, save.leaf.c_str(),
                  RENAME_EXCHANGE) != 0) {
    if (errno != EINVAL && errno != ENOSYS) return drop(false, errno);
    // No exchange on this file system: a plain replacement, checked first.
    if (::renameat(save.dirFd, temp.c_str(), save.dirFd, save.leaf.c_str()) != 0)
      return drop(false, errno);
    qel_EditorScratchDrop(save.dirFd, temp, false);
    Step(qel_EEditorSaveStep::kSwapped);
  } else {
    Step(qel_EEditorSaveStep::kSwapped);
    // The old file now has the temporary name: changed since the check, it
    // goes back (and the new one is dropped).
    if (!StillAtName(save.dirFd, temp, expect, false, true)) {
      if (::renameat2(save.dirFd, temp.c_str(), save.dirFd, save.leaf.c_str(),
                      RENAME_EXCHANGE) != 0) {
        // Both are kept: the other program's version under the temporary
        // name, shown as the user's file.
        const int error = errno;
        qel_EditorScratchKeep(temp);
        ::close(fd);
        save.conflict = true;
        save.reason = std::string(kConflict) + "; its version is kept in " + temp +
                      " (" + Reason(error) + ")";
        return false;
      }
      return drop(true, 0);
    }
    qel_EditorScratchDrop(save.dirFd, temp, true);
  }
  save.written = WrittenState(fd, written, save.data, save.size);
  ::close(fd);
  SyncFolder(save.dirFd);
  return true;
}
