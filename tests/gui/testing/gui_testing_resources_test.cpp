// Resources embedded in a module, through the testing kit as an author
// uses it: the module's kind registers its icon in IlkInit before any
// project file exists, its self test finds every embedded file byte for
// byte, and the kit's environment takes icons as data URIs or project files
// only when their bytes are an image. The data URI helpers themselves are
// checked on a table of payloads, from empty to every byte value, and of
// damaged texts. This executable has no resource table of its own: the
// look-ups answer "none" instead of failing to link.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "gui/interf/gui_interf_module.h"
#include "gui/interf/gui_interf_resource.h"
#include "gui/testing/gui_testing_fixture.h"

namespace {

std::string SourceFile(const std::string& name) {
  std::ifstream in(std::string(QEL_RESMOD_SOURCE_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ModuleResources, IconRegisteredAtLoadAndEveryFileEmbeddedAsItIs) {
  qel_CGuiTestingFixture fixture;
  ASSERT_TRUE(fixture.Ok());
  qel_CGuiModHostModule* module = fixture.LoadModule(QEL_RESMOD_FILE);
  ASSERT_TRUE(module->ModIsLoaded()) << module->ModGetLine();
  // Loaded, nothing in the project yet: the icon is known all the same.
  EXPECT_EQ(fixture.Env().CallCnt("EnvRegisterIcon resmod"), 1);
  EXPECT_GE(fixture.Env().EnvGetIconIdx("resmod"), 0);
  EXPECT_EQ(fixture.BoundItems(), 0);

  const qel_CGuiTestingSelfTest report =
      fixture.RunSelfTest(module->ModGetIlkAt(0), {{"a.res", "x"}, {"b.txt", "y"}});
  EXPECT_TRUE(report.Passed()) << report.Text();
  EXPECT_EQ(report.lines, std::vector<std::string>{"resmod.node: ok"});
  EXPECT_EQ(report.boundItems, 1);
  EXPECT_TRUE(fixture.UnloadModule(module)) << module->ModGetLine();
}

TEST(ModuleResources, CodeWithoutATableOrEntryFindsNone) {
  EXPECT_EQ(qel_GuiInterfResourceCnt(), 0);
  EXPECT_EQ(qel_GuiInterfResourceAt(0), nullptr);
  EXPECT_EQ(qel_GuiInterfResourceFind("icon.png"), nullptr);
  EXPECT_STREQ(qel_GuiInterfModuleGetFile(), "");  // no module entry here
  qel_CGuiTestingEnv env;
  EXPECT_FALSE(qel_GuiInterfRegisterIconResource(&env, "icon", "icon.png"));
  EXPECT_FALSE(qel_GuiInterfRegisterIconResource(nullptr, "icon", "icon.png"));
  EXPECT_EQ(env.CallCnt("EnvRegisterIcon"), 0);
}

TEST(DataUri, EveryPayloadComesBackAsItWent) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string payloads[] = {"", "a", "ab", "abc", "abcd", std::string(1, '\0'),
                                  std::string("\0\xff\0", 3), all,
                                  SourceFile("icon.png")};
  for (const std::string& payload : payloads) {
    const std::string uri = qel_GuiInterfDataUriOf(payload.data(), payload.size(), "image/png");
    EXPECT_EQ(uri.rfind("data:image/png;base64,", 0), 0u) << uri;
    EXPECT_TRUE(qel_GuiInterfIsDataUri(uri.c_str()));
    std::string back = "stale";
    EXPECT_TRUE(qel_GuiInterfBytesOfDataUri(uri.c_str(), back)) << uri;
    EXPECT_EQ(back, payload) << uri;
  }
  EXPECT_EQ(qel_GuiInterfDataUriOf("abc", 3), "data:;base64,YWJj");
  EXPECT_EQ(qel_GuiInterfDataUriOf(nullptr, 0), "data:;base64,");
  EXPECT_EQ(qel_GuiInterfDataUriOf(nullptr, 3), "");
}

TEST(DataUri, TextsAreReadOrRefusedAsTheyStand) {
  struct Case {
    const char* text;
    bool ok;
    std::string bytes;
  };
  const Case cases[] = {
      {"data:,plain%20text", true, "plain text"},
      {"data:text/plain,%41%42c", true, "ABc"},
      {"data:,", true, ""},
      {"data:;base64,YQ==", true, "a"},
      {"data:;base64,YWI=", true, "ab"},
      {"data:;base64,YQ", true, "a"},          // padding may be left out
      {"data:;base64,-_8=", true, "\xfb\xff"},  // the URL-safe alphabet too
      {"data:;base64,YQ==YQ==", false, ""},    // data after the padding
      {"data:;base64,Y", false, ""},           // half a byte
      {"data:;base64,YQ===", false, ""},
      {"data:;base64,Y Q==", false, ""},
      {"data:,bad%4", false, ""},
      {"data:,bad%zz", false, ""},
      {"data:no comma", false, ""},
      {"icon.png", false, ""},
      {"", false, ""},
      {nullptr, false, ""},
  };
  for (const Case& c : cases) {
    std::string bytes = "stale";
    EXPECT_EQ(qel_GuiInterfBytesOfDataUri(c.text, bytes), c.ok)
        << (c.text != nullptr ? c.text : "(null)");
    EXPECT_EQ(bytes, c.bytes) << (c.text != nullptr ? c.text : "(null)");
  }
}

TEST(DataUri, TheKitsEnvironmentTakesOnlyImagesAsIcons) {
  qel_CGuiTestingEnv env;
  const std::string png = SourceFile("icon.png");
  const std::string text = "alpha 1\n";
  ASSERT_TRUE(env.WriteFile("icons/a.png", png));
  ASSERT_TRUE(env.WriteFile("note.png", text));
  struct Case {
    const char* name;
    std::string file;
    bool ok;
  };
  const Case cases[] = {
      {"uri", qel_GuiInterfDataUriOf(png.data(), png.size(), "image/png"), true},
      {"uri-untyped", qel_GuiInterfDataUriOf(png.data(), png.size()), true},
      {"file", "icons/a.png", true},
      {"uri-text", qel_GuiInterfDataUriOf(text.data(), text.size()), false},
      {"uri-cut", qel_GuiInterfDataUriOf(png.data(), png.size() / 2), false},
      {"uri-empty", qel_GuiInterfDataUriOf(nullptr, 0), false},
      {"uri-damaged", "data:;base64,%%%", false},
      {"file-text", "note.png", false},
      {"file-missing", "icons/none.png", false},
      {"file-outside", "../a.png", false},
      {"folder", "icons", false},
      {"", qel_GuiInterfDataUriOf(png.data(), png.size()), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(env.EnvRegisterIcon(c.name, c.file.c_str()), c.ok) << c.name;
    EXPECT_EQ(env.EnvGetIconIdx(c.name) >= 0, c.ok) << c.name;
  }
}

}  // namespace
