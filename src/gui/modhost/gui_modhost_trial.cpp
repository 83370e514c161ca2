#include "gui/modhost/gui_modhost_trial.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>

extern char** environ;

namespace {

// Builds that passed in this process, whatever the cache folder allows.
std::set<std::string>& Passed() {
  static std::set<std::string> passed;
  return passed;
}

std::string DefaultCacheDir() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/qelcore/trial-loads";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/')
    return std::string(home) + "/.cache/qelcore/trial-loads";
  return std::string();
}

// Makes `dir` and its missing parents, each mode 0700.
void MakeDirs(const std::string& dir) {
  for (std::size_t at = 1; at <= dir.size(); ++at)
    if (at == dir.size() || dir[at] == '/') mkdir(dir.substr(0, at).c_str(), S_IRWXU);
}

// Leaves the mark `mark` of a passed build in the cache folder `dir`.
void Remember(const std::string& dir, const std::string& mark) {
  if (mark.empty()) return;
  MakeDirs(dir);
  const int made = open(mark.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (made >= 0) close(made);
}

// The helper beside this library: <its folder>/qelcore/qelcore-modtrial.
std::string Helper() {
  Dl_info where;
  if (dladdr(reinterpret_cast<void*>(&qel_GuiModHostTrialLoad), &where) == 0 ||
      where.dli_fname == nullptr)
    return std::string();
  std::string lib = where.dli_fname;
  const std::size_t slash = lib.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : lib.substr(0, slash);
  const std::string helper = dir + "/qelcore/qelcore-modtrial";
  return access(helper.c_str(), X_OK) == 0 ? helper : std::string();
}

std::string SignalName(int sig) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
  const char* abbrev = sigabbrev_np(sig);
  if (abbrev != nullptr) return std::string("SIG") + abbrev;
#endif
  return "signal " + std::to_string(sig);
}

}  // namespace

std::string qel_GuiModHostTrialLoad(int fd, const std::string& hash,
                                    const std::string& cacheDir) {
  const std::string dir = cacheDir.empty() ? DefaultCacheDir() : cacheDir;
  const std::string mark = dir.empty() ? std::string() : dir + "/" + hash;
  struct stat st;
  if (!mark.empty() && stat(mark.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    Passed().insert(hash);
    return std::string();
  }
  if (Passed().count(hash) != 0) {
    Remember(dir, mark);
    return std::string();
  }
  const std::string helper = Helper();
  if (helper.empty()) return std::string();  // no helper installed: no trial

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return std::string();
  // Above the child's 3 and 4, so that no dup2 lands on itself (and keeps
  // its close-on-exec flag).
  const int image = fcntl(fd, F_DUPFD_CLOEXEC, 10);
  const int said4 = fcntl(out[1], F_DUPFD_CLOEXEC, 10);
  close(out[1]);
  out[1] = said4;
  if (image < 0 || said4 < 0) {
    if (image >= 0) close(image);
    if (said4 >= 0) close(said4);
    close(out[0]);
    return std::string();
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, image, 3);
  posix_spawn_file_actions_adddup2(&actions, out[1], 4);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // Whatever the editor blocks or ignores, a fault ends the child as it
  // would end the editor.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::string path = "/proc/self/fd/3";
  char* argv[] = {const_cast<char*>(helper.c_str()), &path[0], nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, helper.c_str(), &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(out[1]);
  close(image);
  if (spawned != 0) {
    close(out[0]);
    return std::string();  // no trial could run: the host's checks decide
  }

  // What the child says, until it closes its end or the time is up.
  std::string said;
  bool late = false;
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::seconds(kQelGuiModHostTrialSeconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          until - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
      late = true;
      break;
    }
    pollfd wait = {out[0], POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char buf[256];
    const ssize_t got = read(out[0], buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (said.size() < 4096) said.append(buf, static_cast<std::size_t>(got));
  }
  close(out[0]);
  if (late) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (late)
    return "its initialisers or entry point did not finish within " +
           std::to_string(kQelGuiModHostTrialSeconds) + " s in a trial load";
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    return "its initialisers or entry point crashed in a trial load (" +
           SignalName(sig) + ": " + strsignal(sig) + ")";
  }
  if (said.compare(0, 2, "ok") != 0) {
    // It could not be loaded or its entry point threw: the host's own load
    // refuses it, safely, with the loader's message or the exception's text.
    if (said.compare(0, 6, "noload") == 0 || said.compare(0, 5, "threw") == 0)
      return std::string();
    return "its initialisers or entry point ended the process in a trial load "
           "(exit code " +
           std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
  }
  Passed().insert(hash);
  Remember(dir, mark);
  return std::string();
}
