#include "store/editor_state_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/editor_state_home.h"
#include "store/editor_recovery_file.h"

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
