#include "frame/editor_quick_dialog.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "project/editor_index.h"

namespace {

// Names that are not UTF-8 are shown byte for byte.
wxString Shown(const std::string& path) {
  const wxString shown = wxString::FromUTF8(path.c_str());
  return shown.empty() && !path.empty() ? wxString::From8BitData(path.c_str()) : shown;
}

}  // namespace

qel_CEditorQuickDialog::qel_CEditorQuickDialog(wxWindow* parent,
                                               const qel_CEditorIndex* index,
                                               std::function<void(const std::string&)> open)
    : wxDialog(parent, wxID_ANY, "Quick open", wxDefaultPosition, wxSize(560, 420),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_Index(index), m_Open(std::move(open)), m_Timer(this) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_Field = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                           wxTE_PROCESS_ENTER);
  m_Field->SetHint("Part of a file's name or path");
  m_List = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                         wxLB_SINGLE);
  m_State = new wxStaticText(this, wxID_ANY, "");
  sizer->Add(m_Field, 0, wxEXPAND | wxALL, 6);
  sizer->Add(m_List, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
  sizer->Add(m_State, 0, wxEXPAND | wxALL, 6);
  SetSizer(sizer);

  m_Field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Update(); });
  m_Field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Choose(); });
  m_List->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Choose(); });
  Bind(wxEVT_CHAR_HOOK, &qel_CEditorQuickDialog::OnKey, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Update(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    m_Timer.Stop();
    Destroy();
  });
  Update();
  m_Field->SetFocus();
}

void qel_CEditorQuickDialog::Update() {
  const std::string query = m_Field->GetValue().utf8_string();
  const int at = m_List->GetSelection();
  // The same query again (the index grew): the choice stays. A new query
  // chooses its best match.
  const std::string chosen = query == m_Query && at != wxNOT_FOUND &&
                                     static_cast<size_t>(at) < m_Paths.size()
                                 ? m_Paths[static_cast<size_t>(at)]
                                 : "";
  m_Query = query;
  const bool building = m_Index->IsBuilding();
  m_Paths.clear();
  for (qel_CEditorIndex::Match& match : m_Index->Find(query, kShown))
    m_Paths.push_back(std::move(match.path));
  wxArrayString shown;
  for (const std::string& path : m_Paths) shown.Add(Shown(path));
  m_List->Freeze();
  m_List->Set(shown);
  if (!m_Paths.empty()) {
    const auto kept = std::find(m_Paths.begin(), m_Paths.end(), chosen);
    m_List->SetSelection(kept == m_Paths.end() ? 0 : static_cast<int>(kept - m_Paths.begin()));
  }
  m_List->Thaw();
  const std::string names = std::to_string(m_Index->Count()) + " names";
  std::string state = building ? "indexing\xE2\x80\xA6 " + names + " so far" : names;
  if (!query.empty() && m_Paths.empty()) state = "No match; " + state;
  m_State->SetLabel(wxString::FromUTF8(state.c_str()));
  // While the index grows, what is typed is matched again now and then.
  if (building && !m_Timer.IsRunning()) m_Timer.Start(250);
  if (!building) m_Timer.Stop();
}

void qel_CEditorQuickDialog::OnKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const int count = static_cast<int>(m_List->GetCount());
  const int at = m_List->GetSelection();
  int to = at;
  const int page = 10;
  switch (key) {
    case WXK_UP:
    case WXK_NUMPAD_UP: to = at - 1; break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: to = at + 1; break;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: to = at - page; break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: to = at + page; break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: Choose(); return;
    case WXK_ESCAPE: Close(); return;
    default: event.Skip(); return;
  }
  if (count == 0) return;
  to = std::max(0, std::min(count - 1, to));
  m_List->SetSelection(to);
  m_List->EnsureVisible(to);
}

void qel_CEditorQuickDialog::Choose() {
  const int at = m_List->GetSelection();
  if (m_Chosen || at == wxNOT_FOUND || static_cast<size_t>(at) >= m_Paths.size()) return;
  m_Chosen = true;
  const std::string path = m_Paths[static_cast<size_t>(at)];
  m_Timer.Stop();
  Hide();
  m_Open(path);
  Destroy();
}
