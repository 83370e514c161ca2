// Hostile module files: faults in static initialisers, files without
// section headers, files and folders others can write, links, a file far
// too large, and a TMPDIR that cannot be used. Each case shows the fault
// without its fix where it can (a process that loads the module without a
// trial load dies), then that the host refuses the file with its reason,
// or loads it, and goes on.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "gui/modhost/gui_modhost_host.h"

namespace {

std::string Mod(const std::string& name) {
  return std::string(QEL_TESTMOD_DIR) + "/modhost_" + name + ".so";
}

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& file, const std::string& bytes, mode_t mode) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  chmod(file.c_str(), mode);
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A scratch folder (mode 0700), removed with everything below it.
class Scratch {
 public:
  Scratch() {
    char pattern[] = "/tmp/qel-modhost-hostile-XXXXXX";
    m_Dir = mkdtemp(pattern);
  }
  ~Scratch() { Remove(m_Dir); }
  const std::string& Dir() const { return m_Dir; }
  std::string Sub(const std::string& name, mode_t mode) const {
    const std::string dir = m_Dir + "/" + name;
    mkdir(dir.c_str(), 0700);
    chmod(dir.c_str(), mode);
    return dir;
  }

 private:
  static void Remove(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
      chmod(path.c_str(), 0700);
      if (DIR* dir = opendir(path.c_str())) {
        while (const dirent* entry = readdir(dir)) {
          const std::string name = entry->d_name;
          if (name != "." && name != "..") Remove(path + "/" + name);
        }
        closedir(dir);
      }
      rmdir(path.c_str());
    } else {
      unlink(path.c_str());
    }
  }
  std::string m_Dir;
};

// A host with a trial cache of the scratch folder's own.
class Host {
 public:
  explicit Host(const Scratch& scratch) { host.SetTrialCacheDir(scratch.Dir() + "/cache"); }
  qel_CGuiModHost host;
};

// How a process that loads `file` with no trial load ends: its wait
// status, or -1 when the load returned (the child then exits with 99).
int StatusOfLoadWithoutTrial(const std::string& file) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    qel_CGuiModHost host;
    host.SetTrialLoad(false);
    host.ModHostLoadFile(file);
    _exit(99);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 99 ? -1 : status;
}

}  // namespace

TEST(ModHostHostile, FaultsInStaticInitialisersEndOnlyTheTrial) {
  const struct {
    const char* module;
    const char* reason;
  } cases[] = {
      {"initcrash", "its initialisers or entry point crashed in a trial load (SIGSEGV"},
      {"initthrows", "its initialisers or entry point crashed in a trial load (SIGABRT"},
      {"initexits",
       "its initialisers or entry point ended the process in a trial load (exit code 0)"},
  };
  Scratch scratch;
  Host host(scratch);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    // The fault: the process that loads it ends, however it is stamped.
    EXPECT_NE(StatusOfLoadWithoutTrial(Mod(c.module)), -1);
    qel_CGuiModHostModule* module = host.host.ModHostLoadFile(Mod(c.module));
    EXPECT_EQ(module->ModGetLine(), Mod(c.module) + ": refused: " +
                                        module->ModGetReason());
    EXPECT_TRUE(Has(module->ModGetReason(), c.reason)) << module->ModGetLine();
    // Tried again, it is refused again (a refusal is not remembered as a
    // pass).
    EXPECT_FALSE(host.host.ModHostReload(module));
  }
  EXPECT_TRUE(host.host.ModHostLoadFile(Mod("good_a"))->ModIsLoaded());
  // The build that passed is remembered by its hash, the refused ones not.
  std::vector<std::string> marks;
  if (DIR* dir = opendir((scratch.Dir() + "/cache").c_str())) {
    while (const dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') marks.push_back(entry->d_name);
    closedir(dir);
  }
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].size(), 64u);
  EXPECT_EQ(marks[0].find_first_not_of("0123456789abcdef"), std::string::npos);
}

