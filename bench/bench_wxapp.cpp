/*
 * Runs wxWidgets without its main loop: start brings up the toolkit and the frame that parents
 * each new tree control, stop takes them down in reverse.
 */
#include "bench_wxapp.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/treectrl.h>

namespace {

wxFrame* g_Frame = nullptr;

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

bool qel_BenchWxStart(int& argc, char** argv) {
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return false;
  g_Frame = new wxFrame(nullptr, wxID_ANY, "qelcore benchmarks");
  return true;
}

void qel_BenchWxStop() {
  if (g_Frame != nullptr) g_Frame->Destroy();
  g_Frame = nullptr;
  if (wxTheApp != nullptr) {
    // Destroy only queues a top-level window; this idle pass deletes the frame and its remaining
    // children.
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
  }
  wxEntryCleanup();
}

wxFrame* qel_BenchFrame() { return g_Frame; }

wxTreeCtrl* qel_BenchNewTreeCtrl() {
  wxTreeCtrl* ctrl = new wxTreeCtrl(g_Frame, wxID_ANY, wxDefaultPosition,
                                    wxDefaultSize,
                                    wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
  ctrl->AddRoot("root");
  return ctrl;
}

// The thread starts here, so m_Thread must stay declared after the members it uses.
qel_CBenchCompanionThread::qel_CBenchCompanionThread()
    : m_Thread([this] {
        std::unique_lock<std::mutex> lock(m_Mutex);
        // Testing m_Stop under the lock catches a stop set before the wait and ignores spurious
        // wake-ups.
        m_Cond.wait(lock, [this] { return m_Stop; });
      }) {}

qel_CBenchCompanionThread::~qel_CBenchCompanionThread() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Stop = true;
  }
  m_Cond.notify_one();
  m_Thread.join();
}
