// The frame's offer of the unsaved text an ended session left.
#include <wx/msgdlg.h>

#include "frame/editor_frame.h"

int qel_CEditorFrame::OfferRecovery() {
  qel_CEditorRecovery& recovery = m_Env.Recovery();
  if (m_Headless || !recovery.IsWritable() || recovery.Recovered().empty()) return 0;
  const size_t count = recovery.Recovered().size();
  const std::string text =
      (count == 1 ? std::string("An editor session on this project ended without saving "
                                "this document:\n\n")
                  : "An editor session on this project ended without saving these " +
                        std::to_string(count) + " documents:\n\n") +
      m_Env.RecoveredText() +
      "\nRestore opens them with the recovered text, unsaved; the files on disk "
      "are not changed. Discard removes the recovered text.";
  wxMessageDialog dialog(this, wxString::FromUTF8(text.c_str()), "Recover unsaved documents",
                         wxYES_NO | wxYES_DEFAULT | wxICON_QUESTION);
  dialog.SetYesNoLabels("&Restore", "&Discard");
  // Only an explicit Discard drops the text; Esc and the close box keep it.
  if (dialog.ShowModal() == wxID_NO) {
    m_Env.DiscardRecovered();
    m_Env.EnvSetStatusText("recovered text discarded");
    return 0;
  }
  const int restored = m_Env.RestoreRecovered();
  m_Env.EnvSetStatusText(("restored " + std::to_string(restored) +
                          (restored == 1 ? " document" : " documents") +
                          " with unsaved text")
                             .c_str());
  return restored;
}
