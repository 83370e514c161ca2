// Which kind gets a file in the sample editor: kinds are asked level by
// level (specific, general, fallback) whatever the modules' file names and
// the command line's order; within a level the first loaded wins and a
// second claim is reported once, naming both kinds; the editor's own
// modules load first, so a module whose kind name is one of theirs is the
// one refused. Real module files, a real project folder, the editor's own
// frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "env/editor_env.h"
#include "frame/editor_frame.h"
#include "frame/editor_modules_dialog.h"
#include "examples/editor_test_frame.h"
#include "gui/modhost/gui_modhost_module.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

std::string Mod(const std::string& name) {
  return std::string(QEL_DETECTMOD_DIR) + "/editor_detect_" + name + ".so";
}

const std::string kModules = QEL_EDITOR_MODULES_DIR;

class EditorDetect : public testing::Test {
 protected:
  void SetUp() override {
    m_Base = qel_TestMakeScratch("qel_editor_detect_");
    ASSERT_FALSE(m_Base.empty());
    m_Project = m_Base / "project";
    fs::create_directories(m_Project / "sub");
    qel_TestWriteAll(m_Project / "doc.txt", "hello");
    qel_TestWriteAll(m_Project / "note.md", "# note");
    qel_TestWriteAll(m_Project / "sub" / "more.md", "# more");
    // An image by its bytes, under a name no kind knows, and under a
    // text kind's name.
    qel_TestWriteAll(m_Project / "pic.img", std::string("QELIMG\0\x01\x02", 9));
    qel_TestWriteAll(m_Project / "pic.txt", std::string("QELIMG\0\x01\x02", 9));
    qel_TestWriteAll(m_Project / "data.bin", std::string("\x01\x00\x02", 3));
    // Not text, under a text kind's name: the bytes decide.
    qel_TestWriteAll(m_Project / "zeros.txt", std::string("ab\0cd", 5));
  }
  void TearDown() override { qel_TestEndEditor(m_Frame, m_Base); }

  void Open(const std::vector<std::string>& files) {
    m_Frame = new qel_CEditorFrame(true);
    m_Frame->LoadModules(files, kModules);
    ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
    m_Frame->ListAll();
  }

  std::string KindOf(const std::string& path) {
    const bool folder = fs::is_directory(m_Project / path);
    qel_CUtilPtr<qel_CGuiInterfIlk> ilk = m_Frame->Env().DetectIlk(path, folder);
    return ilk != nullptr ? ilk->GetDesc().GetChars() : "";
  }

  fs::path m_Base;
  fs::path m_Project;
  qel_CEditorFrame* m_Frame = nullptr;
};

}  // namespace

// Each row: the modules given with --module, and the kind each file gets.
TEST_F(EditorDetect, KindsAreAskedFromTheMostSpecificDown) {
  const struct {
    std::vector<std::string> modules;
    std::vector<std::pair<std::string, std::string>> kinds;  // path, kind
  } cases[] = {
      // The editor's own alone: text by name, binary for any other bytes.
      {{},
       {{"doc.txt", "Text document"}, {"note.md", "Text document"},
        {"pic.img", "Binary chunk"}, {"data.bin", "Binary chunk"},
        {"zeros.txt", "Binary chunk"}, {"pic.txt", "Binary chunk"},
        {"sub", "Folder"}}},
      // A specific kind by bytes wins over the binary fallback, and over the
      // text kind that knows the name; the rest is as before.
      {{Mod("image")},
       {{"pic.img", "Test image"}, {"pic.txt", "Test image"},
        {"data.bin", "Binary chunk"}, {"doc.txt", "Text document"}}},
      // A specific kind by name wins over the general text kind, which was
      // loaded first.
      {{Mod("mdspecific")},
       {{"note.md", "Test markdown"}, {"sub/more.md", "Test markdown"},
        {"doc.txt", "Text document"}}},
      // Of one level, the first loaded wins: the editor's own.
      {{Mod("mdgeneral")}, {{"note.md", "Text document"}}},
      {{Mod("imgfallback")}, {{"pic.img", "Binary chunk"}}},
      // Both levels at once, given in either order.
      {{Mod("mdgeneral"), Mod("mdspecific"), Mod("image")},
       {{"note.md", "Test markdown"}, {"pic.img", "Test image"}}},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const std::string& m : c.modules) trace += m + " ";
    SCOPED_TRACE(trace);
    Open(c.modules);
    for (int i = 0; i < m_Frame->Modules().Host().ModHostGetCnt(); ++i)
      EXPECT_TRUE(m_Frame->Modules().Host().ModHostGetAt(i)->ModIsLoaded())
          << m_Frame->Modules().Host().ModHostGetAt(i)->ModGetLine();
    for (const auto& kind : c.kinds) EXPECT_EQ(KindOf(kind.first), kind.second) << kind.first;
    // The tree was bound in the same order.
    int total = 0;
    int bound = 0;
    m_Frame->CountItems(total, bound);
    EXPECT_EQ(bound, total);
    qel_TestEndEditor(m_Frame, fs::path());
  }
}

