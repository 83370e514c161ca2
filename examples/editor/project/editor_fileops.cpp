#include "project/editor_fileops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "project/editor_copy.h"
#include "project/editor_fd.h"

namespace {

std::string Reason(int error) { return std::strerror(error); }

using Fd = qel_CEditorFd;

bool Under(const std::string& path, const std::string& folder) {
  return path == folder ||
         (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
          path[folder.size()] == '/');
}

// The absolute path of a folder handle, as the kernel names it now.
std::string PathOfFd(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  std::vector<char> buf(PATH_MAX + 1);
  const ssize_t len = ::readlink(link, buf.data(), buf.size());
  if (len <= 0 || static_cast<size_t>(len) >= buf.size() || buf[0] != '/') return std::string();
  return std::string(buf.data(), static_cast<size_t>(len));
}

}  // namespace

std::string qel_CEditorFileOps::FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string qel_CEditorFileOps::NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string qel_CEditorFileOps::Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

bool qel_CEditorFileOps::CheckName(const std::string& name, std::string& reason) {
  if (name.empty()) {
    reason = "the name is empty";
  } else if (name == "." || name == "..") {
    reason = "\"" + name + "\" is not a name";
  } else if (name.find('/') != std::string::npos) {
    reason = "a name cannot hold '/'";
  } else if (name.find('\0') != std::string::npos) {
    reason = "a name cannot hold a zero byte";
  } else if (name.size() > NAME_MAX) {
    reason = Reason(ENAMETOOLONG);
  } else {
    return true;
  }
  return false;
}

bool qel_CEditorFileOps::Normal(const std::string& path, std::string& normal,
                                std::string& reason, bool root) {
  if (!qel_CEditorPaths::Normalise(path, normal)) {
    reason = "it leads out of the project";
    return false;
  }
  if (!root && normal.empty()) {
    reason = "the project folder itself cannot be changed";
    return false;
  }
  return true;
}

int qel_CEditorFileOps::OpenFolder(const std::string& folder, std::string& reason) const {
  std::string normal;
  if (!Normal(folder, normal, reason, true)) return -1;
  const int fd = m_Paths.Open(normal, O_PATH | O_DIRECTORY);
  if (fd < 0) reason = qel_CEditorPaths::ReasonOf(errno);
  return fd;
}

