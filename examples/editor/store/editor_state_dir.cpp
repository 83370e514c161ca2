#include "store/editor_state_dir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "store/editor_recovery_file.h"

std::string qel_EditorStateHome() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return state;
  const char* home = std::getenv("HOME");
  std::string dir = home != nullptr && home[0] == '/' ? home : "";
  if (dir.empty()) {
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
      dir = found->pw_dir;
  }
  return dir.empty() ? dir : dir + "/.local/state";
}

bool qel_EditorMakeFolders(const std::string& dir) {
  for (size_t at = 1; at <= dir.size(); ++at) {
    if (at != dir.size() && dir[at] != '/') continue;
    const std::string part = dir.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return !dir.empty() && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int qel_EditorStateOpen(const std::vector<std::string>& names, bool create,
                        std::string& error) {
  const std::string state = qel_EditorStateHome();
  if (state.empty()) {
    error = "no home folder to keep the editor's state in";
    return -1;
  }
  if (create && !qel_EditorMakeFolders(state)) {
    error = "cannot create " + state + ": " + std::strerror(errno);
    return -1;
  }
  int fd = ::open(state.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + state + ": " + std::strerror(errno);
    return -1;
  }
  for (const std::string& name : names) {
    const int next = qel_EditorRecoveryOpenPrivate(fd, name.c_str(), create, error);
    const int reason = errno;
    ::close(fd);
    errno = reason;
    if (next < 0) return -1;
    fd = next;
  }
  return fd;
}
