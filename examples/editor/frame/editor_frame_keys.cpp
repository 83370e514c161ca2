// The frame's keyboard: moving through the tree leaves the keyboard in the
// tree while the views of each item open behind it (in the preview tab);
// Enter (or a double click) on the item keeps its tab open and, like a
// click in its view, gives the view the keyboard. Ctrl+Tab, Ctrl+Shift+Tab
// and Ctrl+Shift+T reach the tabs wherever the keyboard is.
#include <wx/treectrl.h>

#include <algorithm>

#include "frame/editor_frame.h"
#include "gui/interf/gui_interf_dep.h"

namespace {

// While it lives, the environment opens views without giving them the
// keyboard.
class Background {
 public:
  explicit Background(qel_CEditorEnv& env) : m_Env(env) { m_Env.SetOpenInBackground(true); }
  ~Background() { m_Env.SetOpenInBackground(false); }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

 private:
  qel_CEditorEnv& m_Env;
};

// The item shown after `item` (a child of an expanded item, else the next
// sibling of it or of an ancestor); invalid after the last.
wxTreeItemId NextShown(wxTreeCtrl* ctrl, wxTreeItemId item) {
  wxTreeItemIdValue cookie;
  if (ctrl->IsExpanded(item) && ctrl->GetFirstChild(item, cookie).IsOk())
    return ctrl->GetFirstChild(item, cookie);
  for (; item.IsOk(); item = ctrl->GetItemParent(item)) {
    const wxTreeItemId next = ctrl->GetNextSibling(item);
    if (next.IsOk()) return next;
  }
  return wxTreeItemId();
}

// The item shown before `item`; invalid before the root.
wxTreeItemId PrevShown(wxTreeCtrl* ctrl, const wxTreeItemId& item) {
  wxTreeItemId prev = ctrl->GetPrevSibling(item);
  if (!prev.IsOk()) return ctrl->GetItemParent(item);
  while (ctrl->IsExpanded(prev) && ctrl->GetLastChild(prev).IsOk())
    prev = ctrl->GetLastChild(prev);
  return prev;
}

}  // namespace

void qel_CEditorFrame::OnSelChanged(wxTreeEvent& event) {
  if (!m_TreeFilter->TakesSelection(event.GetItem())) ShowItem(event.GetItem());
}

void qel_CEditorFrame::ShowItem(const wxTreeItemId& item) {
  if (wxWindow::FindFocus() != m_Ctrl) {
    OpenViews(item);
    return;
  }
  // The keyboard is in the tree (the user moves through it, or a reload
  // rebuilt it): the views open behind it, and the keys typed next are the
  // tree's, whatever a view did with the focus.
  {
    Background background(m_Env);
    OpenViews(item);
  }
  if (wxWindow::FindFocus() != m_Ctrl) m_Ctrl->SetFocus();
}

void qel_CEditorFrame::OnItemActivated(wxTreeEvent& event) {
  wxTreeItemId selected;
  m_Env.EnvGetSelection(selected);
  // The selected item whose tab was closed opens again.
  if (event.GetItem() == selected &&
      m_Env.EditPath() != std::string(m_Env.EnvGetPathOfItem(selected).GetChars()))
    ShowItem(selected);
  qel_CGuiInterfDep* view = m_Env.EnvGetActiveDep();
  if (event.GetItem() == selected && view != nullptr) {
    // Chosen on purpose: its tab stays open when the next item is chosen.
    m_FrameTabs->PinActive();
    m_Env.EnvActivateDep(view);
  }
  event.Skip();  // a folder still opens or closes
}

void qel_CEditorFrame::OnTreeKey(wxKeyEvent& event) {
  if (m_Files->OnKey(event)) return;
  const int key = event.GetKeyCode();
  // Esc in a filtered tree shows the whole tree again.
  if (key == WXK_ESCAPE && !event.HasAnyModifiers() && m_TreeFilter->IsFiltered()) {
    m_TreeFilter->Clear();
    return;
  }
  const wxTreeItemId from = m_Ctrl->GetSelection();
  if ((key != WXK_PAGEDOWN && key != WXK_PAGEUP) || event.HasAnyModifiers() || !from.IsOk()) {
    event.Skip();
    return;
  }
  // A page is what the tree shows at once, less one row kept in sight.
  wxRect row;
  const int height = m_Ctrl->GetBoundingRect(from, row) && row.height > 0
                         ? row.height
                         : m_Ctrl->GetCharHeight() + 4;
  const int rows = std::max(1, m_Ctrl->GetClientSize().y / height - 1);
  wxTreeItemId to = from;
  for (int i = 0; i < rows; ++i) {
    const wxTreeItemId next =
        key == WXK_PAGEDOWN ? NextShown(m_Ctrl, to) : PrevShown(m_Ctrl, to);
    if (!next.IsOk()) break;
    to = next;
  }
  if (to == from) return;
  m_Ctrl->SelectItem(to);
  m_Ctrl->EnsureVisible(to);
}

void qel_CEditorFrame::OnTabKey(wxKeyEvent& event) {
  const int mods = event.GetModifiers();
  const int key = event.GetKeyCode();
  const int shifted = wxMOD_CONTROL | wxMOD_SHIFT;
  // Before any view: a text view would take Ctrl+Shift+T as its own.
  if (key == WXK_TAB && (mods == wxMOD_CONTROL || mods == shifted))
    m_FrameTabs->NextTab(mods == wxMOD_CONTROL ? 1 : -1);
  else if ((key == 'T' || key == 't') && mods == shifted)
    m_FrameTabs->ReopenClosedTab();
  else if ((key == 'S' || key == 's') && mods == (wxMOD_CONTROL | wxMOD_ALT))
    SaveAll();  // the toolkit's accelerator may not see Ctrl+Alt
  else
    event.Skip();
}
