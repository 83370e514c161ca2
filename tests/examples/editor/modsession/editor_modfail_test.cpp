// Modules that fail do not take the editor down. Each case loads a test
// module that throws from one operation the editor calls (its kind-adding
// function, the kind's detection, icons, creators, self test and init, the
// node's, editing view's and panel's operations, an event handler of its
// own window) into the editor's own frame, beside the sample kinds, while
// a text document has unsaved changes; the operation is then triggered as a
// user would (opening the project, selecting its file, leaving it, running
// the self tests, unloading the module). For each: the editor goes on, the
// failure's one line names the module's file, the kind, the operation and
// the exception's text, the module is marked failed until it is unloaded,
// and the dirty document keeps its text, unsaved, with its file untouched.
//
// The process's application is the editor's own (qel_CEditorAppBase), so
// that an exception from a module's window reaches its main-loop handler;
// the click goes through the display server (Xvfb).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/init.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/editor_appbase.h"
#include "frame/editor_frame.h"
#include "examples/editor_test_frame.h"
#include "gui/modhost/gui_modhost_module.h"
#include "support/test_files.h"
#include "util/base/util_snk.h"

namespace fs = std::filesystem;

namespace {

std::string FailMod(const std::string& op) {
  return std::string(QEL_FAILMOD_DIR) + "/failmod_" + op + ".so";
}

std::string Text(const qel_CUtilPtr<qel_CUtilSnkChunk>& chunk) {
  return chunk == nullptr ? std::string("(none)")
                          : std::string(reinterpret_cast<const char*>(chunk->GetData()),
                                        static_cast<size_t>(chunk->GetSize()));
}

void Settle(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    wxYield();
    wxMilliSleep(5);
  }
}

// What the user does to reach the failing operation, after the module was
// loaded into the open project.
enum Trigger {
  kLoad,      // nothing more: loading it listed the project again
  kSelect,    // selects its file (views and panel open)
  kLeave,     // selects its file, then another document (its preview goes)
  kSelfTest,  // runs every kind's self test
  kUnload,    // selects its file, then unloads the module
  kSave,      // selects its file, changes it and saves it
};

// A scratch project: doc.txt (text, made dirty), blob.fail (the failing
// kind's), sub/note.md; the sample modules loaded.
class EditorModFail : public testing::Test {
 protected:
  void SetUp() override {
    m_Base = qel_TestMakeScratch("qel_editor_modfail_");
    ASSERT_FALSE(m_Base.empty());
    m_Project = m_Base / "project";
    fs::create_directories(m_Project / "sub");
    qel_TestWriteAll(m_Project / "doc.txt", "hello");
    qel_TestWriteAll(m_Project / "blob.fail", "qelfail\n");
    qel_TestWriteAll(m_Project / "sub" / "note.md", "# note");
  }
  void TearDown() override { qel_TestEndEditor(m_Frame, m_Base); }

  // Opens the project with the sample modules and leaves doc.txt dirty.
  void Open(bool headless) {
    m_Frame = new qel_CEditorFrame(headless);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
    ASSERT_TRUE(m_Frame->SelectPath("doc.txt"));
    qel_CUtilPtr<qel_CUtilSnkChunk> chunk = Env().EnvFindChunk("doc.txt");
    ASSERT_NE(chunk, nullptr);
    chunk->SetData("changed", 7);
    Env().EnvChunkChanged(chunk, nullptr);
    ASSERT_TRUE(Env().IsDirtyPath("doc.txt"));
  }

  qel_CEditorEnv& Env() { return m_Frame->Env(); }

  // The editor goes on: the dirty document keeps its text and its file, it
  // opens again, and the other kinds' self tests pass.
  void ExpectEditorGoesOn() {
    EXPECT_EQ(Text(Env().EnvFindChunk("doc.txt")), "changed");
    EXPECT_TRUE(Env().IsDirtyPath("doc.txt"));
    EXPECT_EQ(qel_TestReadAll(m_Project / "doc.txt"), "hello");
    EXPECT_TRUE(m_Frame->SelectPath("doc.txt"));
    EXPECT_NE(Env().EnvGetActiveDep(), nullptr);
    EXPECT_TRUE(m_Frame->SelectPath("sub/note.md"));
    qel_CUtilSet<qel_CUtilStr> results;
    m_Frame->RunSelfTests(results);
    bool textOk = false;
    for (int i = 0; i < results.GetCnt(); ++i) {
      const std::string line = results.GetAt(i).GetChars();
      EXPECT_EQ(line.find("FAIL"), std::string::npos) << line;
      textOk = textOk || line == "text.node: ok";
    }
    EXPECT_TRUE(textOk);
  }