// The stamp is read where the loader looks, so a file without section
// headers shows it: a good one loads, a mismatched one with a static
// initialiser that aborts is refused from its stamp before anything runs.
TEST(ModHostHostile, FilesWithoutSectionHeadersAreReadAsTheLoaderReadsThem) {
  Scratch scratch;
  const auto strip = [&scratch](const std::string& from, const std::string& name) {
    std::string bytes = ReadAll(from);
    const std::uint64_t none = 0;
    const std::uint16_t zero = 0;
    bytes.replace(0x28, sizeof none, reinterpret_cast<const char*>(&none), sizeof none);
    bytes.replace(0x3a, sizeof zero, reinterpret_cast<const char*>(&zero), sizeof zero);
    bytes.replace(0x3c, sizeof zero, reinterpret_cast<const char*>(&zero), sizeof zero);
    bytes.replace(0x3e, sizeof zero, reinterpret_cast<const char*>(&zero), sizeof zero);
    const std::string file = scratch.Dir() + "/" + name;
    WriteAll(file, bytes, 0644);
    return file;
  };
  Host host(scratch);
  const std::string good = strip(Mod("good_a"), "good.so");
  qel_CGuiModHostModule* module = host.host.ModHostLoadFile(good);
  EXPECT_TRUE(module->ModIsLoaded()) << module->ModGetLine();
  const std::string bad = strip(Mod("sigctor"), "sigctor.so");
  module = host.host.ModHostLoadFile(bad);
  EXPECT_TRUE(Has(module->ModGetReason(), "built for engine build 'qelcore_other_build'"))
      << module->ModGetLine();
}

// Who may change a module: a file or folder others can write is refused
// with that reason; a sticky folder, a link to a safe place, load (the link
// saying where it leads).
TEST(ModHostHostile, ModulesOthersCouldChangeAreRefused) {
  Scratch scratch;
  const std::string bytes = ReadAll(Mod("good_a"));
  const std::string safe = scratch.Sub("safe", 0700);
  const std::string open = scratch.Sub("open", 0777);
  const std::string sticky = scratch.Sub("sticky", 01777);
  WriteAll(safe + "/shared.so", bytes, 0666);
  WriteAll(open + "/in_open.so", bytes, 0644);
  WriteAll(sticky + "/in_sticky.so", bytes, 0644);
  WriteAll(safe + "/fine.so", bytes, 0644);
  symlink((safe + "/fine.so").c_str(), (scratch.Dir() + "/to_fine.so").c_str());
  symlink((open + "/in_open.so").c_str(), (safe + "/to_open.so").c_str());
  const struct {
    std::string file;
    std::string line;  // the start of its line
  } cases[] = {
      {safe + "/shared.so",
       safe + "/shared.so: refused: the file is writable by other users (mode 0666)"},
      {open + "/in_open.so", open + "/in_open.so: refused: its folder " + open +
                                 " is writable by other users (mode 0777, no sticky bit)"},
      {safe + "/to_open.so", safe + "/to_open.so (a link to " + open +
                                 "/in_open.so): refused: its folder " + open},
      {sticky + "/in_sticky.so", sticky + "/in_sticky.so: loaded"},
      {scratch.Dir() + "/to_fine.so",
       scratch.Dir() + "/to_fine.so (a link to " + safe + "/fine.so): loaded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Host host(scratch);
    const std::string line = host.host.ModHostLoadFile(c.file)->ModGetLine();
    EXPECT_EQ(line.rfind(c.line, 0), 0u) << line;
  }
}

// A file far larger than a module is refused before it is read; the
// private copy needs no TMPDIR.
TEST(ModHostHostile, HugeFilesAndAnUnusableTmpdir) {
  Scratch scratch;
  const std::string huge = scratch.Dir() + "/huge.so";
  const int fd = open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, 2LL << 30), 0);  // sparse: nothing is written
  close(fd);
  {
    Host host(scratch);
    const std::string line = host.host.ModHostLoadFile(huge)->ModGetLine();
    EXPECT_EQ(line, huge + ": refused: the file has 2147483648 bytes, more than a "
                           "module may have (536870912)");
  }
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old != nullptr ? old : "";
  setenv("TMPDIR", (scratch.Dir() + "/no such folder").c_str(), 1);
  {
    Host host(scratch);
    qel_CGuiModHostModule* module = host.host.ModHostLoadFile(Mod("good_b"));
    EXPECT_TRUE(module->ModIsLoaded()) << module->ModGetLine();
    EXPECT_TRUE(host.host.ModHostUnload(module)) << module->ModGetLine();
  }
  if (old != nullptr)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
}
