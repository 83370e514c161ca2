#include "gui/testing/gui_testing_wx.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

namespace {

wxFrame* g_Frame = nullptr;

class TestingApp : public wxApp {
 public:
  bool OnInit() override { return true; }
  // The toolkit's own answer is a dialog, which nobody answers in a test
  // run: the run would hang. The assertion is written out instead, and the
  // test goes on to report what follows from it.
  void OnAssertFailure(const wxChar* file, int line, const wxChar* func,
                       const wxChar* cond, const wxChar* msg) override {
    std::fprintf(stderr, "wxWidgets assertion failed: %s:%d: %s: %s%s%s\n",
                 wxString(file).utf8_str().data(), line,
                 wxString(func).utf8_str().data(),
                 wxString(cond).utf8_str().data(),
                 msg != nullptr && *msg != 0 ? ": " : "",
                 wxString(msg != nullptr ? msg : wxT("")).utf8_str().data());
  }
};

bool Start(int& argc, char** argv) {
  wxApp::SetInstance(new TestingApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
      std::fprintf(stderr, "cannot initialise wxWidgets: DISPLAY is unset "
                           "(run under a display or xvfb-run -a)\n");
    } else {
      // An X server resetting after its last client left drops clients
      // that connect meanwhile, which parallel tests do at random.
      std::fprintf(stderr, "cannot initialise wxWidgets: cannot open display "
                           "%s (under Xvfb, start the server with -noreset)\n",
                   display);
    }
    return false;
  }
  g_Frame = new wxFrame(nullptr, wxID_ANY, "qelcore tests");
  qel_CGuiTestingWx::InitImageHandlers();
  return true;
}

void Stop() {
  if (g_Frame == nullptr) return;
  g_Frame->Destroy();
  g_Frame = nullptr;
  wxTheApp->ProcessIdle();
  wxTheApp->OnExit();
  wxEntryCleanup();
}

}  // namespace

qel_CGuiTestingWx::qel_CGuiTestingWx(int& argc, char** argv) {
  if (g_Frame == nullptr) m_Started = Start(argc, argv);
}

qel_CGuiTestingWx::~qel_CGuiTestingWx() {
  if (m_Started) Stop();
}

wxFrame* qel_CGuiTestingWx::Frame() { return g_Frame; }

bool qel_CGuiTestingWx::Ensure() {
  if (g_Frame != nullptr) return true;
  static int argc = 1;
  static char name[] = "qelcore-test";
  static char* argv[] = {name, nullptr};
  if (!Start(argc, argv)) return false;
  std::atexit(Stop);
  return true;
}

void qel_CGuiTestingWx::Flush() {
  if (wxTheApp == nullptr) return;
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessIdle();
}

void qel_CGuiTestingWx::InitImageHandlers() {
  // The handlers stay registered until the toolkit cleans up; registering
  // them twice would only add duplicates, so the PNG one stands for all.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxInitAllImageHandlers();
}
