#include "project/editor_trash.h"

#include "project/editor_fd.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

const char kInfoSuffix[] = ".trashinfo";
const size_t kInfoSuffixLen = sizeof kInfoSuffix - 1;
// Names tried in one trash before giving up (each a taken name).
const int kMaxTries = 10000;

std::string Reason(int error) { return std::strerror(error); }

using Fd = qel_CEditorFd;

bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Makes the folders of the absolute `path` that are missing, mode 0700.
bool MakeFolders(const std::string& path, std::string& reason) {
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      reason = "cannot make the folder " + part + ": " + Reason(errno);
      return false;
    }
  }
  return true;
}

// The device of the deepest folder of `path` that exists.
bool DeviceOf(std::string path, dev_t& dev) {
  struct stat st;
  while (!path.empty()) {
    if (::stat(path.c_str(), &st) == 0) {
      dev = st.st_dev;
      return true;
    }
    if (path == "/") break;
    path = ParentOf(path);
  }
  return false;
}

// The top folder of the file system `dev` holding the folder `abs`: the
// highest folder above it on the same device. Empty when `abs` itself is
// not on `dev` (the entry is a mount point).
std::string TopDirOf(const std::string& abs, dev_t dev) {
  struct stat st;
  if (::stat(abs.c_str(), &st) != 0 || st.st_dev != dev) return std::string();
  std::string top = abs;
  while (top != "/") {
    const std::string up = ParentOf(top);
    if (::stat(up.c_str(), &st) != 0 || st.st_dev != dev) break;
    top = up;
  }
  return top;
}

// `name` numbered `n` ("a.txt" -> "a.2.txt") and cut so that its record's
// name fits NAME_MAX; never cut inside a UTF-8 sequence.
std::string Candidate(const std::string& name, int n) {
  std::string stem = name;
  std::string ext;
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0 && dot + 1 < name.size()) {
    stem = name.substr(0, dot);
    ext = name.substr(dot);
  }
  const std::string number = n > 1 ? "." + std::to_string(n) : std::string();
  const size_t room = NAME_MAX - kInfoSuffixLen;
  if (stem.size() + number.size() + ext.size() > room) {
    if (ext.size() + number.size() + 1 > room) ext.clear();
    size_t keep = room - number.size() - ext.size();
    if (keep > stem.size()) keep = stem.size();
    while (keep > 0 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80) --keep;
    stem.resize(keep);
  }
  return stem + number + ext;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// A folder `name` of `at` that is no link and is the user's, made (0700)
// when missing; -1 with `reason` otherwise.
int OwnFolder(int at, const std::string& name, const std::string& shown, std::string& reason) {
  if (::mkdirat(at, name.c_str(), 0700) != 0 && errno != EEXIST) {
    reason = "cannot make the trash folder " + shown + ": " + Reason(errno);
    return -1;
  }
  const int fd = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    reason = "cannot open the trash folder " + shown + ": " +
             (errno == ELOOP || errno == ENOTDIR ? std::string("it is not a folder")
                                                 : Reason(errno));
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
    ::close(fd);
    reason = "the trash folder " + shown + " is not yours";
    return -1;
  }
  return fd;
}

std::string Now() {
  const std::time_t now = std::time(nullptr);
  struct tm local;
  char text[32];
  if (::localtime_r(&now, &local) == nullptr ||
      std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local) == 0)
    return "1970-01-01T00:00:00";
  return text;
}

}  // namespace

