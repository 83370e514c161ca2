// Unloading a module whose nodes are bound to items of a real wxTreeCtrl
// (through the shipped facade) and whose editing views are open, as an
// editor does it (the testing kit's fixture plays the editor: its module
// client ends the views and deletes the items, then the host drops the
// kinds and unloads the code). Afterwards the rest of the tree works,
// nothing of the module is called (its code is gone: a call would crash,
// and ASan reports any use of its freed objects), every engine block it
// took is back, and a reload brings its kind back.
#include <gtest/gtest.h>
#include <wx/treectrl.h>

#include <string>
#include <vector>

#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/testing/gui_testing_fixture.h"

namespace {

std::string Mod(const std::string& name) {
  return std::string(QEL_TESTMOD_DIR) + "/modhost_" + name + ".so";
}

// Items under the root, with the kind name of the module whose node each
// holds ("-" when unbound or another's).
std::vector<std::string> Items(qel_CGuiTestingFixture& fixture,
                               const std::vector<qel_CGuiModHostModule*>& modules) {
  std::vector<std::string> items;
  wxTreeCtrl* ctrl = fixture.Ctrl();
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = ctrl->GetFirstChild(fixture.Root(), cookie);
       child.IsOk(); child = ctrl->GetNextChild(fixture.Root(), cookie)) {
    qel_CGuiInterfNode* node =
        qel_CGuiInterfNode::NodeOfTreeItemId(&fixture.Tree(), child);
    std::string kind = "-";
    for (qel_CGuiModHostModule* module : modules)
      if (module->ModOwnsObject(node)) kind = module->ModGetIlkName(0);
    items.push_back(
        std::string(fixture.Env().EnvGetPathOfItem(child).GetChars()) + " " +
        kind);
  }
  return items;
}

TEST(ModHostUnloadInTree, ViewsAndNodesGoFirstThenTheCode) {
  qel_CGuiTestingFixture fixture;
  ASSERT_TRUE(fixture.Ok());
  qel_CGuiTestingEnv& env = fixture.Env();
  env.WriteFile("a1.test", "one");
  env.WriteFile("a2.test", "two");
  env.WriteFile("b.testb", "three");
  env.WriteFile("sub/a3.test", "four");
  env.WriteFile("notes.txt", "nobody's");
  const int baseline = fixture.Heap().Live();

  qel_CGuiModHostModule* b = fixture.LoadModule(Mod("good_b"));
  ASSERT_TRUE(b->ModIsLoaded()) << b->ModGetLine();
  const int withB = fixture.Heap().Live();  // B's kind
  qel_CGuiModHostModule* a = fixture.LoadModule(Mod("good_a"));
  ASSERT_TRUE(a->ModIsLoaded()) << a->ModGetLine();
  EXPECT_EQ(fixture.AddProject(), 4);
  ASSERT_NE(env.EnvOpenEdit("a1.test"), nullptr);
  ASSERT_NE(env.EnvOpenEdit("sub/a3.test"), nullptr);
  qel_CGuiInterfDep* bEdit = env.EnvOpenEdit("b.testb");
  ASSERT_NE(bEdit, nullptr);
  qel_CUtilPtr<qel_CGuiInterfProp> prop = a->ModGetIlkAt(0)->CreateProp();
  env.EnvShowProp(prop);
  prop = nullptr;
  EXPECT_EQ(env.OpenEdits().size(), 3u);

  EXPECT_TRUE(fixture.UnloadModule(a)) << a->ModGetLine();
  EXPECT_EQ(a->ModGetLine(), Mod("good_a") + ": unloaded");
  EXPECT_EQ(env.OpenEdits(), std::vector<qel_CGuiInterfDep*>{bEdit});
  EXPECT_EQ(env.ShownProp(), nullptr);
  // The rest of the tree is as it was, and works.
  EXPECT_EQ(Items(fixture, {a, b}),
            (std::vector<std::string>{"b.testb Kind B", "notes.txt -", "sub -"}));
  qel_CUtilSet<qel_CUtilStr> results;
  b->ModGetIlkAt(0)->SelfTest(results);
  fixture.Clear();
  EXPECT_EQ(fixture.Heap().Live(), withB);

  // Its new build: the kind is back, and binds again.
  EXPECT_TRUE(fixture.ReloadModule(a)) << a->ModGetLine();
  EXPECT_EQ(fixture.AddProject(), 4);
  EXPECT_NE(env.EnvOpenEdit("a2.test"), nullptr);
  EXPECT_TRUE(fixture.UnloadModule(b));
  EXPECT_TRUE(fixture.UnloadModule(a));
  EXPECT_EQ(fixture.BoundItems(), 0);
  EXPECT_TRUE(env.OpenEdits().empty());
  fixture.Clear();
  EXPECT_EQ(fixture.Heap().Live(), baseline);
}

}  // namespace