// Two kinds of one level claiming the same files: one line naming both, the
// first loaded named as the one that gets them, however many files and
// detections; Help > Modules and the headless report show it with the order.
TEST_F(EditorDetect, AClashWithinALevelIsReportedOnceWithBothNames) {
  Open({Mod("mdgeneral"), Mod("imgfallback")});
  EXPECT_EQ(KindOf("note.md"), "Text document");
  EXPECT_EQ(KindOf("sub/more.md"), "Text document");
  m_Frame->RebuildTree();
  m_Frame->ListAll();
  const std::vector<std::string>& clashes = m_Frame->Env().ClashLines();
  ASSERT_EQ(clashes.size(), 2u);
  EXPECT_EQ(clashes[0].rfind("kinds 'Text document' and 'General markdown' (both general) claim ", 0),
            0u) << clashes[0];
  EXPECT_NE(clashes[0].find("; 'Text document', loaded first, gets it"), std::string::npos);
  EXPECT_EQ(clashes[1].rfind("kinds 'Binary chunk' and 'Fallback image' (both fallback) claim pic.img", 0),
            0u) << clashes[1];
  const std::string text = m_Frame->ModulesText();
  EXPECT_NE(text.find("detection order (most specific first, load order within a level):\n"
                      "  general: Text document (text), General markdown (markdown2)\n"
                      "  fallback: Folder (folder), Binary chunk (binary), Fallback image (fallimg)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  clash: " + clashes[0] + "\n"), std::string::npos) << text;
  // Help > Modules shows the same under its list.
  qel_CEditorModulesDialog dialog(m_Frame);
  const std::string shown = dialog.ShownOrder().utf8_string();
  EXPECT_NE(shown.find("\n  general: Text document (text), General markdown (markdown2)\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("\n  clash: " + clashes[1]), std::string::npos) << shown;
}

// A module of another name whose kind is named like one of the editor's own
// is refused, whatever the command line's order; the editor's own stays.
TEST_F(EditorDetect, AModuleTakingAKindNameOfTheEditorsOwnIsTheOneRefused) {
  Open({Mod("textclash")});
  qel_CGuiModHost& host = m_Frame->Modules().Host();
  const qel_CGuiModHostModule* clash = host.ModHostFind(Mod("textclash"));
  ASSERT_NE(clash, nullptr);
  EXPECT_EQ(clash->ModGetState(), qel_CGuiModHostModule::kRefused);
  EXPECT_NE(clash->ModGetLine().find("its kind name 'Text document' is taken by " + kModules +
                                     "/text.so"),
            std::string::npos)
      << clash->ModGetLine();
  EXPECT_TRUE(host.ModHostFind(kModules + "/text.so")->ModIsLoaded());
  EXPECT_EQ(KindOf("doc.txt"), "Text document");
}

// A module built as a plain library: its warning is in the report from the
// start, and Modules > Reload says a restart is needed and keeps it running.
TEST_F(EditorDetect, AModuleThatCannotBeUnloadedIsSaidSoBeforeItsReload) {
  Open({QEL_PLAINMOD});
  const qel_CGuiModHostModule* plain = m_Frame->Modules().Host().ModHostFind(QEL_PLAINMOD);
  ASSERT_NE(plain, nullptr);
  ASSERT_TRUE(plain->ModIsLoaded()) << plain->ModGetLine();
  const std::string text = m_Frame->ModulesText();
  EXPECT_NE(text.find(std::string(QEL_PLAINMOD) + ": loaded 'plain' (kinds: Kind P); warning: "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("rebuild it with qelcore_add_module"), std::string::npos) << text;
  if (!plain->ModIsPinned()) return;  // a compiler without GNU unique symbols
  const int before = m_Frame->Modules().ReloadAll();
  EXPECT_EQ(before, 3);  // the editor's own
  EXPECT_TRUE(plain->ModIsLoaded());
  EXPECT_NE(m_Frame->ModulesText().find("reload held back: its code cannot be unloaded"),
            std::string::npos);
  EXPECT_EQ(KindOf("doc.txt"), "Text document");
}

// A development build of one of the editor's own modules, given with
// --module, replaces the installed one: both lines say so, and its kind
// gets the files.
TEST_F(EditorDetect, AModuleOfTheSameNameReplacesTheFoldersOne) {
  const fs::path dev = m_Base / "dev";
  fs::create_directories(dev);
  fs::copy_file(kModules + "/text.so", dev / "text.so");
  const std::string devText = (dev / "text.so").string();
  Open({devText});
  qel_CGuiModHost& host = m_Frame->Modules().Host();
  const qel_CGuiModHostModule* installed = host.ModHostFind(kModules + "/text.so");
  const qel_CGuiModHostModule* given = host.ModHostFind(devText);
  ASSERT_NE(installed, nullptr);
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(installed->ModGetState(), qel_CGuiModHostModule::kUnloaded);
  EXPECT_EQ(installed->ModGetLine(), kModules + "/text.so: unloaded; replaced by " + devText);
  EXPECT_EQ(given->ModGetLine(),
            devText + ": loaded 'text' (kinds: Text document); replaces " + kModules + "/text.so");
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk = m_Frame->Env().DetectIlk("doc.txt", false);
  ASSERT_NE(ilk, nullptr);
  EXPECT_EQ(host.ModHostModuleOfIlk(ilk), given);
  EXPECT_EQ(m_Frame->Modules().LoadedCnt(), 3);
}
