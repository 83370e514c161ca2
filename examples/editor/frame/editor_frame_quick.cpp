// The frame's Quick open: the window on the project's name index, and
// showing a chosen path in the tree.
#include <wx/treectrl.h>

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
    const wxString shown = wxString::FromUTF8(path.c_str());
    m_Env.EnvSetStatusText(
        ((shown.empty() ? wxString::From8BitData(path.c_str()) : shown) +
         ": not in the project any more")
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
