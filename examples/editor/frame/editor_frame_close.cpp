// The frame's ways of dropping documents: quitting (File > Quit and the
// window's close box), opening another project and File > Close tab (the
// tabs' own closing is in editor_frame_tabs.cpp).
// Each asks first through qel_CEditorCloseDialog, and nothing unsaved is
// dropped without the user's Discard.
#include <wx/dirdlg.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "frame/editor_close_dialog.h"
#include "frame/editor_frame.h"
#include "gui/interf/gui_interf_str.h"

bool qel_CEditorFrame::CloseDocument() { return m_FrameTabs->CloseActive(); }

bool qel_CEditorFrame::AskToDrop(const std::vector<std::string>& paths,
                                 const std::string& action, bool* discarded) {
  std::string reason;
  const qel_CEditorCloseDialog::Answer answer =
      qel_CEditorCloseDialog::Ask(m_Env, this, paths, action, reason);
  if (discarded != nullptr) *discarded = answer == qel_CEditorCloseDialog::Answer::kDiscarded;
  if (answer != qel_CEditorCloseDialog::Answer::kCancelled) return true;
  m_Env.EnvSetStatusText(("Not " + action + ": " + reason).c_str());
  return false;
}

void qel_CEditorFrame::OnClose(wxCloseEvent& event) {
  if (!event.CanVeto()) {
    // A close that cannot be refused (the session ends) asks nothing, and
    // what is unsaved stays in the recovery folder for the next start.
    if (!m_Env.DirtyPaths().empty()) m_Env.Recovery().Close(false);
  } else if (!AskToDrop(m_Env.DirtyPaths(), "quitting")) {
    event.Veto();
    return;
  }
  SaveSession();
  Shutdown();
  Destroy();
}

void qel_CEditorFrame::OnOpen(wxCommandEvent&) {
  wxDirDialog dialog(this, "Open a project folder",
                     qel_GuiInterfWxStrOfEngStr(m_Env.EnvGetProjectPath()));
  if (dialog.ShowModal() != wxID_OK) return;
  OpenProject(dialog.GetPath().utf8_string());
}

bool qel_CEditorFrame::OpenProject(const std::string& dir) {
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) {
    m_Env.EnvReportError(("cannot open " + dir + ": not a folder").c_str());
    return false;
  }
  if (!AskToDrop(m_Env.DirtyPaths(), "opening another project")) return false;
  SaveSession();
  UnloadProject();
  if (LoadProject(dir)) {
    BeginSession();
    OfferRecovery();
    return true;
  }
  m_Env.EnvReportError(("cannot open " + dir + ": " + m_Env.LastError()).c_str());
  return false;
}
