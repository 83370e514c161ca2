// The frame's tree filter field: the pane that holds it above the tree,
// View > Filter the tree (Ctrl+Shift+E), its keys, and the selection
// changes that are the filter's own (editor_frame_filter.cpp does the
// filtering).
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "frame/editor_frame_filter.h"
#include "env/editor_env.h"

wxWindow* qel_CEditorFrameFilter::MakePane(wxWindow* parent) {
  wxFrame* frame = m_Host.FilterWindow();
  qel_SEditorTreeFilter& f = m_F;
  auto* pane = new wxPanel(parent);
  f.field = new wxTextCtrl(pane, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                           wxTE_PROCESS_ENTER);
  f.field->SetHint("Filter the tree (Ctrl+Shift+E)");
  f.field->SetToolTip(
      "Shows the items whose names hold what is typed (a '/' matches the path, "
      "'*' any run); Esc shows the whole tree again");
  f.note = new wxStaticText(pane, wxID_ANY, "");
  m_Ctrl->Reparent(pane);
  // The tree has the keyboard when the window opens, as before the field
  // was there: it comes first in the pane's tab order, and is given the
  // keyboard as the window is first shown.
  m_Ctrl->MoveBeforeInTabOrder(f.field);
  frame->Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown() && !m_Host.FilterShut() && !m_F.shownOnce) {
      m_F.shownOnce = true;
      m_Ctrl->SetFocus();
    }
  });
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(f.field, 0, wxEXPAND | wxALL, 2);
  sizer->Add(f.note, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  sizer->Add(m_Ctrl, 1, wxEXPAND);
  pane->SetSizer(sizer);
  f.note->Hide();
  f.timer.SetOwner(frame);
  frame->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Follow(); }, f.timer.GetId());
  f.field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Apply(); });
  f.field->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { OnKey(event); });
  pane->Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    event.Skip();
    if (Fill()) event.RequestMore();
  });

  // View > Filter the tree, in the View menu (made after Edit when there
  // is none yet).
  wxMenuBar* bar = frame->GetMenuBar();
  if (bar != nullptr) {
    const int at = bar->FindMenu("View");
    wxMenu* view = at == wxNOT_FOUND ? new wxMenu : bar->GetMenu(static_cast<size_t>(at));
    if (at == wxNOT_FOUND) {
      const int edit = bar->FindMenu("Edit");
      const size_t to = edit == wxNOT_FOUND ? bar->GetMenuCount() : static_cast<size_t>(edit) + 1;
      if (to < bar->GetMenuCount())
        bar->Insert(to, view, "&View");
      else
        bar->Append(view, "&View");
    }
    wxMenuItem* item = view->Insert(0, wxID_ANY, "&Filter the tree\tCtrl+Shift+E",
                                    "Show only the items whose names hold what is typed");
    frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { Focus(); }, item->GetId());
  }
  return pane;
}

std::string qel_CEditorFrameFilter::Note() const { return m_F.note->GetLabel().utf8_string(); }

size_t qel_CEditorFrameFilter::Pending() const {
  return IsFiltered() ? m_F.pending.size() - m_F.next : 0;
}

void qel_CEditorFrameFilter::Focus() {
  if (m_Host.FilterShut()) return;
  m_F.field->SetFocus();
  m_F.field->SelectAll();
}

void qel_CEditorFrameFilter::Clear() {
  m_F.field->ChangeValue("");
  End();
}

void qel_CEditorFrameFilter::OnKey(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
      Clear();
      m_Ctrl->SetFocus();
      return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: {
      // Into the tree, on the first match unless one is chosen already.
      m_Ctrl->SetFocus();
      if (!IsFiltered() || !m_F.picked.empty()) return;
      for (const auto& shown : m_F.items) {
        if (shown.first.empty() || m_F.above.count(shown.first) != 0) continue;
        m_Ctrl->SelectItem(shown.second);
        m_Ctrl->EnsureVisible(shown.second);
        return;
      }
      return;
    }
    default:
      event.Skip();
  }
}

bool qel_CEditorFrameFilter::TakesSelection(const wxTreeItemId& item) {
  if (m_F.quiet) return true;
  if (m_F.active && item.IsOk()) m_F.picked = m_Env.EnvGetPathOfItem(item).GetChars();
  return false;
}

void qel_CEditorFrameFilter::QuietSelect(const wxTreeItemId& item) {
  m_F.quiet = true;
  m_Ctrl->SelectItem(item);
  m_F.quiet = false;
}

