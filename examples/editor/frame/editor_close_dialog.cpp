#include "frame/editor_close_dialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "env/editor_env.h"

namespace {

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// Keys that only move the focus between the list and the buttons, or are
// half of a combination: they choose nothing and end nothing.
bool Moves(int key) {
  switch (key) {
    case WXK_TAB: case WXK_LEFT: case WXK_RIGHT: case WXK_UP: case WXK_DOWN:
    case WXK_HOME: case WXK_END: case WXK_PAGEUP: case WXK_PAGEDOWN:
    case WXK_SHIFT: case WXK_CONTROL: case WXK_ALT:
    case WXK_WINDOWS_LEFT: case WXK_WINDOWS_RIGHT: case WXK_WINDOWS_MENU:
    case WXK_CAPITAL: case WXK_NUMLOCK: case WXK_SCROLL: case WXK_NONE:
      return true;
    default:
      return false;
  }
}

}  // namespace

qel_CEditorCloseDialog::qel_CEditorCloseDialog(wxWindow* parent,
                                               const std::vector<std::string>& paths,
                                               const std::string& action)
    : wxDialog(parent, wxID_ANY, "Unsaved changes", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  const std::string count = paths.size() == 1
                                ? std::string("One document has unsaved changes:")
                                : std::to_string(paths.size()) +
                                      " documents have unsaved changes:";
  sizer->Add(new wxStaticText(this, wxID_ANY, count), 0, wxALL, 10);
  wxArrayString shown;
  for (const std::string& path : paths) shown.Add(wxString::FromUTF8(path.c_str()));
  auto* list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(420, 160), shown);
  sizer->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  sizer->Add(new wxStaticText(this, wxID_ANY,
                              wxString::FromUTF8(("Save them before " + action + "?").c_str())),
             0, wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* save = new wxButton(this, kSave, "&Save");
  auto* discard = new wxButton(this, kDiscard, "&Discard");
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  buttons->Add(save, 0, wxRIGHT, 6);
  buttons->Add(discard, 0, wxRIGHT, 6);
  buttons->AddStretchSpacer();
  buttons->Add(cancel, 0);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  m_Save = save;
  m_Discard = discard;

  save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(kSave); });
  discard->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(kDiscard); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
  Bind(wxEVT_CHAR_HOOK, &qel_CEditorCloseDialog::OnKey, this);
  // The close box is Cancel.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (IsModal())
      EndModal(wxID_CANCEL);
    else
      event.Skip();
  });
  SetEscapeId(wxID_CANCEL);
  cancel->SetDefault();
  cancel->SetFocus();
  CentreOnParent();
}

void qel_CEditorCloseDialog::OnKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (event.GetModifiers() == wxMOD_ALT && (key == 'S' || key == 'D')) {
    EndModal(key == 'S' ? kSave : kDiscard);
    return;
  }
  if (Moves(key)) {
    event.Skip();
    return;
  }
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_SPACE) {
    // Pressing the button the user moved to; anywhere else it is Cancel.
    const wxWindow* focus = wxWindow::FindFocus();
    int answer = wxID_CANCEL;
    if (focus == m_Save) answer = kSave;
    if (focus == m_Discard) answer = kDiscard;
    EndModal(answer);
    return;
  }
  EndModal(wxID_CANCEL);
}

qel_CEditorCloseDialog::Answer qel_CEditorCloseDialog::Ask(
    qel_CEditorEnv& env, wxWindow* parent, const std::vector<std::string>& paths,
    const std::string& action, std::string& reason) {
  if (paths.empty()) return Answer::kNothingUnsaved;
  // Headless there is no one to ask: nothing is dropped.
  int answer = wxID_CANCEL;
  if (!env.IsHeadless()) {
    qel_CEditorCloseDialog dialog(parent, paths, action);
    answer = dialog.ShowModal();
  }
  if (answer == kDiscard) return Answer::kDiscarded;
  if (answer != kSave) {
    reason = UnsavedReason(paths);
    return Answer::kCancelled;
  }
  if (env.SavePaths(paths)) return Answer::kSaved;
  std::vector<std::string> failed;
  for (const std::string& path : paths)
    if (env.IsDirtyPath(path)) failed.push_back(path);
  reason = "could not save " + Join(failed);
  if (!env.LastError().empty()) reason += ": " + env.LastError();
  return Answer::kCancelled;
}

