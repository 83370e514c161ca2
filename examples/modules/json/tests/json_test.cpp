// The json module, tested with the qelcore testing kit: the outline of
// valid and broken documents, then the built module itself, loaded by the
// module host as an editor loads it, with its kind's self test over sample
// files and its editing view on a real tree control.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <string>
#include <vector>

#include "gui/interf/gui_interf_ilk.h"
#include "gui/testing/gui_testing_fixture.h"
#include "gui/testing/gui_testing_wx.h"
#include "json_doc.h"

namespace {

JsonOutline Parse(const std::string& text) {
  return JsonParse(text.data(), text.size());
}

std::vector<std::string> Labels(const JsonEntry& entry) {
  std::vector<std::string> labels;
  for (const JsonEntry& child : entry.children) labels.push_back(child.label);
  return labels;
}

TEST(JsonOutline, ValidDocumentsGiveOneEntryPerMemberAndItem) {
  const JsonOutline o = Parse(
      "{\"a\": 1, \"b\": [true, null, -0.5e+3], \"c\": {\"d\": \"\\u00e9\\ud83d\\ude00\"},"
      " \"e\": {}, \"f\": []}");
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.root.label, "{5}");
  EXPECT_EQ(Labels(o.root), (std::vector<std::string>{
                                "a: 1", "b: [3]", "c: {1}", "e: {0}", "f: [0]"}));
  EXPECT_EQ(Labels(o.root.children[1]),
            (std::vector<std::string>{"[0]: true", "[1]: null", "[2]: -0.5e+3"}));
  EXPECT_EQ(o.root.children[2].children[0].label,
            "d: \"\xC3\xA9\xF0\x9F\x98\x80\"");  // escapes become UTF-8
  EXPECT_EQ(o.keys, 6);
  EXPECT_EQ(o.depth, 2);
  EXPECT_EQ(Parse(" 42 ").root.label, "42");
  EXPECT_EQ(Parse("\"x\"").depth, 0);
  const std::string longText(100, 'x');
  EXPECT_EQ(Parse("\"" + longText + "\"").root.label,
            "\"" + std::string(60, 'x') + "...\"");
}

TEST(JsonOutline, BrokenDocumentsSayWhereAndKeepWhatWasRead) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"", "line 1, column 1: expected a value"},
      {"{\"a\": 1,\n  \"b\" 2}", "line 2, column 7: expected ':' after the key"},
      {"[1, 2", "line 1, column 6: expected ',' or ']'"},
      {"{\"a\": 01}", "line 1, column 8: a number may not start with 0"},
      {"[1.]", "line 1, column 4: expected digits after '.'"},
      {"[tru]", "line 1, column 5: expected 'true'"},
      {"\"abc", "line 1, column 5: unterminated string"},
      {"\"a\tb\"", "line 1, column 3: control character in a string"},
      {"\"\\x\"", "line 1, column 3: unknown escape"},
      {"\"\\ud83d\"", "line 1, column 8: unpaired surrogate"},
      {"\"\\u12\"", "line 1, column 6: expected four hex digits after \\u"},
      {"{} []", "line 1, column 4: text after the document"},
      {"{1: 2}", "line 1, column 2: expected a key in quotes"},
      {"\"\xC3\xA9\" x", "line 1, column 5: text after the document"},
      {std::string(300, '['), "line 1, column 257: nested deeper than 256"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(Parse(c.text).error, c.error);
  }
  const JsonOutline partial = Parse("{\"a\": 1, \"b\": [2, x]}");
  EXPECT_EQ(Labels(partial.root), (std::vector<std::string>{"a: 1", "b: "}));
  EXPECT_EQ(Labels(partial.root.children[1]),
            (std::vector<std::string>{"[0]: 2", "[1]: "}));
  // Nothing past the given size is read.
  EXPECT_EQ(JsonParse("[1]", 2).error, "line 1, column 3: expected ',' or ']'");
  EXPECT_EQ(JsonParse(nullptr, 5).error, "line 1, column 1: expected a value");
}

// The module as an editor gets it: loaded by the fixture's module host,
// checked, its kind registered; unloaded by the fixture at the end.
class JsonModule : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Fixture.Ok());
    m_Module = m_Fixture.LoadModule(JSON_MODULE_FILE);
    ASSERT_TRUE(m_Module->ModIsLoaded()) << m_Module->ModGetLine();
    ASSERT_EQ(m_Module->ModGetIlkCnt(), 1);
    m_Ilk = m_Module->ModGetIlkAt(0);
  }

  qel_CGuiTestingFixture m_Fixture;
  qel_CGuiModHostModule* m_Module = nullptr;
  qel_CGuiInterfIlk* m_Ilk = nullptr;
};

TEST_F(JsonModule, ItsSelfTestPassesAndLeaksNothing) {
  EXPECT_EQ(m_Module->ModGetLine(),
            std::string(JSON_MODULE_FILE) + ": loaded 'json' (kinds: JSON document)");
  const qel_CGuiTestingSelfTest report = m_Fixture.RunSelfTest(
      m_Ilk, {{"config/app.json", "{\"port\": 8080}"},
              {"broken.json", "{"},
              {"notes.txt", "not json"}});
  EXPECT_TRUE(report.Passed()) << report.Text();
  EXPECT_EQ(report.lines,
            (std::vector<std::string>{"json.edit: ok", "json.prop: ok"}));
  EXPECT_EQ(report.boundItems, 2);  // the two .json files, any folder
}

TEST_F(JsonModule, ItsViewShowsTheKeysAndFollowsTheFile) {
  qel_CGuiTestingEnv& env = m_Fixture.Env();
  env.WriteFile("app.JSON", "{\"port\": 8080, \"hosts\": [\"a\", \"b\"]}");
  m_Fixture.AddProject();
  qel_CGuiInterfDep* edit = env.EnvOpenEdit("app.JSON");
  ASSERT_NE(edit, nullptr);
  auto* view = dynamic_cast<wxWindow*>(edit);
  ASSERT_NE(view, nullptr);  // a window in the edit area, for the editor
  EXPECT_EQ(view->GetParent(), m_Fixture.EditParent());
  wxTreeCtrl* tree = nullptr;
  for (wxWindow* child : view->GetChildren())
    if (auto* t = dynamic_cast<wxTreeCtrl*>(child)) tree = t;
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), true), 4u);

  env.WriteFile("app.JSON", "[1,");
  env.EnvFileChanged("app.JSON");
  EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), true), 2u);
  wxStaticText* status = nullptr;
  for (wxWindow* child : view->GetChildren())
    if (auto* s = dynamic_cast<wxStaticText*>(child)) status = s;
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->GetLabel(),
            "invalid JSON: line 1, column 4: expected a value");
  EXPECT_TRUE(env.EnvCloseEdit(edit));

  m_Ilk->CreateNewFile("made.json");
  EXPECT_EQ(env.ReadFile("made.json"), "{}\n");

  // Unloaded with its node in the tree and a view open, as an editor does.
  ASSERT_NE(env.EnvOpenEdit("app.JSON"), nullptr);
  EXPECT_TRUE(m_Fixture.UnloadModule(m_Module)) << m_Module->ModGetLine();
  EXPECT_EQ(m_Fixture.BoundItems(), 0);
  EXPECT_TRUE(env.OpenEdits().empty());
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qel_CGuiTestingWx wx(argc, argv);  // a real wxWidgets app (Xvfb headless)
  if (!wx.Ok()) return 1;
  return RUN_ALL_TESTS();
}
