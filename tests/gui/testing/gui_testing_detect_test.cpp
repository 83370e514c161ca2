// The testing kit detects and opens views in the sample editor's order:
// specific kinds before general ones before fallbacks, whatever the order
// they were registered in; kinds that know a format by its bytes get their
// files and open their views like kinds that know a path; a file that is
// not text goes to a kind that reads bytes before one that knows its name;
// a second claim within a level is reported once, naming both kinds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/treectrl.h>

#include <string>
#include <utility>
#include <vector>

#include "gui/interf/gui_interf_node.h"
#include "gui/testing/gui_testing_fixture.h"

namespace {

bool StartsWith(qel_CUtilSnkChunk* chunk, const std::string& magic) {
  return chunk != nullptr && static_cast<std::size_t>(chunk->GetSize()) >= magic.size() &&
         std::string(reinterpret_cast<const char*>(chunk->GetData()), magic.size()) == magic;
}

// A view that tells which kind made it and what bytes it was given.
class SeenEdit : public qel_CGuiInterfDep {
 public:
  explicit SeenEdit(std::string made) : kind(std::move(made)) {}
  void DepSetChunk(qel_CUtilSnkChunk* chunk) override {
    bytes = chunk == nullptr ? "(none)"
                             : std::string(reinterpret_cast<const char*>(chunk->GetData()),
                                           static_cast<std::size_t>(chunk->GetSize()));
  }
  void DepDestroy() override { delete this; }
  std::string kind;
  std::string bytes;
};

class KindNode : public qel_CGuiInterfNode {};

// One kind: by the path's ending (empty: any name with a dot), by a magic
// prefix of the bytes (empty: none), or by any bytes at all.
class TestIlk : public qel_CGuiInterfIlk {
 public:
  enum By { kPath, kMagic, kAnyBytes };
  TestIlk(std::string name, By by, std::string what)
      : m_Name(std::move(name)), m_By(by), m_What(std::move(what)) {}
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByPath(const qel_CUtilStr& path) override {
    const std::string p = path.GetChars();
    const bool ends = p.size() >= m_What.size() &&
                      p.compare(p.size() - m_What.size(), m_What.size(), m_What) == 0;
    return m_By == kPath && p.find('.') != std::string::npos && ends ? this : nullptr;
  }
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByChunk(qel_CUtilSnkChunk* chunk) override {
    const bool mine = (m_By == kMagic && StartsWith(chunk, m_What)) ||
                      (m_By == kAnyBytes && chunk != nullptr);
    return mine ? this : nullptr;
  }
  qel_CUtilStr GetDesc() override { return m_Name.c_str(); }
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override {
    return qel_CUtilPtr<qel_CGuiInterfNode>(new KindNode);
  }
  qel_CGuiInterfDep* CreateEdit() override { return new SeenEdit(m_Name); }

 private:
  std::string m_Name;
  By m_By;
  std::string m_What;
};

std::string NameOf(const qel_CUtilPtr<qel_CGuiInterfIlk>& ilk) {
  return ilk != nullptr ? ilk->GetDesc().GetChars() : "(none)";
}

const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

class TestingDetect : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Fixture.Ok());
    // Registered lowest level first: the order of registration must not
    // decide.
    m_Fixture.AddIlk(m_Bytes, qel_kGuiInterfPrecedenceFallback);
    m_Fixture.AddIlk(m_Text, qel_kGuiInterfPrecedenceGeneral);
    m_Fixture.AddIlk(m_Png, qel_kGuiInterfPrecedenceSpecific);
    m_Fixture.AddIlk(m_Magic, qel_kGuiInterfPrecedenceSpecific);
    qel_CGuiTestingEnv& env = m_Fixture.Env();
    env.WriteFile("tex/a.png", kPng + "pixels");
    env.WriteFile("tex/fake.png", "hello, no image");
    env.WriteFile("blob.dat", std::string("\x00\x01\x02\xff", 4));
    env.WriteFile("notes/magic.txt", "MAGIC here");
    env.WriteFile("empty.txt", "");
  }

  qel_CGuiTestingFixture m_Fixture;
  qel_CUtilPtr<qel_CGuiInterfIlk> m_Bytes{new TestIlk("Any bytes", TestIlk::kAnyBytes, "")};
  qel_CUtilPtr<qel_CGuiInterfIlk> m_Text{new TestIlk("Any text", TestIlk::kPath, "")};
  qel_CUtilPtr<qel_CGuiInterfIlk> m_Png{new TestIlk("PNG", TestIlk::kMagic, kPng.substr(0, 8))};
  qel_CUtilPtr<qel_CGuiInterfIlk> m_Magic{new TestIlk("Magic", TestIlk::kMagic, "MAGIC")};
};

