// The sample editor's entry point.
//
//   qel_editor [FOLDER]                  the editor in a window
//   qel_editor --self-test [FOLDER]      every kind's self test, headless
//   qel_editor --screenshot F.png [...]  a picture of the loaded editor
//
// FOLDER defaults to the shipped sample project. The counting heap hooks
// go in before anything else, so that the report can tell how many engine
// objects the loaded project holds and that none is left once it closes.
#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/image.h>

#include <cstdio>
#include <string>

#include "editor_frame.h"
#include "editor_heap.h"

namespace {

const char kBanner[] =
    "qelcore sample editor\n"
    "  left:   the project tree; each item is bound to the node that its kind\n"
    "          created (qel_CGuiInterfNode on a wxTreeCtrl through the shipped\n"
    "          facade qel_CGuiWxTree)\n"
    "  middle: the editing view of the selected item (a kind's CreateEdit)\n"
    "  right:  its property panel (a kind's CreateProp)\n"
    "  kinds:  folders and text documents (by path), binary chunks (by bytes)\n";

const char kSelfTestHelp[] =
    "self test: each kind's SelfTest creates its node, editing view and panel\n"
    "  and runs their checks on the loaded tree and files: node binding and\n"
    "  positions (text.node ...), what the views show and how edits reach a\n"
    "  chunk (text.edit ...), the panels' values (text.panel ...); env.paths\n"
    "  checks that paths leaving the project name nothing.\n";

class qel_CEditorApp : public wxApp {
 public:
  void OnInitCmdLine(wxCmdLineParser& parser) override {
    wxApp::OnInitCmdLine(parser);
    parser.AddSwitch("", "self-test", "run every kind's self test and exit");
    parser.AddOption("", "screenshot", "save a PNG of the loaded editor and exit");
    parser.AddParam("project folder", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
  }
  bool OnCmdLineParsed(wxCmdLineParser& parser) override {
    m_SelfTest = parser.Found("self-test");
    parser.Found("screenshot", &m_Screenshot);
    if (parser.GetParamCount() > 0) m_Project = parser.GetParam(0).utf8_string();
    return wxApp::OnCmdLineParsed(parser);
  }

  bool OnInit() override {
    if (!wxApp::OnInit()) return false;
    wxInitAllImageHandlers();
    m_Frame = new qel_CEditorFrame(Headless());
    if (!m_Frame->LoadProject(m_Project)) {
      std::fprintf(stderr, "qel_editor: %s is not a folder\n", m_Project.c_str());
      m_Frame->Destroy();
      return false;
    }
    if (!Headless()) {
      m_Frame->Show();
      m_Frame->SelectPath("README.md");
    }
    return true;
  }

  int OnRun() override { return Headless() ? RunHeadless() : wxApp::OnRun(); }

 private:
  bool Headless() const { return m_SelfTest || !m_Screenshot.empty(); }

  // Lets the toolkit lay out and paint what is pending.
  static void Settle() {
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  }

  int RunHeadless() {
    std::printf("%s\nproject: %s\n", kBanner, m_Project.c_str());
    int failures = 0;
    if (!m_Screenshot.empty()) {
      m_Frame->Show();
      m_Frame->SelectPath("README.md");
      Settle();
      m_Frame->Update();
      Settle();
      const bool saved = m_Frame->SaveScreenshot(m_Screenshot);
      std::printf("screenshot: %s %s\n", m_Screenshot.utf8_str().data(),
                  saved ? "saved (README.md selected: tree, text view, panel)"
                        : "FAILED");
      if (!saved) ++failures;
    }
    if (m_SelfTest) failures += SelfTest();
    m_Frame->Shutdown();
    const long after = qel_CEditorHeap::LiveBlocks();
    std::printf("live engine heap blocks after unload: %ld\n", after);
    if (after != 0) ++failures;
    m_Frame->Destroy();
    std::printf("%s\n", failures == 0 ? "result: PASS" : "result: FAIL");
    return failures == 0 ? 0 : 1;
  }

  int SelfTest() {
    std::printf("\n%s\n", kSelfTestHelp);
    qel_CUtilSet<qel_CUtilStr> results;
    m_Frame->RunSelfTests(results);
    int failures = 0;
    for (int i = 0; i < results.GetCnt(); ++i) {
      const std::string line = results.GetAt(i).GetChars();
      std::printf("  %s\n", line.c_str());
      if (line.find(": FAIL") != std::string::npos) ++failures;
    }
    int total = 0;
    int bound = 0;
    m_Frame->CountItems(total, bound);
    std::printf("tree items: %d, bound to a node: %d\n", total, bound);
    std::printf("live engine heap blocks while loaded: %ld\n",
                qel_CEditorHeap::LiveBlocks());
    if (bound == 0) ++failures;
    return failures;
  }

  bool m_SelfTest = false;
  wxString m_Screenshot;
  std::string m_Project = QEL_EDITOR_SAMPLE_PROJECT;
  qel_CEditorFrame* m_Frame = nullptr;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(qel_CEditorApp);

int main(int argc, char** argv) {
  qel_CEditorHeap::Install();
  return wxEntry(argc, argv);
}
