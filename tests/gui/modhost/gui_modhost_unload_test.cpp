// Unloading a module whose nodes are bound to items of a real wxTreeCtrl
// (through the shipped facade) and whose editing views are open, as an
// editor does it: the client ends the views and deletes the items, the
// host drops the kinds and unloads the code. Afterwards the rest of the tree
// works, nothing of the module is called (its code is gone: a call would
// crash, and ASan reports any use of its freed objects), every engine block
// it took is back, and a reload brings its kind back.
#include <gtest/gtest.h>
#include <wx/treectrl.h>

#include <string>
#include <vector>

#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/modhost/gui_modhost_host.h"
#include "gui/testing/gui_testing_fixture.h"

namespace {

std::string Mod(const std::string& name) {
  return std::string(QEL_TESTMOD_DIR) + "/modhost_" + name + ".so";
}

// What an editor does around a module's life, on the testing fixture.
class EditorClient : public qel_CGuiModHostClient {
 public:
  explicit EditorClient(qel_CGuiTestingFixture& fixture) : m_Fixture(fixture) {}

  void ModHostLoaded(qel_CGuiModHostModule* module) override {
    for (int i = 0; i < module->ModGetIlkCnt(); ++i)
      m_Fixture.AddIlk(module->ModGetIlkAt(i));
  }

  void ModHostUnloading(qel_CGuiModHostModule* module) override {
    qel_CGuiTestingEnv& env = m_Fixture.Env();
    for (qel_CGuiInterfDep* dep : env.OpenEdits())
      if (module->ModOwnsObject(dep)) {
        EXPECT_TRUE(env.EnvCloseEdit(dep));
      }
    std::vector<wxTreeItemId> doomed;
    Collect(module, m_Fixture.Root(), doomed);
    for (const wxTreeItemId& item : doomed) {
      env.RemoveItem(item);
      qel_CGuiInterfNode::NodeDestroyItem(&m_Fixture.Tree(), item);
    }
    if (module->ModOwnsObject(env.ShownProp())) env.EnvShowProp(nullptr);
    for (int i = 0; i < module->ModGetIlkCnt(); ++i)
      m_Fixture.RemoveIlk(module->ModGetIlkAt(i));
    ++unloads;
  }

  int unloads = 0;

 private:
  // Items whose node is the module's; a doomed item's children go with it.
  void Collect(qel_CGuiModHostModule* module, const wxTreeItemId& parent,
               std::vector<wxTreeItemId>& doomed) {
    wxTreeCtrl* ctrl = m_Fixture.Ctrl();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = ctrl->GetFirstChild(parent, cookie);
         child.IsOk(); child = ctrl->GetNextChild(parent, cookie)) {
      if (module->ModOwnsObject(
              qel_CGuiInterfNode::NodeOfTreeItemId(&m_Fixture.Tree(), child)))
        doomed.push_back(child);
      else
        Collect(module, child, doomed);
    }
  }

  qel_CGuiTestingFixture& m_Fixture;
};

// Items under the root with their node's kind name ("-" when unbound).
std::vector<std::string> Items(qel_CGuiTestingFixture& fixture,
                               qel_CGuiModHost& host) {
  std::vector<std::string> items;
  wxTreeCtrl* ctrl = fixture.Ctrl();
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = ctrl->GetFirstChild(fixture.Root(), cookie);
       child.IsOk(); child = ctrl->GetNextChild(fixture.Root(), cookie)) {
    const std::string path =
        fixture.Env().EnvGetPathOfItem(child).GetChars();
    qel_CGuiInterfNode* node =
        qel_CGuiInterfNode::NodeOfTreeItemId(&fixture.Tree(), child);
    std::string kind = "-";
    for (int m = 0; node != nullptr && m < host.ModHostGetCnt(); ++m)
      if (host.ModHostGetAt(m)->ModOwnsObject(node))
        kind = host.ModHostGetAt(m)->ModGetName() + "/" +
               host.ModHostGetAt(m)->ModGetIlkName(0);
    items.push_back(path + " " + kind);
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
  {
    EditorClient client(fixture);
    qel_CGuiModHost host(&client);
    qel_CGuiModHostModule* b = host.ModHostLoadFile(Mod("good_b"));
    ASSERT_TRUE(b->ModIsLoaded()) << b->ModGetLine();
    const int withB = fixture.Heap().Live();  // B's kind
    qel_CGuiModHostModule* a = host.ModHostLoadFile(Mod("good_a"));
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

    EXPECT_TRUE(host.ModHostUnload(a)) << a->ModGetLine();
    EXPECT_EQ(client.unloads, 1);
    EXPECT_EQ(a->ModGetLine(), Mod("good_a") + ": unloaded");
    EXPECT_EQ(env.OpenEdits(), std::vector<qel_CGuiInterfDep*>{bEdit});
    EXPECT_EQ(env.ShownProp(), nullptr);
    // The rest of the tree is as it was, and works.
    EXPECT_EQ(Items(fixture, host),
              (std::vector<std::string>{"b.testb test module/Kind B",
                                        "notes.txt -", "sub -"}));
    qel_CUtilSet<qel_CUtilStr> results;
    b->ModGetIlkAt(0)->SelfTest(results);
    fixture.Clear();
    EXPECT_EQ(fixture.Heap().Live(), withB);

    // Its new build: the kind is back, and binds again.
    EXPECT_TRUE(host.ModHostReload(a)) << a->ModGetLine();
    EXPECT_EQ(fixture.AddProject(), 4);
    EXPECT_NE(env.EnvOpenEdit("a2.test"), nullptr);
  }
  // The host's end unloads the rest the same way.
  EXPECT_EQ(fixture.BoundItems(), 0);
  EXPECT_TRUE(env.OpenEdits().empty());
  fixture.Clear();
  EXPECT_EQ(fixture.Heap().Live(), baseline);
}

}  // namespace
