// The sample editor hosts its kinds as modules: a module unloaded while its
// nodes are in the real tree and its views are open takes all of them with
// it (nothing of it is called afterwards: the code is unmapped, so a stale
// call would crash, under ASan as in plain builds), unsaved documents of its
// kinds hold an unload or reload back and keep the files as they were, and
// a reload (by hand or on a new build of the file) binds every item again.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/treectrl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/editor_close_dialog.h"
#include "env/editor_env.h"
#include "frame/editor_frame.h"
#include "frame/editor_modules_dialog.h"
#include "examples/editor_test_frame.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_own.h"
#include "gui/interf/gui_interf_tree.h"
#include "gui/modhost/gui_modhost_module.h"
#include "support/test_files.h"
#include "util/base/util_eye.h"
#include "util/base/util_snk.h"

namespace fs = std::filesystem;

namespace {

// Whether a file whose name ends in `name` is mapped into the process,
// or a private in-memory copy named after it ("/memfd:<name> (deleted)").
bool Mapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  const std::string copy = "/memfd:" + name + " (deleted)";
  const auto endsWith = [&line](const std::string& end) {
    return line.size() >= end.size() &&
           line.compare(line.size() - end.size(), end.size(), end) == 0;
  };
  while (std::getline(maps, line))
    if (endsWith(name) || endsWith(copy)) return true;
  return false;
}

// A scratch project with one resource of each sample kind:
//   doc.txt, sub/note.md (text), data.bin (binary), sub (folder)
// opened in a headless frame with the modules given.
class EditorModules : public testing::Test {
 protected:
  void SetUp() override {
    m_Base = qel_TestMakeScratch("qel_editor_modules_");
    ASSERT_FALSE(m_Base.empty());
    m_Project = m_Base / "project";
    fs::create_directories(m_Project / "sub");
    qel_TestWriteAll(m_Project / "doc.txt", "hello");
    qel_TestWriteAll(m_Project / "sub" / "note.md", "# note");
    qel_TestWriteAll(m_Project / "data.bin", std::string("\x01\x00\x02", 3));
  }

  void TearDown() override {
    qel_TestEndEditor(m_Frame, m_Base);
  }

  void Open(const std::vector<std::string>& files, const std::string& folder,
            bool headless = true) {
    m_Frame = new qel_CEditorFrame(headless);
    m_Frame->LoadModules(files, folder);
    ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
  }

  qel_CEditorEnv& Env() { return m_Frame->Env(); }

  qel_CGuiModHostModule* Module(const std::string& name) {
    qel_CGuiModHost& host = m_Frame->Modules().Host();
    for (int i = 0; i < host.ModHostGetCnt(); ++i)
      if (host.ModHostGetAt(i)->ModGetName() == name) return host.ModHostGetAt(i);
    return nullptr;
  }

  qel_CGuiInterfNode* NodeOf(const std::string& path) {
    wxTreeItemId item;
    Env().EnvFindItemOfPath(item, path.c_str());
    return item.IsOk() ? qel_CGuiInterfNode::NodeOfTreeItemId(Env().EnvGetTree(), item)
                       : nullptr;
  }

  // Every folder listed first: the whole project's items.
  // The status bar's counts of modules and items.
  std::string Status() {
    m_Frame->UpdateStatus();
    return m_Frame->GetStatusBar()->GetStatusText(1).utf8_string();
  }

  void Count(int& total, int& bound) {
    m_Frame->ListAll();
    m_Frame->CountItems(total, bound);
  }

  fs::path m_Base;
  fs::path m_Project;
  qel_CEditorFrame* m_Frame = nullptr;
};

const std::string kModules = QEL_EDITOR_MODULES_DIR;

}  // namespace

