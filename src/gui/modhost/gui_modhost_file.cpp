#include "gui/modhost/gui_modhost_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string Errno(int error) { return std::strerror(error); }

std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// Whether users other than this one may write to what `st` describes:
// everyone, or a group that is not this user's own.
bool OthersMayWrite(const struct stat& st) {
  return (st.st_mode & S_IWOTH) != 0 ||
         ((st.st_mode & S_IWGRP) != 0 && st.st_gid != getegid());
}

bool OwnedByUserOrRoot(const struct stat& st) {
  return st.st_uid == geteuid() || st.st_uid == 0;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Empty when the folder `dir` keeps others from replacing a file in it;
// else why it does not.
std::string CheckFolder(const std::string& dir) {
  struct stat st;
  if (stat(dir.c_str(), &st) != 0)
    return "cannot look at its folder " + dir + " (" + Errno(errno) + ")";
  if (!OwnedByUserOrRoot(st))
    return "its folder " + dir + " belongs to another user (uid " +
           std::to_string(st.st_uid) + "), who could replace it";
  if (OthersMayWrite(st) && (st.st_mode & S_ISVTX) == 0)
    return "its folder " + dir + " is writable by other users (mode " +
           Octal(st.st_mode) + ", no sticky bit), who could replace it";
  return std::string();
}

}  // namespace

bool qel_GuiModHostReadModule(const std::string& file, std::string& bytes,
                              std::string& leadsTo, std::string& reason) {
  bytes.clear();
  leadsTo.clear();
  struct stat link;
  if (lstat(file.c_str(), &link) != 0) {
    reason = "cannot read the file (" + Errno(errno) + ")";
    return false;
  }
  std::string real = file;
  if (S_ISLNK(link.st_mode)) {
    char buf[PATH_MAX];
    if (realpath(file.c_str(), buf) == nullptr) {
      reason = "it is a link that leads nowhere (" + Errno(errno) + ")";
      return false;
    }
    real = leadsTo = buf;
  }
  reason = CheckFolder(FolderOf(file));
  if (reason.empty() && !leadsTo.empty()) reason = CheckFolder(FolderOf(real));
  if (!reason.empty()) return false;
  const int fd = open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) {
    reason = "cannot read the file (" + Errno(errno) + ")";
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    reason = "cannot read the file (" + Errno(errno) + ")";
  } else if (!S_ISREG(st.st_mode)) {
    reason = "it is not a regular file";
  } else if (!OwnedByUserOrRoot(st)) {
    reason = "the file belongs to another user (uid " + std::to_string(st.st_uid) +
             "), who could change it";
  } else if (OthersMayWrite(st)) {
    reason = "the file is writable by other users (mode " + Octal(st.st_mode) +
             "), who could change it";
  } else if (st.st_size > kQelGuiModHostMaxModuleBytes) {
    reason = "the file has " + std::to_string(static_cast<long long>(st.st_size)) +
             " bytes, more than a module may have (" +
             std::to_string(kQelGuiModHostMaxModuleBytes) + ")";
  }
  if (!reason.empty()) {
    close(fd);
    return false;
  }
  // What is read is what is checked and loaded: the descriptor, not the
  // name, which another process could point elsewhere meanwhile.
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t got = read(fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = "cannot read the file (" + Errno(errno) + ")";
      break;
    }
    if (got == 0) break;
    bytes.append(buf, static_cast<std::size_t>(got));
    if (static_cast<long long>(bytes.size()) > kQelGuiModHostMaxModuleBytes) {
      reason = "the file grew past the bytes a module may have (" +
               std::to_string(kQelGuiModHostMaxModuleBytes) + ") while read";
      break;
    }
  }
  close(fd);
  if (!reason.empty()) bytes.clear();
  return reason.empty();
}

int qel_GuiModHostMemCopy(const std::string& bytes, const std::string& name,
                          std::string& reason) {
  const int fd = memfd_create(name.c_str(), MFD_CLOEXEC);
  if (fd < 0) {
    reason = "cannot make an in-memory copy to load (" + Errno(errno) + ")";
    return -1;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      reason = "cannot make an in-memory copy to load (" + Errno(errno) + ")";
      close(fd);
      return -1;
    }
    done += static_cast<std::size_t>(put);
  }
  return fd;
}