std::string qel_CEditorTrash::HomeTrash() {
  // Relative values are ignored, as the base directory rules say.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (Absolute(data)) return std::string(data) + "/Trash";
  const char* home = std::getenv("HOME");
  if (!Absolute(home)) {
    const struct passwd* user = ::getpwuid(::geteuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (!Absolute(home)) return std::string();
  std::string base = home;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return (base == "/" ? std::string() : base) + "/.local/share/Trash";
}

std::string qel_CEditorTrash::Escape(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
        (byte >= '0' && byte <= '9') || std::strchr("/-_.~", byte) != nullptr) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string qel_CEditorTrash::TopDirTrash(const std::string& topdir, unsigned uid,
                                          std::string& reason) {
  const std::string base = topdir == "/" ? std::string() : topdir;
  Fd top(::open(topdir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (top.get() < 0) {
    reason = "cannot open " + topdir + ": " + Reason(errno);
    return std::string();
  }
  const std::string id = std::to_string(uid);
  // An administrator's shared `.Trash`: a real folder with the sticky bit,
  // holding one folder a user. Any other `.Trash` is not used.
  struct stat st;
  if (::fstatat(top.get(), ".Trash", &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
      (st.st_mode & S_ISVTX) != 0) {
    Fd shared(::openat(top.get(), ".Trash", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    std::string ignored;
    Fd mine(shared.get() >= 0 ? OwnFolder(shared.get(), id, base + "/.Trash/" + id, ignored)
                              : -1);
    if (mine.get() >= 0) return base + "/.Trash/" + id;
  }
  const std::string own = ".Trash-" + id;
  Fd mine(OwnFolder(top.get(), own, base + "/" + own, reason));
  return mine.get() >= 0 ? base + "/" + own : std::string();
}

bool qel_CEditorTrash::Trash(int dirFd, const std::string& name, const std::string& absPath,
                             qel_SEditorTrashed& trashed, std::string& reason) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    reason = "no entry to move to the trash";
    return false;
  }
  struct stat item;
  if (::fstatat(dirFd, name.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0) {
    reason = Reason(errno);
    return false;
  }
  std::string folder = absPath;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::string origin = (folder == "/" ? std::string() : folder) + "/" + name;

  // The home trash when it is on the entry's file system, else the one of
  // the entry's top folder.
  std::string trash = HomeTrash();
  std::string path = origin;
  dev_t home = 0;
  if (trash.empty() || !DeviceOf(trash, home) || home != item.st_dev) {
    const std::string top = TopDirOf(folder, item.st_dev);
    if (top.empty()) {
      reason = "it is the top of a file system of its own";
      return false;
    }
    trash = TopDirTrash(top, ::geteuid(), reason);
    if (trash.empty()) return false;
    path = top == "/" ? origin.substr(1) : origin.substr(top.size() + 1);
  } else if (!MakeFolders(trash, reason)) {
    return false;
  }
  Fd trashFd(::open(trash.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (trashFd.get() < 0) {
    reason = "cannot open the trash folder " + trash + ": " + Reason(errno);
    return false;
  }
  Fd files(OwnFolder(trashFd.get(), "files", trash + "/files", reason));
  Fd info(files.get() >= 0 ? OwnFolder(trashFd.get(), "info", trash + "/info", reason) : -1);
  if (info.get() < 0) return false;
  struct stat st;
  if (::fstat(files.get(), &st) != 0 || st.st_dev != item.st_dev) {
    reason = "the trash folder " + trash + " is on another file system";
    return false;
  }

  const std::string record =
      "[Trash Info]\nPath=" + Escape(path) + "\nDeletionDate=" + Now() + "\n";
  for (int n = 1; n <= kMaxTries; ++n) {
    const std::string candidate = Candidate(name, n);
    const std::string infoName = candidate + kInfoSuffix;
    // The record first: its O_EXCL creation claims the name.
    Fd infoFd(::openat(info.get(), infoName.c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (infoFd.get() < 0) {
      if (errno == EEXIST) continue;
      reason = "cannot write the trash record: " + Reason(errno);
      return false;
    }
    const auto drop = [&] { ::unlinkat(info.get(), infoName.c_str(), 0); };
    if (::fstatat(files.get(), candidate.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      drop();  // taken in files/ by an entry without a record
      continue;
    }
    if (!WriteAll(infoFd.get(), record) || ::fsync(infoFd.get()) != 0) {
      reason = "cannot write the trash record: " + Reason(errno);
      drop();
      return false;
    }
    infoFd.reset(-1);
    if (!qel_EditorRenameNoReplace(dirFd, name.c_str(), files.get(), candidate.c_str())) {
      const int error = errno;
      drop();
      if (error == EEXIST) continue;
      reason = Reason(error);
      return false;
    }
    ::fsync(info.get());
    ::fsync(files.get());
    trashed.trash = trash;
    trashed.name = candidate;
    trashed.origin = origin;
    return true;
  }
  reason = "every name tried in the trash is taken";
  return false;
}

bool qel_CEditorTrash::Restore(const qel_SEditorTrashed& trashed, int dirFd,
                               const std::string& name, std::string& reason) {
  Fd trashFd(::open(trashed.trash.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  Fd files(trashFd.get() >= 0 ? ::openat(trashFd.get(), "files",
                                         O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                              : -1);
  Fd info(files.get() >= 0 ? ::openat(trashFd.get(), "info",
                                      O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                           : -1);
  if (info.get() < 0) {
    reason = "cannot open the trash folder " + trashed.trash + ": " + Reason(errno);
    return false;
  }
  const std::string infoName = trashed.name + kInfoSuffix;
  struct stat st;
  if (::fstatat(info.get(), infoName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      ::fstatat(files.get(), trashed.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    reason = "it is no longer in the trash";
    return false;
  }
  if (!qel_EditorRenameNoReplace(files.get(), trashed.name.c_str(), dirFd, name.c_str())) {
    reason = Reason(errno);
    return false;
  }
  // The record went with the entry: the trash no longer lists it.
  ::unlinkat(info.get(), infoName.c_str(), 0);
  return true;
}