// Each module in turn is unloaded while the item of one of its resources is
// selected (its editing view and panel open, its nodes in the tree): its
// views and nodes go, its file is unmapped, the other kinds still bind, and
// the editor goes on working on the same tree.
TEST_F(EditorModules, UnloadWithLiveNodesAndOpenViews) {
  const struct {
    const char* module;
    const char* path;   // selected: a resource of the module's kind
    int unbound;        // items left without a node once it is gone
  } cases[] = {
      {"text", "doc.txt", 2},
      {"binary", "data.bin", 1},
      {"folder", "sub", 2},  // the project folder and sub
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    Open({}, kModules);
    ASSERT_TRUE(m_Frame->SelectPath(c.path));
    qel_CUtilEye<qel_CGuiInterfDep> edit(Env().EnvGetActiveDep());
    qel_CUtilEye<qel_CGuiInterfDep> node(NodeOf(c.path));
    ASSERT_NE(static_cast<qel_CGuiInterfDep*>(edit), nullptr);
    ASSERT_NE(static_cast<qel_CGuiInterfDep*>(node), nullptr);
    int total = 0;
    int bound = 0;
    Count(total, bound);
    ASSERT_EQ(bound, total);
    const std::string file = fs::path(Module(c.module)->ModGetFile()).filename();
    ASSERT_TRUE(Mapped(file));

    ASSERT_TRUE(m_Frame->Modules().Unload(Module(c.module)))
        << Module(c.module)->ModGetLine();
    EXPECT_EQ(static_cast<qel_CGuiInterfDep*>(edit), nullptr);
    EXPECT_EQ(static_cast<qel_CGuiInterfDep*>(node), nullptr);
    EXPECT_FALSE(Mapped(file));
    EXPECT_EQ(Env().EnvFindIlkOfPath(c.path), nullptr);
    int after = 0;
    Count(after, bound);
    EXPECT_EQ(after, total);  // the tree is filled again, every entry shown
    EXPECT_EQ(bound, total - c.unbound);
    EXPECT_EQ(NodeOf(c.path), nullptr);
    EXPECT_EQ(Status().rfind("2 modules (1 not loaded), ", 0), 0u) << Status();

    // The editor keeps working without it.
    EXPECT_TRUE(m_Frame->SelectPath(c.path));
    qel_CUtilSet<qel_CUtilStr> results;
    m_Frame->RunSelfTests(results);
    for (int i = 0; i < results.GetCnt(); ++i) {
      const std::string line = results.GetAt(i).GetChars();
      EXPECT_EQ(line.find("FAIL"), std::string::npos) << line;
      EXPECT_NE(line.rfind(std::string(c.module) + ".", 0), 0u) << line;
    }
    m_Frame->RebuildTree();

    // Loaded again, it binds its resources again.
    m_Frame->Modules().Load({(fs::path(kModules) / (file)).string()}, "");
    Count(after, bound);
    EXPECT_EQ(bound, total);
    EXPECT_NE(NodeOf(c.path), nullptr);
    EXPECT_EQ(Status(), "3 modules, " + std::to_string(total) + " items loaded");
    m_Frame->Shutdown();
    delete m_Frame;
    m_Frame = nullptr;
  }
}

// A changed document of the module's kind holds an unload and a reload
// back (headless, no one is asked: the module is kept), with the reason in
// the module's line; its view stays open and its file stays as it was.
// Saved, the reload goes through and the document's view is open again.
TEST_F(EditorModules, UnsavedDocumentHoldsReloadBack) {
  Open({}, kModules);
  ASSERT_TRUE(m_Frame->SelectPath("doc.txt"));
  qel_CUtilEye<qel_CGuiInterfDep> edit(Env().EnvGetActiveDep());
  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = Env().EnvFindChunk("doc.txt");
  ASSERT_NE(chunk, nullptr);
  chunk->SetData("changed", 7);
  Env().EnvChunkChanged(chunk, nullptr);
  ASSERT_TRUE(Env().AnyDirty());

  qel_CGuiModHostModule* text = Module("text");
  EXPECT_FALSE(m_Frame->Modules().Unload(text));
  EXPECT_TRUE(text->ModIsLoaded());
  EXPECT_NE(text->ModGetLine().find("unsaved changes in doc.txt"), std::string::npos)
      << text->ModGetLine();
  EXPECT_NE(static_cast<qel_CGuiInterfDep*>(edit), nullptr);
  EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), "hello");

  // The other modules reload; the tree is filled again around the document.
  EXPECT_EQ(m_Frame->Modules().ReloadAll(), 2);
  EXPECT_TRUE(text->ModIsLoaded());
  EXPECT_NE(text->ModGetLine().find("unsaved changes in doc.txt"), std::string::npos)
      << text->ModGetLine();
  EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), "hello");
  EXPECT_TRUE(Env().AnyDirty());

  ASSERT_TRUE(Env().SaveAll());
  EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), "changed");
  wxTreeItemId sub;
  Env().EnvFindItemOfPath(sub, "sub");
  ASSERT_TRUE(sub.IsOk());
  Env().EnvGetTree()->TreeGetTreeCtrl()->Expand(sub);
  EXPECT_EQ(m_Frame->Modules().ReloadAll(), 3);
  // The folder that was open is open again, the selection kept.
  Env().EnvFindItemOfPath(sub, "sub");
  ASSERT_TRUE(sub.IsOk());
  EXPECT_TRUE(Env().EnvGetTree()->TreeGetTreeCtrl()->IsExpanded(sub));
  EXPECT_EQ(static_cast<qel_CGuiInterfDep*>(edit), nullptr);  // the old build's
  EXPECT_NE(Env().EnvGetActiveDep(), nullptr);                // the new build's
  wxTreeItemId selected;
  Env().EnvGetSelection(selected);
  EXPECT_EQ(std::string(Env().EnvGetPathOfItem(selected).GetChars()), "doc.txt");
  int total = 0;
  int bound = 0;
  Count(total, bound);
  EXPECT_EQ(bound, total);
}