TEST_F(TestingDetect, EachFileGoesToTheKindTheEditorGivesItAndOpensItsView) {
  struct Case {
    const char* path;
    const char* kind;
  };
  const Case cases[] = {
      {"tex/a.png", "PNG"},             // specific, by bytes, over a name
      {"tex/fake.png", "Any text"},     // text under an image's name
      {"blob.dat", "Any bytes"},        // not text: bytes before the name
      {"notes/magic.txt", "Magic"},     // specific, by bytes, in a text
      {"empty.txt", "Any text"},        // no bytes to read: the name
      {"tex", "(none)"},                // a folder nobody claims
      {"../tex/a.png", "(none)"},       // outside the project
      {"missing.png", "(none)"},
  };
  qel_CGuiTestingEnv& env = m_Fixture.Env();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(NameOf(env.DetectIlk(c.path)), c.kind);
    qel_CGuiInterfDep* dep = env.EnvOpenEdit(c.path);
    if (std::string(c.kind) == "(none)") {
      EXPECT_EQ(dep, nullptr);
      continue;
    }
    auto* edit = dynamic_cast<SeenEdit*>(dep);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->kind, c.kind);
    EXPECT_EQ(edit->bytes, env.ReadFile(c.path));  // the whole file's chunk
    EXPECT_EQ(NameOf(env.EnvGetIlkOfDep(dep)), c.kind);
    EXPECT_TRUE(env.EnvCloseEdit(dep));
  }
  EXPECT_TRUE(env.Clashes().empty());
}

TEST_F(TestingDetect, AFileThatCannotBeReadOpensNoViewAndSaysSo) {
  qel_CGuiTestingEnv& env = m_Fixture.Env();
  // A named pipe: claimed by its name, but no file to read.
  const std::string pipe = env.EnvResolvePath("pipe.txt").GetChars();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(NameOf(env.DetectIlk("pipe.txt")), "Any text");
  EXPECT_EQ(env.EnvOpenEdit("pipe.txt"), nullptr);
  EXPECT_EQ(env.Errors(), std::vector<std::string>{"cannot open pipe.txt"});
  EXPECT_TRUE(env.OpenEdits().empty());
}

TEST_F(TestingDetect, TheTreeBindsEveryFileToItsKindsNode) {
  EXPECT_EQ(m_Fixture.AddProject(), 5);  // every file, no folder
  qel_CGuiTestingEnv& env = m_Fixture.Env();
  for (const char* path : {"tex/a.png", "blob.dat", "notes/magic.txt"}) {
    SCOPED_TRACE(path);
    wxTreeItemId item;
    env.EnvFindItemOfPath(item, path);
    qel_CGuiInterfNode* node = qel_CGuiInterfNode::NodeOfTreeItemId(&m_Fixture.Tree(), item);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(NameOf(env.EnvGetIlkOfDep(node)), NameOf(env.DetectIlk(path)));
  }
}

TEST_F(TestingDetect, PathsAloneOrBytesAloneAreAskedLevelByLevel) {
  qel_CGuiTestingEnv& env = m_Fixture.Env();
  EXPECT_EQ(NameOf(env.EnvFindIlkOfPath("tex/a.png")), "Any text");
  EXPECT_EQ(NameOf(env.EnvFindIlkOfPath("folder")), "(none)");
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = env.EnvReadFile("tex/a.png");
  EXPECT_EQ(NameOf(env.EnvFindIlkOfChunk(chunk)), "PNG");
  chunk = env.EnvReadFile("notes/magic.txt");
  EXPECT_EQ(NameOf(env.EnvFindIlkOfChunk(chunk)), "Magic");
  chunk = env.EnvReadFile("tex/fake.png");
  EXPECT_EQ(NameOf(env.EnvFindIlkOfChunk(chunk)), "Any bytes");
  EXPECT_EQ(env.EnvFindIlkOfChunk(nullptr), nullptr);
}

TEST_F(TestingDetect, ASecondClaimWithinALevelIsReportedOnceWithBothNames) {
  qel_CUtilPtr<qel_CGuiInterfIlk> other(new TestIlk("Other PNG", TestIlk::kMagic,
                                                    kPng.substr(0, 8)));
  m_Fixture.AddIlk(other, qel_kGuiInterfPrecedenceSpecific);
  qel_CGuiTestingEnv& env = m_Fixture.Env();
  env.WriteFile("tex/b.png", kPng);
  EXPECT_EQ(NameOf(env.DetectIlk("tex/a.png")), "PNG");  // registered first
  EXPECT_EQ(NameOf(env.DetectIlk("tex/b.png")), "PNG");
  ASSERT_EQ(env.Clashes().size(), 1u);
  EXPECT_EQ(env.Clashes()[0],
            "kinds 'PNG' and 'Other PNG' (both specific) claim tex/a.png; 'PNG', "
            "loaded first, gets it");
  // Levels apart, no clash: the text kind claims the name of every file.
  EXPECT_EQ(NameOf(env.DetectIlk("notes/magic.txt")), "Magic");
  EXPECT_EQ(env.Clashes().size(), 1u);
  m_Fixture.RemoveIlk(other);
}

}  // namespace