  fs::path m_Base;
  fs::path m_Project;
  qel_CEditorFrame* m_Frame = nullptr;
};

TEST_F(EditorModFail, EachThrowingOperationIsCaughtAndNamed) {
  const struct {
    const char* build;  // the operation the module's build throws from
    const char* named;  // the operation its line names
    Trigger trigger;
  } cases[] = {
      {"IlkInit", "IlkInit", kLoad},
      {"DetectByPath", "DetectByPath", kLoad},
      {"DetectByChunk", "DetectByChunk", kLoad},
      {"GetIcon", "GetIcon", kLoad},
      {"CreateNode", "CreateNode", kLoad},
      {"NodeInit", "NodeInit", kLoad},
      {"NodeSetItem", "NodeSetItem", kLoad},
      {"CreateEdit", "CreateEdit", kSelect},
      {"DepSetChunk", "DepSetChunk", kSelect},
      {"DepActivate", "DepActivate", kSelect},
      {"CreateProp", "CreateProp", kSelect},
      {"PropInit", "PropInit", kSelect},
      {"PropAssignWnd", "PropAssignWnd", kSelect},
      {"DepFlush", "DepFlush", kSave},
      {"DepFinish", "DepFinish", kLeave},
      {"DepDestroy", "DepDestroy", kLeave},
      {"SelfTest", "SelfTest", kSelfTest},
      {"DepIsDirty", "DepIsDirty", kUnload},
      {"NodeDepDestroy", "DepDestroy", kUnload},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.build);
    Open(true);
    const std::string file = FailMod(c.build);
    m_Frame->Modules().Load({file}, "");
    qel_CGuiModHostModule* module = m_Frame->Modules().Host().ModHostFind(file);
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(module->ModIsLoaded()) << module->ModGetLine();
    if (c.trigger != kLoad) {
      m_Frame->SelectPath("blob.fail");
    }
    if (c.trigger == kLeave) {
      // The failing view goes with its preview tab, whose place the next
      // document chosen takes.
      EXPECT_TRUE(m_Frame->SelectPath("sub/note.md"));
      EXPECT_EQ(wxWindow::FindWindowByName("qel_failmod_view", m_Frame), nullptr);
      EXPECT_NE(Env().EnvOpenEdit("doc.txt"), nullptr);
    }
    if (c.trigger == kSelfTest) {
      qel_CUtilSet<qel_CUtilStr> results;
      m_Frame->RunSelfTests(results);
    }
    if (c.trigger == kUnload) {
      EXPECT_TRUE(m_Frame->Modules().Unload(module));
    }
    if (c.trigger == kSave) {
      // A view that cannot hand its changes over refuses the save: the
      // file keeps its bytes, the change stays unsaved.
      qel_CUtilPtr<qel_CUtilSnkChunk> chunk = Env().EnvFindChunk("blob.fail");
      ASSERT_NE(chunk, nullptr);
      chunk->SetData("qelfail edited\n", 15);
      Env().EnvChunkChanged(chunk, nullptr);
      Env().EnvGetOwnOfPath("blob.fail")->OwnSave();
      EXPECT_EQ(qel_TestReadAll(m_Project / "blob.fail"), "qelfail\n");
      EXPECT_TRUE(Env().IsDirtyPath("blob.fail"));
      // Discarded, so that the module may go without asking.
      Env().EnvFileChanged("blob.fail");
      EXPECT_FALSE(Env().IsDirtyPath("blob.fail"));
    }

    const std::vector<std::string>& failures = m_Frame->Modules().Failures();
    ASSERT_EQ(failures.size(), 1u);
    const std::string& line = failures[0];
    EXPECT_EQ(line, file + ": failed: " + c.named + " of kind 'Failing' threw: " +
                        c.build + " out of order");
    if (c.trigger != kUnload) {
      EXPECT_TRUE(module->ModIsFailed());
      EXPECT_NE(module->ModGetLine().find("; failed: " + std::string(c.named)),
                std::string::npos)
          << module->ModGetLine();
      m_Frame->UpdateStatus();
      EXPECT_NE(m_Frame->GetStatusBar()->GetStatusText(1).utf8_string().find("(1 failed"),
                std::string::npos);
      // A failed module's kind takes nothing new: its file goes to the
      // kind that claims it next (any text: the text kind).
      m_Frame->RebuildTree();
      wxTreeItemId item;
      Env().EnvFindItemOfPath(item, "blob.fail");
      ASSERT_TRUE(item.IsOk());
      qel_CGuiInterfNode* node = qel_CGuiInterfNode::NodeOfTreeItemId(Env().EnvGetTree(), item);
      EXPECT_FALSE(module->ModOwnsObject(node));
      EXPECT_FALSE(module->ModOwnsObject(Env().EnvGetIlkOfDep(node)));
    }
    ExpectEditorGoesOn();
    // Told once, however often the editor asks it again.
    EXPECT_EQ(failures.size(), 1u);

    // The user unloads it; the document is untouched, the line clears.
    if (module->ModIsLoaded()) {
      EXPECT_TRUE(m_Frame->Modules().Unload(module));
    }
    EXPECT_EQ(module->ModGetLine(), file + ": unloaded");
    EXPECT_EQ(Text(Env().EnvFindChunk("doc.txt")), "changed");
    EXPECT_TRUE(Env().IsDirtyPath("doc.txt"));
    m_Frame->Shutdown();
    delete m_Frame;
    m_Frame = nullptr;
  }
}