// With someone to ask, unloading a module whose document has unsaved
// changes asks the close question: save (the file takes the changes),
// discard (the file keeps its bytes and the editor shows them again) or
// cancel, which keeps the module.
TEST_F(EditorModules, UnsavedDocumentIsAskedAboutLikeAClose) {
  const struct {
    int answer;
    bool unloaded;
    const char* file;  // doc.txt on disk afterwards
    const char* shown; // its bytes in the editor once the module is back
  } cases[] = {
      {qel_CEditorCloseDialog::kSave, true, "changed", "changed"},
      {qel_CEditorCloseDialog::kDiscard, true, "hello", "hello"},
      {wxID_CANCEL, false, "hello", "changed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    qel_TestWriteAll(m_Project / "doc.txt", "hello");
    Open({}, kModules, false);
    ASSERT_TRUE(m_Frame->SelectPath("doc.txt"));
    qel_CUtilPtr<qel_CUtilSnkChunk> chunk = Env().EnvFindChunk("doc.txt");
    ASSERT_NE(chunk, nullptr);
    chunk->SetData("changed", 7);
    Env().EnvChunkChanged(chunk, nullptr);
    qel_CGuiModHostModule* text = Module("text");
    bool unloaded = false;
    wxTEST_DIALOG(unloaded = m_Frame->Modules().Unload(text),
                  wxExpectDismissableModal<qel_CEditorCloseDialog>(c.answer));
    EXPECT_EQ(unloaded, c.unloaded);
    EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), c.file);
    if (unloaded) m_Frame->Modules().Load({text->ModGetFile()}, "");
    const qel_CUtilPtr<qel_CUtilSnkChunk> shown = Env().EnvFindChunk("doc.txt");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(shown->GetData()),
                          static_cast<size_t>(shown->GetSize())),
              c.shown);
    EXPECT_EQ(Env().AnyDirty(), !c.unloaded);
    wxTEST_DIALOG(m_Frame->Shutdown(), wxExpectModal<wxMessageDialog>(wxID_NO).Optional());
    delete m_Frame;
    m_Frame = nullptr;
  }
}

// A reload, of every module or of one, opens the views of the selected
// item again, whichever kind's it is, the project folder's included (null:
// as the project opened, its folder selected by the tree itself).
TEST_F(EditorModules, ReloadKeepsTheSelectionsViews) {
  const char* const selections[] = {"", "sub", "doc.txt", "data.bin", nullptr};
  const struct {
    const char* name;
    const char* module;  // null: Modules > Reload
  } reloads[] = {{"every module", nullptr}, {"folder", "folder"}, {"text", "text"}};
  for (const auto& reload : reloads) {
    for (const char* path : selections) {
      SCOPED_TRACE(std::string(reload.name) + ", " + (path ? "'" + std::string(path) + "'" : "none"));
      Open({}, kModules);
      if (path != nullptr) {
        ASSERT_TRUE(m_Frame->SelectPath(path));
      }
      // What is highlighted shows its views, from the start.
      ASSERT_NE(Env().EnvGetActiveDep(), nullptr);
      qel_CUtilEye<qel_CGuiInterfDep> before(Env().EnvGetActiveDep());
      if (reload.module == nullptr)
        EXPECT_EQ(m_Frame->Modules().ReloadAll(), 3);
      else
        EXPECT_TRUE(m_Frame->Modules().Reload(Module(reload.module)));
      wxTreeItemId selected;
      Env().EnvGetSelection(selected);
      qel_CGuiInterfDep* view = Env().EnvGetActiveDep();
      if (path == nullptr) path = "";
      {
        ASSERT_TRUE(selected.IsOk());
        EXPECT_EQ(std::string(Env().EnvGetPathOfItem(selected).GetChars()), path);
        ASSERT_NE(view, nullptr);
        qel_CGuiInterfOwn* own = Env().EnvGetOwnOfDep(view);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(std::string(own->OwnGetDepLabel(view, true, false).GetChars()),
                  *path ? path : "(project)");
        // The panel too: the property area holds more than its hint.
        bool hint = false;
        for (wxWindow* child : m_Frame->GetPropArea()->GetChildren())
          if (auto* text = dynamic_cast<wxStaticText*>(child))
            hint = hint || text->GetLabel() == "(nothing selected)";
        EXPECT_FALSE(hint);
      }
      // A reload of the view's module gives a view of its new build.
      if (reload.module == nullptr) {
        EXPECT_EQ(static_cast<qel_CGuiInterfDep*>(before), nullptr);
      }
      m_Frame->Shutdown();
      delete m_Frame;
      m_Frame = nullptr;
    }
  }
}

