// The module host on real module files: every refusal with its line, the
// host going on with the rest, nothing left behind by a refused file,
// unloading that really removes the code, a kind held past its unload,
// reload of a rebuilt file, the client's part, and the cleanup of private
// copies that ended processes left.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_module.h"
#include "gui/modhost/gui_modhost_host.h"
#include "support/test_heap.h"
#include "sys/sys_versioncheck.h"

namespace {

std::string Mod(const std::string& name) {
  return std::string(QEL_TESTMOD_DIR) + "/modhost_" + name + ".so";
}

// A scratch folder, removed with its files.
class Scratch {
 public:
  Scratch() {
    char pattern[] = "/tmp/qel-modhost-test-XXXXXX";
    m_Dir = mkdtemp(pattern);
  }
  ~Scratch() {
    for (const std::string& f : m_Files) std::remove(f.c_str());
    rmdir(m_Dir.c_str());
  }
  // Writes `bytes` to `name` in place (truncating, same inode).
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = m_Dir + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    m_Files.push_back(path);
    return path;
  }
  std::string Copy(const std::string& from, const std::string& name) {
    std::ifstream in(from, std::ios::binary);
    return Write(name, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  const std::string& Dir() const { return m_Dir; }

 private:
  std::string m_Dir;
  std::vector<std::string> m_Files;
};

bool Mapped(const std::string& file) {
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

// Records what the host asks and does what an editor does: drops what it
// holds of the module.
class Client : public qel_CGuiModHostClient {
 public:
  void ModHostLoaded(qel_CGuiModHostModule* module) override {
    calls.push_back("loaded " + module->ModGetName());
  }
  bool ModHostMayUnload(qel_CGuiModHostModule* module,
                        std::string& reason) override {
    calls.push_back("may unload " + module->ModGetName());
    if (!holdBack.empty()) reason = holdBack;
    return holdBack.empty();
  }
  void ModHostUnloading(qel_CGuiModHostModule* module) override {
    calls.push_back("unloading " + module->ModGetName() + " " +
                    std::to_string(module->ModGetIlkCnt()));
    held = nullptr;
  }
  std::vector<std::string> calls;
  std::string holdBack;
  qel_CUtilPtr<qel_CGuiInterfIlk> held;
};

TEST(ModHostRefusal, EachBadFileIsRefusedWithItsLineAndTheRestLoads) {
  Scratch scratch;
  const std::string garbage = scratch.Write("garbage.so", "not a library\n");
  std::string bytes;
  {
    std::ifstream in(Mod("sig"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string truncated =
      scratch.Write("truncated.so", bytes.substr(0, 20000));
  std::string noSections = bytes;
  const std::uint64_t far = ~std::uint64_t{0} / 2;  // e_shoff far outside
  noSections.replace(0x28, sizeof far, reinterpret_cast<const char*>(&far),
                     sizeof far);
  const std::string unstamped = scratch.Write("unstamped.so", noSections);
  const std::string engine = qel_SysVersionGetSignature();
  const std::string major = std::to_string(QEL_GUI_INTERF_IFACE_MAJOR);
  const std::string minor = std::to_string(QEL_GUI_INTERF_IFACE_MINOR);
  const std::string offers = "offers " + major + "." + minor;
  struct Case {
    std::string file;
    std::vector<std::string> reason;  // every part must be in the line
  };
  const std::vector<Case> cases = {
      {Mod("sig"),
       {"built for engine build 'qelcore_other_build', this engine is '" +
        engine + "'"}},
      // Refused from its stamp: its static initialiser (an abort) never runs.
      {Mod("sigctor"), {"built for engine build 'qelcore_other_build'"}},
      // Without a readable section table the stamp is not found: the info
      // the entry point returns refuses it after loading.
      {unstamped, {"built for engine build 'qelcore_other_build'"}},
      // A build still writing the file: loading it would fault.
      {truncated, {"the file is cut short (20000 bytes, its segments need "}},
      {Mod("ifacenext"),
       {"built for interface version " +
            std::to_string(QEL_GUI_INTERF_IFACE_MAJOR + 1) + ".0",
        offers}},
      {Mod("ifaceminor"),
       {"built for interface version " + major + "." +
            std::to_string(QEL_GUI_INTERF_IFACE_MINOR + 1),
        offers}},
      {garbage, {"not a loadable library ("}},
      // A library that is no module runs nothing: it has no stamp.
      {Mod("noentry"), {"it has no module stamp that can be read without loading it"}},
      {Mod("entrythrows"), {"its entry point threw: entry point out of order"}},
      {Mod("addthrows"), {"making its kinds failed: no kinds today"}},
      {Mod("unnamed"), {"its kind 1 has no name"}},
      {Mod("twice"), {"it adds two kinds named 'Kind W'"}},
      {Mod("dup"), {"its kind name 'Kind A' is taken by " + Mod("good_a")}},
      {scratch.Dir() + "/missing.so", {"cannot read the file ("}},
  };
  qel_CTestHeap heap;
  qel_CGuiModHost host;
  ASSERT_TRUE(host.ModHostLoadFile(Mod("good_a"))->ModIsLoaded());
  const int liveWithA = heap.Live();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    qel_CGuiModHostModule* module = host.ModHostLoadFile(c.file);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->ModGetState(), qel_CGuiModHostModule::kRefused);
    const std::string line = module->ModGetLine();
    EXPECT_EQ(line.rfind(c.file + ": refused: ", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    for (const std::string& part : c.reason)
      EXPECT_NE(line.find(part), std::string::npos) << line;
    EXPECT_EQ(line.find("qelcore-modules-"), std::string::npos) << line;
    EXPECT_EQ(module->ModGetIlkCnt(), 0);
    // Nothing of a refused file stays: its kinds are gone.
    EXPECT_EQ(heap.Live(), liveWithA);
  }
  // The host went on: the good module is there, and so is the next one.
  EXPECT_TRUE(host.ModHostLoadFile(Mod("good_b"))->ModIsLoaded());
  qel_CUtilPtrArray<qel_CGuiInterfIlk> ilks;
  host.ModHostCollectIlks(ilks);
  ASSERT_EQ(ilks.GetCnt(), 2);
  EXPECT_STREQ(ilks.GetAt(0)->GetDesc().GetChars(), "Kind A");
  EXPECT_STREQ(ilks.GetAt(1)->GetDesc().GetChars(), "Kind B");
  EXPECT_EQ(host.ModHostModuleOfIlk(ilks.GetAt(1)), host.ModHostFind(Mod("good_b")));
  EXPECT_EQ(host.ModHostGetCnt(), static_cast<int>(cases.size()) + 2);
}

TEST(ModHostRefusal, RefusedAndUnloadedFilesLeaveNoCodeMapped) {
  for (const char* name : {"addthrows", "sig", "noentry", "good_a"}) {
    SCOPED_TRACE(name);
    qel_CGuiModHost host;
    host.SetLoadFromCopy(false);  // the file itself, so that we can look
    qel_CGuiModHostModule* module = host.ModHostLoadFile(Mod(name));
    if (module->ModIsLoaded()) {
      EXPECT_TRUE(Mapped(Mod(name)));
      EXPECT_TRUE(host.ModHostUnload(module)) << module->ModGetReason();
      EXPECT_EQ(module->ModGetLine(), Mod(name) + ": unloaded");
    }
    EXPECT_FALSE(Mapped(Mod(name)));
  }
}

TEST(ModHostFolder, LoadsTheModulesOfAFolderInNameOrderAndReportsTheRest) {
  Scratch scratch;
  scratch.Copy(Mod("good_b"), "b.so");
  scratch.Copy(Mod("good_a"), "a.so");
  scratch.Copy(Mod("dup"), "c.so");
  scratch.Write("d.so", "garbage");
  scratch.Write("notes.txt", "not a module, not looked at");
  scratch.Copy(Mod("good_a"), ".hidden.so");
  qel_CGuiModHost host;
  EXPECT_EQ(host.ModHostLoadFolder(scratch.Dir()), 2);
  std::vector<std::string> lines;
  for (int i = 0; i < host.ModHostGetCnt(); ++i)
    lines.push_back(host.ModHostGetAt(i)->ModGetLine());
  const std::string d = scratch.Dir() + "/";
  EXPECT_EQ(lines, (std::vector<std::string>{
                       d + "a.so: loaded 'test module' (kinds: Kind A)",
                       d + "b.so: loaded 'test module' (kinds: Kind B)",
                       d + "c.so: refused: its kind name 'Kind A' is taken by " +
                           d + "a.so",
                       lines.size() > 3 ? lines[3] : ""}));
  EXPECT_EQ(lines[3].rfind(d + "d.so: refused: not a loadable library", 0), 0u);
  // Again: nothing loads twice.
  EXPECT_EQ(host.ModHostLoadFolder(scratch.Dir()), 0);
  EXPECT_EQ(host.ModHostGetCnt(), 4);
  EXPECT_EQ(host.ModHostLoadFolder(d + "none"), 0);
  EXPECT_EQ(host.ModHostFind(d + "none")->ModGetLine().rfind(
                d + "none: refused: cannot read the modules folder (", 0),
            0u);
}

TEST(ModHostUnload, TheClientIsToldFirstAndAKindHeldPastItKeepsTheCode) {
  // The held kind keeps this code mapped for the rest of the process: a
  // copy of its own, so that no other test finds good_a already loaded.
  Scratch scratch;
  const std::string file = scratch.Copy(Mod("good_a"), "held.so");
  Client client;
  qel_CGuiModHost host(&client);
  host.SetLoadFromCopy(false);
  qel_CGuiModHostModule* module = host.ModHostLoadFile(file);
  ASSERT_TRUE(module->ModIsLoaded());
  EXPECT_TRUE(module->ModOwnsObject(module->ModGetIlkAt(0)));
  qel_CGuiInterfIlk plain;
  EXPECT_FALSE(module->ModOwnsObject(&plain));
  EXPECT_FALSE(module->ModOwnsObject(nullptr));

  client.holdBack = "Kind A has unsaved changes";
  EXPECT_FALSE(host.ModHostUnload(module));
  EXPECT_TRUE(module->ModIsLoaded());
  EXPECT_EQ(module->ModGetReason(),
            "unload held back: Kind A has unsaved changes");

  // A reference that the client does not drop: the kind outlives the
  // release, so the code must stay for it.
  client.holdBack.clear();
  qel_CUtilPtr<qel_CGuiInterfIlk> kept(module->ModGetIlkAt(0));
  EXPECT_FALSE(host.ModHostUnload(module));
  EXPECT_EQ(module->ModGetState(), qel_CGuiModHostModule::kUnloaded);
  EXPECT_NE(module->ModGetReason().find("1 kind is still held elsewhere"),
            std::string::npos);
  EXPECT_STREQ(kept->GetDesc().GetChars(), "Kind A");  // still callable
  EXPECT_TRUE(Mapped(file));
  kept = nullptr;
  EXPECT_EQ(client.calls,
            (std::vector<std::string>{"loaded test module",
                                      "may unload test module",
                                      "may unload test module",
                                      "unloading test module 1"}));
}

TEST(ModHostReload, ARebuiltFileReplacesTheOldBuildOnlyWhenItPasses) {
  Scratch scratch;
  const std::string file = scratch.Copy(Mod("good_a"), "mod.so");
  Client client;
  qel_CTestHeap heap;
  {
    qel_CGuiModHost host(&client);
    qel_CGuiModHostModule* module = host.ModHostLoadFile(file);
    ASSERT_TRUE(module->ModIsLoaded());
    client.held = module->ModGetIlkAt(0);

    // A rebuild overwrites the file in place while it is loaded.
    scratch.Copy(Mod("good_b"), "mod.so");
    EXPECT_TRUE(host.ModHostReload(module)) << module->ModGetReason();
    EXPECT_EQ(module->ModGetLine(), file + ": loaded 'test module' (kinds: Kind B)");
    EXPECT_EQ(client.held, nullptr);

    // A broken rebuild is refused and the running build stays.
    scratch.Write("mod.so", "half-written");
    EXPECT_FALSE(host.ModHostReload(module));
    EXPECT_TRUE(module->ModIsLoaded());
    EXPECT_EQ(module->ModGetReason().rfind(
                  "its new build was refused, the previous one stays: not a "
                  "loadable library",
                  0),
              0u);
    EXPECT_STREQ(module->ModGetIlkAt(0)->GetDesc().GetChars(), "Kind B");

    // A rebuild may keep its kind names: they are its own.
    scratch.Copy(Mod("good_b"), "mod.so");
    EXPECT_TRUE(host.ModHostReload(module)) << module->ModGetReason();
    EXPECT_EQ(host.ModHostGetCnt(), 1);
  }
  EXPECT_EQ(heap.Live(), 0);
  EXPECT_EQ(client.calls,
            (std::vector<std::string>{
                "loaded test module", "may unload test module",
                "unloading test module 1", "loaded test module",
                "may unload test module", "may unload test module",
                "unloading test module 1", "loaded test module",
                "unloading test module 1"}));
}

}  // namespace

// Private-copy folders of processes that ended without unloading are
// removed when a host makes its own; those of live processes, of other
// names, and what lies behind a link stay.
TEST(ModHostCopies, LeftoversOfEndedProcessesAreRemoved) {
  Scratch tmp;
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const std::string dead = tmp.Dir() + "/qelcore-modules-" +
                           std::to_string(child) + "-aaaaaa";
  const std::string live = tmp.Dir() + "/qelcore-modules-1-bbbbbb";
  const std::string other = tmp.Dir() + "/qelcore-modules-cccccc";
  const std::string outside = tmp.Dir() + "/outside";
  for (const std::string& dir : {dead, live, other, outside})
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0) << dir;
  std::ofstream(dead + "/1-a.so") << "copy";
  std::ofstream(outside + "/kept") << "not the host's";
  ASSERT_EQ(symlink(outside.c_str(), (dead + "/2-link").c_str()), 0);

  const char* old = std::getenv("TMPDIR");
  const std::string saved = old != nullptr ? old : "";
  setenv("TMPDIR", tmp.Dir().c_str(), 1);
  {
    qel_CGuiModHost host;
    EXPECT_TRUE(host.ModHostLoadFile(Mod("good_a"))->ModIsLoaded());
  }
  if (old != nullptr) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");

  struct stat st;
  EXPECT_NE(lstat(dead.c_str(), &st), 0);
  EXPECT_EQ(lstat((outside + "/kept").c_str(), &st), 0);
  for (const std::string& dir : {live, other, outside}) {
    EXPECT_EQ(lstat(dir.c_str(), &st), 0) << dir;
    std::remove((dir + "/kept").c_str());
    rmdir(dir.c_str());
  }
}
