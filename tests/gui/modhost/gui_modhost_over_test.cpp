// A module loaded over the modules folder (a development build given by
// hand): one of the same module name replaces the folder's, takes its
// place in the order and says so in both lines; one of another name whose
// kind name is taken is the one refused; a client that holds the folder's
// module back keeps it and refuses the new one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gui/interf/gui_interf_ilk.h"
#include "gui/modhost/gui_modhost_host.h"

namespace {

std::string Mod(const std::string& name) {
  return std::string(QEL_TESTMOD_DIR) + "/modhost_" + name + ".so";
}

// A folder of module copies, removed with them.
class Folder {
 public:
  Folder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/qel-over-XXXXXX";
    m_Dir = mkdtemp(&pattern[0]) != nullptr ? pattern : "";
  }
  ~Folder() {
    for (const std::string& f : m_Files) std::remove(f.c_str());
    rmdir(m_Dir.c_str());
  }
  std::string Copy(const std::string& from, const std::string& name) {
    const std::string to = m_Dir + "/" + name;
    std::ifstream in(from, std::ios::binary);
    std::ofstream(to, std::ios::binary) << in.rdbuf();
    m_Files.push_back(to);
    return to;
  }
  const std::string& Dir() const { return m_Dir; }

 private:
  std::string m_Dir;
  std::vector<std::string> m_Files;
};

class HoldBack : public qel_CGuiModHostClient {
 public:
  bool ModHostMayUnload(qel_CGuiModHostModule*, std::string& reason) override {
    reason = "unsaved work";
    return false;
  }
  void ModHostUnloading(qel_CGuiModHostModule*) override {}
};

std::vector<std::string> Order(const qel_CGuiModHost& host) {
  qel_CUtilPtrArray<qel_CGuiInterfIlk> ilks;
  host.ModHostCollectIlks(ilks);
  std::vector<std::string> names;
  for (int i = 0; i < ilks.GetCnt(); ++i) names.push_back(ilks.GetAt(i)->GetDesc().GetChars());
  return names;
}

}  // namespace

TEST(ModHostOver, ASameNamedBuildReplacesTheFoldersAndTakesItsPlace) {
  Folder installed;
  ASSERT_FALSE(installed.Dir().empty());
  const std::string a = installed.Copy(Mod("good_a"), "a.so");
  // Of the same module name too, but never loaded: nothing to replace.
  installed.Copy(Mod("general"), "b.so");
  Folder dev;
  const std::string devA = dev.Copy(Mod("good_a"), "a.so");
  qel_CGuiModHost host;
  ASSERT_TRUE(host.ModHostLoadFile(a)->ModIsLoaded());
  ASSERT_TRUE(host.ModHostLoadFile(Mod("good_b"))->ModIsLoaded());  // elsewhere
  qel_CGuiModHostModule* over = host.ModHostLoadOver(devA, installed.Dir());
  ASSERT_TRUE(over->ModIsLoaded()) << over->ModGetLine();
  qel_CGuiModHostModule* old = host.ModHostFind(a);
  EXPECT_EQ(old->ModGetState(), qel_CGuiModHostModule::kUnloaded);
  EXPECT_EQ(old->ModGetLine(), a + ": unloaded; replaced by " + devA);
  EXPECT_EQ(over->ModGetLine(), devA + ": loaded 'test module' (kinds: Kind A); replaces " + a);
  EXPECT_EQ(over->ModGetReplaced(), a);
  // Right after the one it replaced, before good_b.
  ASSERT_EQ(host.ModHostGetCnt(), 3);
  EXPECT_EQ(host.ModHostGetAt(0), old);
  EXPECT_EQ(host.ModHostGetAt(1), over);
  EXPECT_EQ(Order(host), (std::vector<std::string>{"Kind A", "Kind B"}));
  // Loaded again, it is the same record, nothing is replaced twice.
  EXPECT_EQ(host.ModHostLoadOver(devA, installed.Dir()), over);
  EXPECT_EQ(host.ModHostGetCnt(), 3);
}

TEST(ModHostOver, ADifferentModuleWithATakenKindNameIsRefused) {
  Folder installed;
  const std::string a = installed.Copy(Mod("good_a"), "a.so");
  qel_CGuiModHost host;
  ASSERT_TRUE(host.ModHostLoadFile(a)->ModIsLoaded());
  const struct {
    std::string file;
    std::string folder;  // loaded over it
  } cases[] = {
      {Mod("renamed_a"), installed.Dir()},  // module "other", Kind A
      {Mod("good_a"), "/nonexistent"},      // same name, but not over its folder
      {Mod("good_a"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + " over " + c.folder);
    qel_CGuiModHostModule* module = host.ModHostLoadOver(c.file, c.folder);
    EXPECT_EQ(module->ModGetState(), qel_CGuiModHostModule::kRefused);
    EXPECT_EQ(module->ModGetLine(),
              c.file + ": refused: its kind name 'Kind A' is taken by " + a);
    EXPECT_TRUE(host.ModHostFind(a)->ModIsLoaded());
  }
}

TEST(ModHostOver, AHeldBackFolderModuleStaysAndTheNewOneIsRefused) {
  Folder installed;
  const std::string a = installed.Copy(Mod("good_a"), "a.so");
  Folder dev;
  const std::string devA = dev.Copy(Mod("good_a"), "a.so");
  HoldBack client;
  qel_CGuiModHost host(&client);
  ASSERT_TRUE(host.ModHostLoadFile(a)->ModIsLoaded());
  qel_CGuiModHostModule* over = host.ModHostLoadOver(devA, installed.Dir());
  EXPECT_EQ(over->ModGetLine(), devA + ": refused: it would replace " + a +
                                    ", held back: unsaved work");
  EXPECT_TRUE(host.ModHostFind(a)->ModIsLoaded());
  EXPECT_EQ(Order(host), std::vector<std::string>{"Kind A"});
  host.SetClient(nullptr);
}
