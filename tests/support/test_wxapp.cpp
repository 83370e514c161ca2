#include "support/test_wxapp.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>

namespace {

wxFrame* g_Frame = nullptr;

class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

wxFrame* qel_TestFrame() { return g_Frame; }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  wxApp::SetInstance(new TestApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "cannot initialise wxWidgets (no display?)\n");
    return 1;
  }
  g_Frame = new wxFrame(nullptr, wxID_ANY, "qelcore tests");
  const int rc = RUN_ALL_TESTS();
  g_Frame->Destroy();
  wxTheApp->ProcessIdle();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return rc;
}