// Help > Modules lists what the report lists (the folder, then one line per
// file in load order: the editor's own modules first, then the given file,
// refused ones included) and reloads or unloads the selected module.
TEST_F(EditorModules, ModulesDialogListsAndActs) {
  const fs::path garbage = m_Base / "garbage.so";
  qel_TestWriteAll(garbage, "not a library");
  Open({garbage.string()}, kModules);
  qel_CEditorModulesDialog dialog(m_Frame);
  wxArrayString shown = dialog.Shown();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0], "modules folder: " + kModules);
  const std::vector<std::string> lines = m_Frame->Modules().Lines();
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(shown[i + 1], lines[i]);
  EXPECT_NE(shown[4].find("garbage.so: refused: not a loadable library"), wxString::npos);
  EXPECT_NE(shown[1].find("folder.so: loaded 'folder'"), wxString::npos);
  EXPECT_NE(shown[3].find("binary.so: loaded 'binary'"), wxString::npos);

  const int text = 1;  // the editor's own in their order: folder, text, binary
  ASSERT_LT(static_cast<size_t>(text) + 1, shown.size());
  ASSERT_NE(shown[text + 1].find("loaded 'text'"), wxString::npos);
  EXPECT_TRUE(dialog.Act(text, qel_CEditorModulesDialog::kUnload));
  EXPECT_NE(dialog.Shown()[text + 1].find("unloaded"), wxString::npos);
  EXPECT_EQ(NodeOf("doc.txt"), nullptr);
  EXPECT_TRUE(dialog.Act(text, qel_CEditorModulesDialog::kReload));
  EXPECT_NE(dialog.Shown()[text + 1].find("loaded 'text'"), wxString::npos);
  EXPECT_NE(NodeOf("doc.txt"), nullptr);
  EXPECT_FALSE(dialog.Act(3, qel_CEditorModulesDialog::kReload));  // still garbage
  EXPECT_FALSE(dialog.Act(4, qel_CEditorModulesDialog::kUnload));
}

// A watched module is reloaded once its file has changed and then stayed
// the same for one check (a build still being written is left alone), and
// only once per build. A broken build is refused and the running one stays,
// its items bound; the next good build replaces it.
TEST_F(EditorModules, NewBuildOfTheFileIsReloaded) {
  const fs::path copy = m_Base / "text.so";
  fs::copy_file(fs::path(kModules) / "text.so", copy);
  Open({(fs::path(kModules) / "folder.so").string(), copy.string()}, "");
  qel_CEditorModules& modules = m_Frame->Modules();
  qel_CGuiInterfNode* before = NodeOf("doc.txt");
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(modules.ReloadChanged(), 0);  // nothing changed

  // A new build: same bytes, a later time.
  fs::last_write_time(copy, fs::last_write_time(copy) + std::chrono::seconds(5));
  EXPECT_EQ(modules.ReloadChanged(), 0);  // seen changing: wait one check
  EXPECT_EQ(modules.ReloadChanged(), 1);
  EXPECT_EQ(modules.ReloadChanged(), 0);  // that build is loaded now
  qel_CGuiInterfNode* after = NodeOf("doc.txt");
  EXPECT_NE(after, nullptr);
  EXPECT_NE(Env().EnvGetIlkOfDep(after), nullptr);
  int total = 0;
  int bound = 0;
  Count(total, bound);
  EXPECT_EQ(bound, total - 1);  // data.bin: no binary module loaded

  const std::string good = qel_TestReadAll(copy);
  qel_TestWriteAll(copy, "half a build");
  EXPECT_EQ(modules.ReloadChanged(), 0);
  EXPECT_EQ(modules.ReloadChanged(), 0);  // tried: refused
  qel_CGuiModHostModule* text = Module("text");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->ModIsLoaded());
  EXPECT_NE(text->ModGetLine().find("not a loadable library"), std::string::npos)
      << text->ModGetLine();
  EXPECT_EQ(NodeOf("doc.txt"), after);
  EXPECT_EQ(modules.ReloadChanged(), 0);  // not tried again

  qel_TestWriteAll(copy, good);
  EXPECT_EQ(modules.ReloadChanged(), 0);
  EXPECT_EQ(modules.ReloadChanged(), 1);
  EXPECT_TRUE(text->ModIsLoaded());
  Count(total, bound);
  EXPECT_EQ(bound, total - 1);
}
