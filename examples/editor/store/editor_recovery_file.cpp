#include "store/editor_recovery_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kMagic[] = "qelcore recovery 1\n";

std::string Reason(int error) { return std::strerror(error); }

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t wrote = ::write(fd, data, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    data += wrote;
    size -= static_cast<size_t>(wrote);
  }
  return true;
}

// Reads a line "<word> <rest>" at `at`, moving past it.
bool Line(const std::string& bytes, size_t& at, const char* word, std::string& rest) {
  const size_t end = bytes.find('\n', at);
  const std::string head = std::string(word) + " ";
  if (end == std::string::npos || bytes.compare(at, head.size(), head) != 0) return false;
  rest = bytes.substr(at + head.size(), end - at - head.size());
  at = end + 1;
  return true;
}

bool Length(const std::string& digits, size_t& value) {
  if (digits.empty() || digits.size() > 19 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = static_cast<size_t>(std::strtoull(digits.c_str(), nullptr, 10));
  return true;
}

}  // namespace

// The folder `name` in `dirFd`, created with mode 0700 when `create`; it
// must be a real folder of this user, and is made private if it is not.
int qel_EditorRecoveryOpenPrivate(int dirFd, const char* name, bool create, std::string& error) {
  if (create && ::mkdirat(dirFd, name, 0700) != 0 && errno != EEXIST) {
    error = std::string("cannot create the state folder ") + name + ": " + Reason(errno);
    return -1;
  }
  const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot open the state folder ") + name + ": " + Reason(errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
    error = std::string("the state folder ") + name + " belongs to another user";
    ::close(fd);
    errno = EPERM;
    return -1;
  }
  if ((st.st_mode & 0077) != 0 && ::fchmod(fd, 0700) != 0) {
    error = std::string("cannot make the state folder ") + name + " private: " +
            Reason(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

// The whole file `name` in `dirFd` (no link followed), and its status.
bool qel_EditorRecoveryReadAll(int dirFd, const std::string& name, std::string& bytes, struct stat& st) {
  const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  bytes.clear();
  char buffer[65536];
  while (ok) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return ok;
}

// Writes `bytes` as the file `name` in `dirFd` atomically, mode 0600.
bool qel_EditorRecoveryWriteAtomic(int dirFd, const std::string& name, const std::string& bytes,
                                   std::string& error, const char* what) {
  // Hidden, never taken for a record (records end in ".rec"), and this
  // writer's own: two processes or threads writing one name never write
  // into each other's temporary file.
  static std::atomic<unsigned> counter{0};
  const std::string temp = "." + name + "." + std::to_string(::getpid()) + "-" +
                           std::to_string(++counter) + ".tmp";
  ::unlinkat(dirFd, temp.c_str(), 0);
  const int fd = ::openat(dirFd, temp.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::string("cannot create ") + what + ": " + Reason(errno);
    return false;
  }
  bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, bytes.data(), bytes.size()) &&
            ::fsync(fd) == 0;
  if (!ok) error = std::string("cannot write ") + what + ": " + Reason(errno);
  if (::close(fd) != 0 && ok) {
    error = std::string("cannot write ") + what + ": " + Reason(errno);
    ok = false;
  }
  if (ok && ::renameat(dirFd, temp.c_str(), dirFd, name.c_str()) != 0) {
    error = std::string("cannot put ") + what + " in place: " + Reason(errno);
    ok = false;
  }
  if (!ok) {
    ::unlinkat(dirFd, temp.c_str(), 0);
    return false;
  }
  ::fsync(dirFd);
  return true;
}

std::string qel_EditorRecoveryEncode(const std::string& path, const std::string& text,
                   const qel_SEditorFileState& s) {
  char stamp[200];
  std::snprintf(stamp, sizeof stamp, "state %d %llu %llu %lld %lld %lld %llu %d\n",
                s.known ? 1 : 0, s.dev, s.ino, s.size, s.mtimeNs, s.ctimeNs, s.hash,
                s.recent ? 1 : 0);
  std::string out = kMagic;
  out += "path " + std::to_string(path.size()) + "\n" + path + "\n";
  out += stamp;
  out += "text " + std::to_string(text.size()) + "\n";
  out.reserve(out.size() + text.size());
  out += text;
  return out;
}

bool qel_EditorRecoveryDecode(const std::string& bytes, qel_SEditorRecovered& out) {
  const size_t magic = sizeof kMagic - 1;
  if (bytes.compare(0, magic, kMagic) != 0) return false;
  size_t at = magic;
  std::string rest;
  size_t size = 0;
  if (!Line(bytes, at, "path", rest) || !Length(rest, size) || size > bytes.size() - at ||
      bytes.size() - at - size < 1 || bytes[at + size] != '\n')
    return false;
  out.path = bytes.substr(at, size);
  at += size + 1;
  int known = 0;
  int recent = 0;
  qel_SEditorFileState& s = out.state;
  if (!Line(bytes, at, "state", rest) ||
      std::sscanf(rest.c_str(), "%d %llu %llu %lld %lld %lld %llu %d", &known, &s.dev, &s.ino,
                  &s.size, &s.mtimeNs, &s.ctimeNs, &s.hash, &recent) != 8)
    return false;
  s.known = known != 0;
  s.recent = recent != 0;
  if (!Line(bytes, at, "text", rest) || !Length(rest, size) || size != bytes.size() - at)
    return false;
  out.text = bytes.substr(at);
  return true;
}

// Removes the folder `name` in `dirFd` and the files in it.
void qel_EditorRecoveryRemoveFolder(int dirFd, const std::string& name) {
  const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
      ::close(fd);
    } else {
      std::vector<std::string> names;
      while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
          names.push_back(entry->d_name);
      for (const std::string& file : names) ::unlinkat(::dirfd(dir), file.c_str(), 0);
      ::closedir(dir);
    }
  }
  ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
}

// The names in the folder `dirFd` (it stays open).
std::vector<std::string> qel_EditorRecoveryNames(int dirFd) {
  std::vector<std::string> names;
  const int copy = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
  if (dir == nullptr) {
    if (copy >= 0) ::close(copy);
    return names;
  }
  while (const dirent* entry = ::readdir(dir))
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

