// What the host reads from a module's dynamic symbols before loading it:
// a module built with qelcore_add_module exports its entry points and
// nothing else (checked against readelf on the built files), and one built
// as a plain library is loaded with a warning naming both causes; its GNU
// unique symbols keep its code mapped, so a reload, or a load after its
// unload, says a restart is needed instead of mapping a second copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "gui/modhost/gui_modhost_host.h"

namespace {

std::string Mod(const std::string& name) {
  return std::string(QEL_TESTMOD_DIR) + "/modhost_" + name + ".so";
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The defined, non-local dynamic symbols of `file`, as readelf lists them.
std::set<std::string> Exported(const std::string& file) {
  std::set<std::string> names;
  FILE* out = popen(("readelf --dyn-syms -W '" + file + "'").c_str(), "r");
  if (out == nullptr) return names;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, out) != nullptr) {
    std::istringstream row(buf);
    std::string num, value, size, type, bind, vis, ndx, name;
    if (!(row >> num >> value >> size >> type >> bind >> vis >> ndx >> name)) continue;
    if (num == "Num:" || num.back() != ':' || ndx == "UND" || bind == "LOCAL") continue;
    names.insert(name);
  }
  pclose(out);
  return names;
}

const std::set<std::string> kEntryPoints = {"qel_GuiInterfModuleEntry",
                                            "qel_GuiInterfModuleStamp"};

}  // namespace

TEST(ModHostExports, ModulesOfQelcoreAddModuleExportOnlyTheirEntryPoints) {
  qel_CGuiModHost host;
  const struct {
    const char* module;
    std::set<std::string> exported;
  } cases[] = {
      {"good_a", kEntryPoints},
      {"good_b", kEntryPoints},
      {"specific", kEntryPoints},
      {"layout1", kEntryPoints},  // writes its own entry and stamp
  };
  for (const auto& c : cases) {
    const char* name = c.module;
    SCOPED_TRACE(name);
    EXPECT_EQ(Exported(Mod(name)), c.exported);
    qel_CGuiModHostModule* module = host.ModHostLoadFile(Mod(name));
    ASSERT_TRUE(module->ModIsLoaded()) << module->ModGetLine();
    EXPECT_EQ(module->ModGetExtraExportCnt(), 0);
    EXPECT_FALSE(module->ModIsPinned());
    EXPECT_EQ(module->ModGetWarning(), "");
    EXPECT_FALSE(Has(module->ModGetLine(), "warning")) << module->ModGetLine();
  }
}

TEST(ModHostExports, APlainLibraryLoadsWithAWarningAndCannotBeReloaded) {
  const std::string file = Mod("plain");
  const std::set<std::string> exported = Exported(file);
  ASSERT_GT(exported.size(), kEntryPoints.size() + 5);
  int beyond = 0;
  for (const std::string& name : exported)
    if (kEntryPoints.count(name) == 0 && name != "_end" && name != "_edata" &&
        name != "__bss_start" && name != "_init" && name != "_fini")
      ++beyond;

  qel_CGuiModHost host;
  qel_CGuiModHostModule* module = host.ModHostLoadFile(file);
  ASSERT_TRUE(module->ModIsLoaded()) << module->ModGetLine();
  EXPECT_EQ(module->ModGetExtraExportCnt(), beyond);
  const std::string warning = module->ModGetWarning();
  EXPECT_TRUE(Has(warning, " exports " + std::to_string(beyond) +
                               " symbols beyond its entry points (first "))
      << warning;
  EXPECT_TRUE(Has(warning, ": rebuild it with qelcore_add_module")) << warning;
  const std::string line = module->ModGetLine();
  EXPECT_EQ(line.rfind(file + ": loaded 'plain' (kinds: Kind P); warning: ", 0), 0u) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos);

#if defined(__GNUC__) && !defined(__clang__)
  // GCC makes the static of an inline function a GNU unique symbol.
  ASSERT_TRUE(module->ModIsPinned());
  EXPECT_TRUE(Has(warning, "it cannot be unloaded (")) << warning;
  EXPECT_TRUE(Has(warning, "GNU unique symbol")) << warning;
  // A reload would leave the old build mapped beside the new one: it is
  // held back, and the running build stays with its kinds.
  EXPECT_FALSE(host.ModHostReload(module));
  EXPECT_TRUE(module->ModIsLoaded());
  EXPECT_EQ(module->ModGetIlkCnt(), 1);
  EXPECT_TRUE(Has(module->ModGetReason(), "reload held back: its code cannot be unloaded"))
      << module->ModGetReason();
  EXPECT_TRUE(Has(module->ModGetReason(), "only after a restart")) << module->ModGetReason();
  // Unloaded, its kinds go and its code stays, which the line says; it is
  // not loaded a second time.
  EXPECT_FALSE(host.ModHostUnload(module));
  EXPECT_EQ(module->ModGetState(), qel_CGuiModHostModule::kUnloaded);
  EXPECT_TRUE(Has(module->ModGetLine(), "its code stays loaded")) << module->ModGetLine();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(host.ModHostLoadFile(file), module);
    EXPECT_EQ(module->ModGetState(), qel_CGuiModHostModule::kRefused);
    EXPECT_TRUE(Has(module->ModGetLine(), "refused: its earlier build cannot be unloaded"))
        << module->ModGetLine();
    EXPECT_FALSE(host.ModHostReload(module));
  }
#endif
}
