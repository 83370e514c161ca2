// How specific a module's kinds are: the level its info declares (a module
// built with the first layout of the info, or declaring an unknown level,
// reads as general), and the host's detection order, level by level and
// in load order within a level, whatever order the files came in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_module.h"
#include "gui/modhost/gui_modhost_host.h"

namespace {

std::string Mod(const std::string& name) {
  return std::string(QEL_TESTMOD_DIR) + "/modhost_" + name + ".so";
}

std::vector<std::string> Order(const qel_CGuiModHost& host) {
  qel_CUtilPtrArray<qel_CGuiInterfIlk> ilks;
  host.ModHostCollectIlks(ilks);
  std::vector<std::string> names;
  for (int i = 0; i < ilks.GetCnt(); ++i)
    names.push_back(ilks.GetAt(i)->GetDesc().GetChars());
  return names;
}

}  // namespace

TEST(ModHostPrecedence, EachModuleReadsAsTheLevelItDeclares) {
  const struct {
    const char* module;
    qel_EGuiInterfPrecedence level;
  } cases[] = {
      {"specific", qel_kGuiInterfPrecedenceSpecific},
      {"general", qel_kGuiInterfPrecedenceGeneral},
      {"fallback", qel_kGuiInterfPrecedenceFallback},
      {"good_a", qel_kGuiInterfPrecedenceGeneral},  // declares nothing
      {"layout1", qel_kGuiInterfPrecedenceGeneral},  // built before levels
      {"unknownlevel", qel_kGuiInterfPrecedenceGeneral},
  };
  qel_CGuiModHost host;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    qel_CGuiModHostModule* module = host.ModHostLoadFile(Mod(c.module));
    ASSERT_TRUE(module->ModIsLoaded()) << module->ModGetLine();
    EXPECT_EQ(module->ModGetPrecedence(), c.level);
    EXPECT_EQ(module->ModGetIlkCnt(), 1);
  }
  // Once unloaded, nothing is declared any more.
  qel_CGuiModHostModule* specific = host.ModHostFind(Mod("specific"));
  ASSERT_TRUE(host.ModHostUnload(specific)) << specific->ModGetReason();
  EXPECT_EQ(specific->ModGetPrecedence(), qel_kGuiInterfPrecedenceGeneral);
}

TEST(ModHostPrecedence, KindsAreCollectedMostSpecificFirstThenInLoadOrder) {
  const struct {
    std::vector<const char*> loads;
    std::vector<std::string> order;
  } cases[] = {
      {{"fallback", "good_a", "specific", "general"},
       {"Kind Sp", "Kind A", "Kind G", "Kind F"}},
      {{"general", "fallback", "good_a", "specific"},
       {"Kind Sp", "Kind G", "Kind A", "Kind F"}},
      {{"layout1", "specific"}, {"Kind Sp", "Kind L"}},
  };
  for (const auto& c : cases) {
    qel_CGuiModHost host;
    std::string trace;
    for (const char* load : c.loads) {
      trace += std::string(load) + " ";
      ASSERT_TRUE(host.ModHostLoadFile(Mod(load))->ModIsLoaded()) << load;
    }
    SCOPED_TRACE(trace);
    EXPECT_EQ(Order(host), c.order);
  }
}

TEST(ModHostPrecedence, AReloadKeepsTheModulesPlaceInItsLevel) {
  qel_CGuiModHost host;
  for (const char* load : {"good_a", "general", "specific"})
    ASSERT_TRUE(host.ModHostLoadFile(Mod(load))->ModIsLoaded()) << load;
  ASSERT_TRUE(host.ModHostReload(host.ModHostFind(Mod("good_a"))));
  EXPECT_EQ(Order(host), (std::vector<std::string>{"Kind Sp", "Kind A", "Kind G"}));
}

TEST(ModHostPrecedence, LevelNamesForPeople) {
  EXPECT_STREQ(qel_GuiInterfPrecedenceName(qel_kGuiInterfPrecedenceSpecific), "specific");
  EXPECT_STREQ(qel_GuiInterfPrecedenceName(qel_kGuiInterfPrecedenceGeneral), "general");
  EXPECT_STREQ(qel_GuiInterfPrecedenceName(qel_kGuiInterfPrecedenceFallback), "fallback");
  EXPECT_STREQ(qel_GuiInterfPrecedenceName(0), "general");
  EXPECT_STREQ(qel_GuiInterfPrecedenceName(77), "general");
  EXPECT_EQ(qel_GuiInterfModulePrecedenceOf(nullptr), qel_kGuiInterfPrecedenceGeneral);
}
