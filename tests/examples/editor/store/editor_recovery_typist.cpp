// The typist of the crash test: the editor's own frame in a window on the
// project PROJECT; it clicks into the document DOCUMENT, goes to its end
// (Ctrl+End) and types TEXT as a user would (wxUIActionSimulator), then
// runs on until it is killed.
//
//   editor_recovery_typist PROJECT DOCUMENT TEXT
#include <wx/app.h>
#include <wx/stc/stc.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <string>

#include "frame/editor_frame.h"

namespace {

wxStyledTextCtrl* FindText(wxWindow* window) {
  if (auto* text = dynamic_cast<wxStyledTextCtrl*>(window)) return text;
  for (wxWindow* child : window->GetChildren())
    if (wxStyledTextCtrl* text = FindText(child)) return text;
  return nullptr;
}

class TypistApp : public wxApp {
 public:
  bool OnInit() override {
    if (argc != 4) {
      std::fprintf(stderr, "usage: editor_recovery_typist PROJECT DOCUMENT TEXT\n");
      return false;
    }
    m_Document = argv[2].utf8_string();
    m_Text = argv[3];
    m_Frame = new qel_CEditorFrame(false);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    if (!m_Frame->LoadProject(argv[1].utf8_string())) {
      std::fprintf(stderr, "typist: cannot open %s\n", argv[1].utf8_str().data());
      return false;
    }
    m_Frame->Show();
    m_Frame->SelectPath(m_Document);
    m_Timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
    m_Timer.Start(200);
    return true;
  }

 private:
  // Clicks into the document until it has the focus, then types once.
  void Step() {
    if (m_Typed) return;
    wxStyledTextCtrl* text = FindText(m_Frame->GetEditArea());
    if (text == nullptr || !text->IsShownOnScreen()) return;
    wxUIActionSimulator sim;
    if (wxWindow::FindFocus() != text) {
      const wxSize size = text->GetClientSize();
      sim.MouseMove(text->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
      sim.MouseClick();
      return;
    }
    m_Typed = true;
    // Wherever the click put the caret, the text goes at the end.
    sim.Char(WXK_END, wxMOD_CONTROL);
    sim.Text(m_Text.c_str());
    std::printf("typed into %s\n", m_Document.c_str());
    std::fflush(stdout);
  }

  std::string m_Document;
  wxString m_Text;
  qel_CEditorFrame* m_Frame = nullptr;
  wxTimer m_Timer;
  bool m_Typed = false;
};

}  // namespace

wxIMPLEMENT_APP(TypistApp);
