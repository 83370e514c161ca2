#include "state/editor_state_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "store/editor_recovery_file.h"
#include "store/editor_recovery_store.h"
#include "store/editor_state_dir.h"

namespace {

const char kRecent[] = "recent";
const long long kMaxFile = 4LL << 20;

// The file `name` of the folder `dirFd`: false with `found` false when it
// does not exist; false with `found` true and the reason when it is a
// link, no regular file, too large or unreadable.
bool ReadFile(int dirFd, const std::string& name, std::string& bytes, bool& found,
              std::string& error) {
  struct stat st;
  found = ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (!found) {
    if (errno == ENOENT) return false;
    found = true;
    error = "cannot read " + name + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "cannot read " + name + ": not a regular file";
    return false;
  }
  if (st.st_size > kMaxFile) {
    error = "cannot read " + name + ": larger than 4 MiB";
    return false;
  }
  if (!qel_EditorRecoveryReadAll(dirFd, name, bytes, st)) {
    error = "cannot read " + name + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// The real path of `path`, or `path` itself when it has none now.
std::string RealOf(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  const std::string out = real;
  std::free(real);
  return out;
}

}  // namespace

std::string qel_CEditorStateStore::RecentFile() {
  const std::string state = qel_EditorStateHome();
  return state.empty() ? state : state + "/qelcore/" + kRecent;
}

std::string qel_CEditorStateStore::SessionFile(const std::string& project) {
  const std::string state = qel_EditorStateHome();
  return state.empty() ? state
                       : state + "/qelcore/sessions/" + qel_CEditorRecoveryStore::KeyOf(project);
}

bool qel_CEditorStateStore::ReadRecent(std::vector<std::string>& projects,
                                       std::string& error) {
  projects.clear();
  std::string reason;
  const int fd = qel_EditorStateOpen({"qelcore"}, false, reason);
  if (fd < 0) {
    // No folder yet: no recent project yet.
    if (errno == ENOENT || qel_EditorStateHome().empty()) return true;
    error = "recent projects not read: " + reason;
    return false;
  }
  std::string bytes;
  bool found = false;
  const bool read = ReadFile(fd, kRecent, bytes, found, error);
  ::close(fd);
  if (!read) {
    if (found) error = "recent projects not read: " + error;
    return !found;
  }
  if (!qel_EditorRecentDecode(bytes, kMaxRecent, projects)) {
    projects.clear();
    error = "recent projects not read: " + RecentFile() + " is damaged";
    return false;
  }
  return true;
}

template <class Change>
bool qel_CEditorStateStore::ChangeRecent(Change change, std::string& error) {
  const int fd = qel_EditorStateOpen({"qelcore"}, true, error);
  if (fd < 0) {
    error = "recent projects not kept: " + error;
    return false;
  }
  // The folder's lock: another editor's change waits for this one.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  std::string bytes;
  bool found = false;
  std::vector<std::string> projects;
  std::string ignored;
  // A damaged or unreadable list is replaced.
  if (ReadFile(fd, kRecent, bytes, found, ignored))
    qel_EditorRecentDecode(bytes, kMaxRecent, projects);
  change(projects);
  if (projects.size() > kMaxRecent) projects.resize(kMaxRecent);
  const bool ok = qel_EditorRecoveryWriteAtomic(fd, kRecent, qel_EditorRecentEncode(projects),
                                                error, "the recent projects");
  ::close(fd);  // and its lock
  if (!ok) error = "recent projects not kept: " + error;
  return ok;
}

bool qel_CEditorStateStore::AddRecent(const std::string& project, std::string& error) {
  if (project.empty() || project[0] != '/') {
    error = "recent projects not kept: " + project + " is no absolute path";
    return false;
  }
  const std::string real = RealOf(project);
  return ChangeRecent(
      [&](std::vector<std::string>& projects) {
        std::vector<std::string> kept{project};
        for (const std::string& other : projects)
          if (other != project && RealOf(other) != real) kept.push_back(other);
        projects.swap(kept);
      },
      error);
}

bool qel_CEditorStateStore::DropRecent(const std::string& project, std::string& error) {
  return ChangeRecent(
      [&](std::vector<std::string>& projects) {
        std::vector<std::string> kept;
        for (const std::string& other : projects)
          if (other != project) kept.push_back(other);
        projects.swap(kept);
      },
      error);
}

bool qel_CEditorStateStore::ReadSession(const std::string& project,
                                        qel_SEditorSession& session, bool& found,
                                        std::string& error) {
  found = false;
  std::string reason;
  const int fd = qel_EditorStateOpen({"qelcore", "sessions"}, false, reason);
  if (fd < 0) {
    found = errno != ENOENT && !qel_EditorStateHome().empty();
    if (found) error = "session not restored: " + reason;
    return false;
  }
  std::string bytes;
  const bool read =
      ReadFile(fd, qel_CEditorRecoveryStore::KeyOf(project), bytes, found, reason);
  ::close(fd);
  if (!read) {
    if (found) error = "session not restored: " + reason;
    return false;
  }
  if (!qel_EditorSessionDecode(bytes, session)) {
    error = "session not restored: " + SessionFile(project) + " is damaged";
    return false;
  }
  if (session.project != project) {
    error = "session not restored: " + SessionFile(project) + " belongs to another project";
    return false;
  }
  return true;
}

bool qel_CEditorStateStore::WriteSession(const qel_SEditorSession& session,
                                         std::string& error) {
  if (session.project.empty() || session.project[0] != '/') {
    error = "session not kept: no project";
    return false;
  }
  const int fd = qel_EditorStateOpen({"qelcore", "sessions"}, true, error);
  if (fd < 0) {
    error = "session not kept: " + error;
    return false;
  }
  const bool ok =
      qel_EditorRecoveryWriteAtomic(fd, qel_CEditorRecoveryStore::KeyOf(session.project),
                                    qel_EditorSessionEncode(session), error, "the session");
  ::close(fd);
  if (!ok) error = "session not kept: " + error;
  return ok;
}
