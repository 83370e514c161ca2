// File > Save As (Ctrl+Shift+S): the active document written as another
// file inside the project, which the document then follows; File > Save
// all (Ctrl+Alt+S).
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include <string>
#include <vector>

#include "frame/editor_frame.h"
#include "frame/editor_tabs.h"

namespace {

std::string Join(const std::vector<std::string>& paths) {
  std::string names;
  for (const std::string& path : paths) names += (names.empty() ? "" : ", ") + path;
  return names;
}

}  // namespace

bool qel_CEditorFrame::AskSaveAs() {
  const std::string from = m_Env.EditPath();
  if (from.empty() || m_Env.EnvIsFolder(from.c_str())) {
    m_Env.EnvSetStatusText("Save as: no document is open in a tab");
    return false;
  }
  if (m_Headless) return false;
  // A path of the project ("docs/new.txt"), or a file-system path inside
  // the project folder.
  wxTextEntryDialog dialog(
      this,
      wxString::FromUTF8(("Save " + from + " as (a path inside the project " +
                          std::string(m_Env.EnvGetProjectPath().GetChars()) + "):")
                             .c_str()),
      "Save as", wxString::FromUTF8(from.c_str()));
  if (dialog.ShowModal() != wxID_OK) return false;
  const std::string chosen = dialog.GetValue().utf8_string();
  std::string to;
  const bool inside = !chosen.empty() && chosen[0] == '/'
                          ? m_Env.Paths().ProjectPathOf(chosen, to)
                          : qel_CEditorPaths::Normalise(chosen, to);
  if (!inside || to.empty()) {
    m_Env.EnvReportError(("cannot save " + from + " as " + chosen +
                          ": it is outside the project folder")
                             .c_str());
    return false;
  }
  return SaveAs(from, to);
}

bool qel_CEditorFrame::SaveAs(const std::string& from, const std::string& to) {
  std::string a;
  std::string b;
  if (qel_CEditorPaths::Normalise(from, a) && qel_CEditorPaths::Normalise(to, b) && a == b) {
    qel_CGuiInterfOwn* own = m_Env.EnvGetOwnOfPath(a.c_str());
    if (own != nullptr) own->OwnSave();
    return own == nullptr || !own->OwnIsDirty();
  }
  bool exists = false;
  if (!m_Env.SaveDocumentAs(from, to, false, &exists)) {
    if (!exists) {
      m_Env.EnvReportError(("cannot save " + from + " as " + to + ": " + m_Env.SaveAsError()).c_str());
      return false;
    }
    if (!m_Env.EnvAskYesNo("Save as", (to + " exists. Replace it?").c_str())) {
      m_Env.EnvSetStatusText(("Not saved as " + to + ": it exists").c_str());
      return false;
    }
    if (!m_Env.SaveDocumentAs(from, to, true, nullptr)) {
      m_Env.EnvReportError(("cannot save " + from + " as " + to + ": " + m_Env.SaveAsError()).c_str());
      return false;
    }
  }
  // The document follows the new file: its tab shows it now, and the old
  // file keeps what it held on disk.
  qel_CEditorTabs* notebook = m_FrameTabs->Notebook();
  const int index = notebook->IndexOfPath(a);
  qel_CGuiInterfDep* dep = index >= 0 ? notebook->DepAt(static_cast<size_t>(index)) : nullptr;
  if (dep == nullptr || m_Env.EnvCloseEdit(dep)) {
    if (m_Env.IsDirtyPath(a)) m_Env.DiscardPaths({a});
  }
  // The tree shows the new file at once, before its folder's watch tells.
  wxTreeItemId item;
  m_Env.EnvFindItemOfPath(item, b.c_str());
  if (!item.IsOk()) m_Files->Appeared(b, false);
  m_FrameTabs->OpenTab(b, false, index >= 0 ? static_cast<size_t>(index) : static_cast<size_t>(-1));
  const int now = notebook->IndexOfPath(b);
  if (now >= 0) m_FrameTabs->ActivateTab(static_cast<size_t>(now));
  m_Env.EnvSetStatusText(("saved as " + b).c_str());
  return true;
}

void qel_CEditorFrame::OnSaveAll(wxCommandEvent&) { SaveAll(); }

bool qel_CEditorFrame::SaveAll() {
  // What the open views show counts.
  m_Env.DirtyPaths();
  if (m_Env.SaveAll()) return true;
  // Each failure told its reason as it happened; the status bar keeps
  // which documents are still unsaved.
  m_Env.EnvSetStatusText(("Not saved: " + Join(m_Env.DirtyPaths())).c_str());
  return false;
}
