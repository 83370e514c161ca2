#include "frame/editor_find_bar.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fdrepdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

qel_CEditorFindBar::qel_CEditorFindBar(wxWindow* parent, Send send,
                                       std::function<void()> closed)
    : wxPanel(parent), m_Send(std::move(send)), m_Closed(std::move(closed)) {
  auto* findLabel = new wxStaticText(this, wxID_ANY, "Find:");
  m_Find = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(260, -1));
  m_Case = new wxCheckBox(this, wxID_ANY, "Match case");
  m_Word = new wxCheckBox(this, wxID_ANY, "Whole word");
  auto* prev = new wxButton(this, wxID_ANY, "Previous");
  auto* next = new wxButton(this, wxID_ANY, "Next");
  m_Note = new wxStaticText(this, wxID_ANY, wxString());
  auto* close = new wxButton(this, wxID_ANY, "Close", wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT);
  auto* withLabel = new wxStaticText(this, wxID_ANY, "Replace:");
  m_With = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(260, -1));
  auto* replace = new wxButton(this, wxID_ANY, "Replace");
  auto* all = new wxButton(this, wxID_ANY, "Replace all");
  // The two fields line up.
  const int labels = std::max(findLabel->GetBestSize().x, withLabel->GetBestSize().x);
  findLabel->SetMinSize(wxSize(labels, -1));
  withLabel->SetMinSize(wxSize(labels, -1));

  auto* findRow = new wxBoxSizer(wxHORIZONTAL);
  const int center = wxALIGN_CENTER_VERTICAL | wxRIGHT;
  findRow->Add(findLabel, 0, center, 6);
  findRow->Add(m_Find, 0, center, 6);
  findRow->Add(m_Case, 0, center, 6);
  findRow->Add(m_Word, 0, center, 6);
  findRow->Add(prev, 0, center, 4);
  findRow->Add(next, 0, center, 8);
  findRow->Add(m_Note, 1, center, 8);
  findRow->Add(close, 0, wxALIGN_CENTER_VERTICAL);
  m_ReplaceRow = new wxBoxSizer(wxHORIZONTAL);
  m_ReplaceRow->Add(withLabel, 0, center, 6);
  m_ReplaceRow->Add(m_With, 0, center, 6);
  m_ReplaceRow->Add(replace, 0, center, 4);
  m_ReplaceRow->Add(all, 0, wxALIGN_CENTER_VERTICAL);
  auto* rows = new wxBoxSizer(wxVERTICAL);
  rows->Add(findRow, 0, wxEXPAND | wxALL, 4);
  rows->Add(m_ReplaceRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  SetSizer(rows);

  m_Find->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (m_Find->IsEmpty())
      SetNote(wxString());
    else
      Run(wxEVT_FIND, true);
  });
  const auto again = [this](wxCommandEvent&) {
    if (!m_Find->IsEmpty()) Run(wxEVT_FIND, true);
  };
  m_Find->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    if (!m_SelectOnFocus) return;
    m_SelectOnFocus = false;
    CallAfter([this] { m_Find->SelectAll(); });
  });
  m_Case->Bind(wxEVT_CHECKBOX, again);
  m_Word->Bind(wxEVT_CHECKBOX, again);
  prev->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindNext(false); });
  next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindNext(true); });
  replace->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Replace(); });
  all->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ReplaceAll(); });
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
  Bind(wxEVT_CHAR_HOOK, &qel_CEditorFindBar::OnCharHook, this);
}

void qel_CEditorFindBar::Open(bool replace, const wxString& text, const wxString& note) {
  if (!text.empty()) m_Find->ChangeValue(text);
  GetSizer()->Show(m_ReplaceRow, replace);
  SetNote(note);
  Show();
  GetParent()->Layout();
  // Typing replaces the text, once the field has the keyboard.
  if (FindFocus() == m_Find) {
    m_Find->SelectAll();
  } else {
    m_SelectOnFocus = true;
    m_Find->SetFocus();
  }
}

void qel_CEditorFindBar::Close() {
  if (!IsShown()) return;
  Hide();
  GetParent()->Layout();
  if (m_Closed) m_Closed();
}

bool qel_CEditorFindBar::HasReplace() const {
  return IsShown() && GetSizer()->IsShown(m_ReplaceRow);
}

wxString qel_CEditorFindBar::FindText() const { return m_Find->GetValue(); }

int qel_CEditorFindBar::Flags() const {
  return (m_Case->GetValue() ? wxFR_MATCHCASE : 0) | (m_Word->GetValue() ? wxFR_WHOLEWORD : 0);
}

wxString qel_CEditorFindBar::Note() const { return m_Note->GetLabel(); }

void qel_CEditorFindBar::SetNote(const wxString& note) {
  m_Note->SetLabel(note);
  Layout();
}

bool qel_CEditorFindBar::FindNext(bool down) {
  if (m_Find->IsEmpty()) return false;
  Run(wxEVT_FIND_NEXT, down);
  return true;
}

void qel_CEditorFindBar::Replace() {
  if (!m_Find->IsEmpty()) Run(wxEVT_FIND_REPLACE, true);
}

void qel_CEditorFindBar::ReplaceAll() {
  if (!m_Find->IsEmpty()) Run(wxEVT_FIND_REPLACE_ALL, true);
}

wxString qel_CEditorFindBar::NoteOf(const qel_SEditorFindReply& reply, bool replaceAll) {
  switch (reply.outcome) {
    case qel_SEditorFindReply::kRefused:
      return reply.text;
    case qel_SEditorFindReply::kNotFound:
      return reply.replaced > 0 ? "No more matches" : "Not found";
    case qel_SEditorFindReply::kWrapped:
      return "Wrapped";
    case qel_SEditorFindReply::kFound:
      return replaceAll ? wxString::Format("%d replaced", reply.replaced) : wxString();
    case qel_SEditorFindReply::kNone:
      break;
  }
  return wxString();
}

void qel_CEditorFindBar::Run(wxEventType type, bool down) {
  wxFindDialogEvent event(type, GetId());
  event.SetFlags(Flags() | (down ? wxFR_DOWN : 0));
  event.SetFindString(m_Find->GetValue());
  event.SetReplaceString(m_With->GetValue());
  SetNote(NoteOf(m_Send(event), type == wxEVT_FIND_REPLACE_ALL));
}

void qel_CEditorFindBar::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
  if (key == WXK_ESCAPE && !event.HasAnyModifiers()) {
    Close();
  } else if (enter && event.GetEventObject() == m_Find &&
             (event.GetModifiers() == wxMOD_NONE || event.GetModifiers() == wxMOD_SHIFT)) {
    FindNext(!event.ShiftDown());
  } else if (enter && event.GetEventObject() == m_With && !event.HasAnyModifiers()) {
    Replace();
  } else {
    event.Skip();
  }
}
