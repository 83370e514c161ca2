#include "project/editor_scratch.h"

#include "base/editor_state_home.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kTempPrefix[] = ".qeltmp-";
const char kBackupPrefix[] = ".qelbak-";
const size_t kPrefixLen = sizeof kTempPrefix - 1;
const size_t kTokenLen = 16;

// A record: "<pid> <start time> <folder device> <folder inode>\n".
struct Record {
  long pid = 0;
  unsigned long long start = 0, dev = 0, ino = 0;
};

bool ReadWhole(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  char block[512];
  text.clear();
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(block, static_cast<size_t>(got));
    if (text.size() > 4096) break;
  }
  ::close(fd);
  return true;
}

// The start time of process `pid` (clock ticks since boot); 0 when it
// does not run.
unsigned long long StartOf(long pid) {
  std::string text;
  if (!ReadWhole("/proc/" + std::to_string(pid) + "/stat", text)) return 0;
  // The command name may hold anything, up to the last ')'.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  const char* at = text.c_str() + close + 1;
  // Fields from the third (state) on; the start time is the 22nd.
  for (int field = 3; field < 22 && *at != '\0'; ++field) {
    while (*at == ' ') ++at;
    while (*at != ' ' && *at != '\0') ++at;
  }
  return std::strtoull(at, nullptr, 10);
}

bool TokenOf(const std::string& name, bool& backup, std::string& token) {
  if (name.size() != kPrefixLen + kTokenLen) return false;
  if (name.compare(0, kPrefixLen, kTempPrefix) == 0) {
    backup = false;
  } else if (name.compare(0, kPrefixLen, kBackupPrefix) == 0) {
    backup = true;
  } else {
    return false;
  }
  token = name.substr(kPrefixLen);
  for (char c : token)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string NewToken() {
  unsigned char bytes[kTokenLen / 2];
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  if (got < sizeof bytes) {
    // No random source: the clock and the process still make a name no
    // other save of this folder uses (creation is exclusive anyway).
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) ^
                             (static_cast<unsigned long long>(::getpid()) << 32) ^
                             static_cast<unsigned long long>(now.tv_sec);
    std::memcpy(bytes, &mix, sizeof bytes);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

}  // namespace

std::string qel_EditorScratchRegistry(bool create) {
  const std::string base = qel_EditorStateHome();
  if (base.empty()) return "";
  const std::string registry = base + "/qelcore/scratch";
  if (create && !qel_EditorMakeFolders(registry)) return "";
  return registry;
}

int qel_EditorScratchCreate(int dirFd, bool backup, unsigned mode, std::string& name) {
  struct stat folder;
  if (::fstat(dirFd, &folder) != 0) return -1;
  const std::string registry = qel_EditorScratchRegistry(true);
  char line[128];
  std::snprintf(line, sizeof line, "%ld %llu %llu %llu\n", static_cast<long>(::getpid()),
                StartOf(static_cast<long>(::getpid())),
                static_cast<unsigned long long>(folder.st_dev),
                static_cast<unsigned long long>(folder.st_ino));
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string token = NewToken();
    name = (backup ? kBackupPrefix : kTempPrefix) + token;
    // The record first: a save cut short after the file is made still
    // leaves the file recognisable.
    bool recorded = false;
    if (!registry.empty()) {
      const int rec = ::open((registry + "/" + token).c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (rec < 0 && errno == EEXIST) continue;
      if (rec >= 0) {
        recorded = ::write(rec, line, std::strlen(line)) ==
                   static_cast<ssize_t>(std::strlen(line));
        ::close(rec);
        if (!recorded) ::unlink((registry + "/" + token).c_str());
      }
    }
    const int fd = ::openat(dirFd, name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            static_cast<mode_t>(mode));
    if (fd >= 0) return fd;
    const int error = errno;
    if (recorded) ::unlink((registry + "/" + token).c_str());
    if (error != EEXIST) {
      errno = error;
      return -1;
    }
  }
  errno = EEXIST;
  return -1;
}

void qel_EditorScratchDrop(int dirFd, const std::string& name, bool unlink) {
  if (unlink) ::unlinkat(dirFd, name.c_str(), 0);
  qel_EditorScratchKeep(name);
}

void qel_EditorScratchKeep(const std::string& name) {
  bool backup = false;
  std::string token;
  if (!TokenOf(name, backup, token)) return;
  const std::string registry = qel_EditorScratchRegistry(false);
  if (!registry.empty()) ::unlink((registry + "/" + token).c_str());
}

qel_EEditorScratch qel_EditorScratchOf(int dirFd, const std::string& name) {
  bool backup = false;
  std::string token;
  if (!TokenOf(name, backup, token)) return qel_EEditorScratch::kNone;
  const std::string registry = qel_EditorScratchRegistry(false);
  std::string text;
  if (registry.empty() || !ReadWhole(registry + "/" + token, text))
    return qel_EEditorScratch::kNone;
  Record record;
  if (std::sscanf(text.c_str(), "%ld %llu %llu %llu", &record.pid, &record.start,
                  &record.dev, &record.ino) != 4 ||
      record.pid <= 0)
    return qel_EEditorScratch::kNone;
  // A record of another folder's file of the same token names nothing here.
  struct stat folder;
  if (::fstat(dirFd, &folder) != 0 ||
      static_cast<unsigned long long>(folder.st_dev) != record.dev ||
      static_cast<unsigned long long>(folder.st_ino) != record.ino)
    return qel_EEditorScratch::kNone;
  const unsigned long long start = StartOf(record.pid);
  // Without a start time to compare (no /proc), a running process of that
  // id is taken for the maker: a live save is never removed.
  const bool alive = record.start != 0 && start != 0
                         ? start == record.start
                         : ::kill(static_cast<pid_t>(record.pid), 0) == 0 || errno == EPERM;
  if (alive) return qel_EEditorScratch::kLive;
  if (!backup) return qel_EEditorScratch::kDeadTemp;
  return qel_EEditorScratch::kDeadBackup;
}