// A kind-adding function that throws is refused at load with its text; the
// editor goes on with the other modules.
TEST_F(EditorModFail, KindAddingFunctionThatThrowsIsRefused) {
  Open(true);
  const std::string file = FailMod("AddKinds");
  m_Frame->Modules().Load({file}, "");
  qel_CGuiModHostModule* module = m_Frame->Modules().Host().ModHostFind(file);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->ModGetLine(),
            file + ": refused: making its kinds failed: AddKinds out of order");
  ExpectEditorGoesOn();
}

// Event handlers of the module's own window that throw reach the main
// loop's handler: a click on its button (through the display server), its
// panel's idle handler (which throws at every idle event). Each is reported
// once against the module, and the editor runs on.
TEST_F(EditorModFail, ThrowingWindowHandlersReachTheMainLoopHandler) {
  const struct {
    const char* build;
    bool click;
  } cases[] = {{"Click", true}, {"Idle", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.build);
    Open(false);
    const std::string file = FailMod(c.build);
    m_Frame->Modules().Load({file}, "");
    m_Frame->Show();
    ASSERT_TRUE(m_Frame->SelectPath("blob.fail"));
    wxWindow* view = wxWindow::FindWindowByName("qel_failmod_view", m_Frame);
    ASSERT_NE(view, nullptr);
    wxButton* button = nullptr;
    for (wxWindow* child : view->GetChildren()) {
      button = dynamic_cast<wxButton*>(child);
      if (button != nullptr) break;
    }
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < 200 && !button->IsShownOnScreen(); ++i) Settle(10);
    Settle(100);
    const std::vector<std::string>& failures = m_Frame->Modules().Failures();
    if (c.click) {
      wxUIActionSimulator sim;
      sim.MouseMove(button->GetScreenRect().GetPosition() +
                    wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
      sim.MouseClick();
    }
    // A loaded machine may take seconds to deliver the click.
    for (int i = 0; i < 400 && failures.empty(); ++i) Settle(50);
    Settle(200);  // an idle handler throws again and again meanwhile
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], file + ": failed: an event handler of its window threw: " +
                               c.build + " out of order");
    qel_CGuiModHostModule* module = m_Frame->Modules().Host().ModHostFind(file);
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->ModIsFailed());
    EXPECT_FALSE(qel_CEditorAppBase::HadUnhandled());
    ExpectEditorGoesOn();
    EXPECT_TRUE(m_Frame->Modules().Unload(module));
    EXPECT_EQ(Text(Env().EnvFindChunk("doc.txt")), "changed");
    m_Frame->Shutdown();
    delete m_Frame;
    m_Frame = nullptr;
  }
}

// The editor's own application class, as qel_editor runs it; toolkit
// assertions are written out rather than shown in a dialog nobody answers.
class TestApp : public qel_CEditorAppBase {
 public:
  bool OnInit() override { return true; }
  void OnAssertFailure(const wxChar* file, int line, const wxChar* func,
                       const wxChar* cond, const wxChar* msg) override {
    std::fprintf(stderr, "wxWidgets assertion failed: %s:%d: %s: %s: %s\n",
                 wxString(file).utf8_str().data(), line,
                 wxString(func).utf8_str().data(), wxString(cond).utf8_str().data(),
                 wxString(msg != nullptr ? msg : wxT("")).utf8_str().data());
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  wxApp::SetInstance(new TestApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "cannot initialise wxWidgets (run under a display or "
                         "xvfb-run -a -s -noreset)\n");
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  wxTheApp->ProcessIdle();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