int qel_CEditorFileOps::OpenFolderOf(const std::string& normal, std::string& name,
                                     std::string& reason) const {
  name = NameOf(normal);
  const int fd = OpenFolder(FolderOf(normal), reason);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    reason = Reason(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

bool qel_CEditorFileOps::Identify(const std::string& path, qel_SEditorEntryId& id) const {
  std::string normal;
  std::string name;
  std::string reason;
  if (!Normal(path, normal, reason)) return false;
  Fd dir(OpenFolderOf(normal, name, reason));
  struct stat st;
  if (dir.get() < 0 || ::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.folder = S_ISDIR(st.st_mode);
  id.size = static_cast<long long>(st.st_size);
  return true;
}

bool qel_CEditorFileOps::Rename(const std::string& path, const std::string& name,
                                std::string& to, std::string& reason) const {
  std::string normal;
  if (!Normal(path, normal, reason) || !CheckName(name, reason)) return false;
  if (name == NameOf(normal)) {
    reason = "it has that name already";
    return false;
  }
  to = Join(FolderOf(normal), name);
  return Move(normal, to, reason);
}

bool qel_CEditorFileOps::MoveInto(const std::string& path, const std::string& folder,
                                  std::string& to, std::string& reason) const {
  std::string normal;
  std::string into;
  if (!Normal(path, normal, reason) || !Normal(folder, into, reason, true)) return false;
  if (FolderOf(normal) == into) {
    reason = "it is in that folder already";
    return false;
  }
  to = Join(into, NameOf(normal));
  return Move(normal, to, reason);
}

bool qel_CEditorFileOps::Move(const std::string& from, const std::string& to,
                              std::string& reason) const {
  std::string a;
  std::string b;
  if (!Normal(from, a, reason) || !Normal(to, b, reason)) return false;
  if (Under(b, a)) {
    reason = "a folder cannot be moved into itself";
    return false;
  }
  const std::string name = NameOf(b);
  if (!CheckName(name, reason)) return false;
  std::string fromName;
  Fd fromDir(OpenFolderOf(a, fromName, reason));
  if (fromDir.get() < 0) return false;
  Fd toDir(OpenFolder(FolderOf(b), reason));
  if (toDir.get() < 0) return false;
  if (!qel_EditorRenameNoReplace(fromDir.get(), fromName.c_str(), toDir.get(), name.c_str())) {
    // Below itself through a link inside the project: the kernel refuses.
    reason = errno == EINVAL ? std::string("a folder cannot be moved into itself")
                             : Reason(errno);
    return false;
  }
  return true;
}

bool qel_CEditorFileOps::NewFile(const std::string& folder, const std::string& name,
                                 std::string& made, std::string& reason) const {
  return Make(folder, name, false, made, reason);
}

bool qel_CEditorFileOps::NewFolder(const std::string& folder, const std::string& name,
                                   std::string& made, std::string& reason) const {
  return Make(folder, name, true, made, reason);
}

bool qel_CEditorFileOps::Make(const std::string& folder, const std::string& name, bool isFolder,
                              std::string& made, std::string& reason) const {
  if (!CheckName(name, reason)) return false;
  Fd dir(OpenFolder(folder, reason));
  if (dir.get() < 0) return false;
  const int fd = isFolder ? ::mkdirat(dir.get(), name.c_str(), 0777)
                          : ::openat(dir.get(), name.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  if (!isFolder) ::close(fd);
  std::string normal;
  qel_CEditorPaths::Normalise(folder, normal);
  made = Join(normal, name);
  return true;
}

bool qel_CEditorFileOps::Duplicate(const std::string& path, std::string& made,
                                   std::string& reason,
                                   const qel_FEditorCopyProgress& progress) const {
  std::string normal;
  std::string name;
  if (!Normal(path, normal, reason)) return false;
  Fd dir(OpenFolderOf(normal, name, reason));
  if (dir.get() < 0) return false;
  Fd real(::openat(dir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (real.get() < 0) {
    reason = Reason(errno);
    return false;
  }
  std::string copy;
  if (!qel_EditorCopyEntry(real.get(), name, copy, reason, progress)) return false;
  made = Join(FolderOf(normal), copy);
  return true;
}

bool qel_CEditorFileOps::Trash(const std::string& path, qel_SEditorTrashed& trashed,
                               std::string& reason) const {
  std::string normal;
  std::string name;
  if (!Normal(path, normal, reason)) return false;
  Fd dir(OpenFolderOf(normal, name, reason));
  if (dir.get() < 0) return false;
  // The path of the folder as it is on disk (links inside followed), for
  // the trash record; the project's spelling when the kernel gives none.
  std::string abs = PathOfFd(dir.get());
  if (abs.empty()) {
    const std::string folder = FolderOf(normal);
    abs = folder.empty() ? m_Paths.Root() : m_Paths.Root() + "/" + folder;
  }
  return qel_CEditorTrash::Trash(dir.get(), name, abs, trashed, reason);
}

bool qel_CEditorFileOps::Restore(const qel_SEditorTrashed& trashed, const std::string& path,
                                 std::string& reason) const {
  std::string normal;
  if (!Normal(path, normal, reason) || !CheckName(NameOf(normal), reason)) return false;
  Fd dir(OpenFolder(FolderOf(normal), reason));
  return dir.get() >= 0 && qel_CEditorTrash::Restore(trashed, dir.get(), NameOf(normal), reason);
}

bool qel_CEditorFileOps::RemoveMade(const std::string& path, const qel_SEditorEntryId& made,
                                    std::string& reason) const {
  std::string normal;
  std::string name;
  if (!Normal(path, normal, reason)) return false;
  Fd dir(OpenFolderOf(normal, name, reason));
  if (dir.get() < 0) return false;
  Fd real(::openat(dir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st;
  if (real.get() < 0 || ::fstatat(real.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    reason = Reason(errno);
    return false;
  }
  if (st.st_dev != made.dev || st.st_ino != made.ino) {
    reason = "it is another entry now";
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    if (::unlinkat(real.get(), name.c_str(), AT_REMOVEDIR) == 0) return true;
    reason = errno == ENOTEMPTY || errno == EEXIST ? std::string("it is no longer empty")
                                                   : Reason(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode) || st.st_size != 0) {
    reason = "it is no longer empty";
    return false;
  }
  if (::unlinkat(real.get(), name.c_str(), 0) == 0) return true;
  reason = Reason(errno);
  return false;
}
