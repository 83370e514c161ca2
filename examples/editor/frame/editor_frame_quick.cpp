// The frame's Quick open: the window on the project's name index, and
// showing a chosen path in the tree.
#include <wx/treectrl.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "frame/editor_frame.h"
#include "frame/editor_quick_dialog.h"

void qel_CEditorFrame::ShowQuickOpen() {
  if (m_Headless || m_Shut) return;
  if (m_Quick) {
    m_Quick->Raise();
    m_Quick->SetFocus();
    return;
  }
  auto* quick = new qel_CEditorQuickDialog(this, &m_Index, [this](const std::string& path) {
    RevealPath(path);
  });
  m_Quick = quick;  // cleared as the window goes
  quick->CentreOnParent();
  quick->Show();
  quick->Field()->SetFocus();
}

bool qel_CEditorFrame::RevealPath(const std::string& path) {
  // The look-up lists every folder on the way.
  wxTreeItemId item;
  m_Env.EnvFindItemOfPath(item, path.c_str());
  // A path the tree's filter does not show is shown in the whole tree.
  if (!item.IsOk() && m_TreeFilter->IsFiltered()) {
    m_TreeFilter->Clear();
    m_Env.EnvFindItemOfPath(item, path.c_str());
  }
  if (!item.IsOk() || path.empty()) {
    // A path the system refuses to name (longer than it takes, a folder
    // on the way that may not be entered) says why; one it names but the
    // tree has no item of, or that is gone, is no longer in the project.
    std::string reason = "not in the project any more";
    if (!path.empty() && m_Env.EnvResolvePath(path.c_str()).GetLen() == 0 &&
        (m_Env.LastError() == std::strerror(ENAMETOOLONG) ||
         m_Env.LastError() == std::strerror(EACCES)))
      reason = m_Env.LastError();
    const wxString shown = wxString::FromUTF8(path.c_str());
    m_Env.EnvSetStatusText(((shown.empty() ? wxString::From8BitData(path.c_str()) : shown) +
                            ": " + wxString::FromUTF8(reason.c_str()))
                               .utf8_string()
                               .c_str());
    return false;
  }
  for (wxTreeItemId up = m_Ctrl->GetItemParent(item); up.IsOk(); up = m_Ctrl->GetItemParent(up))
    if (!m_Ctrl->IsExpanded(up)) m_Ctrl->Expand(up);
  m_Ctrl->EnsureVisible(item);
  m_Ctrl->SetFocus();
  Reselect(path);
  return true;
}
