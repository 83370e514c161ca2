#include "frame/editor_keys_dialog.h"

#include <wx/accel.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>

#include "frame/editor_keys.h"

namespace {

// A menu label as a path step: no mnemonics, no key, no trailing dots.
std::string Step(const wxString& label) {
  std::string text = wxMenuItem::GetLabelText(label).utf8_string();
  const std::string ellipsis = "\xE2\x80\xA6";
  for (bool cut = true; cut;) {
    cut = false;
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) {
      text.pop_back();
      cut = true;
    }
    if (text.size() >= ellipsis.size() &&
        text.compare(text.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0) {
      text.resize(text.size() - ellipsis.size());
      cut = true;
    }
  }
  return text;
}

// The key of `item` as its menu shows it; empty when it has none.
std::string KeyOf(const wxMenuItem* item) {
  const wxString label = item->GetItemLabel();
  const int tab = label.Find('\t');
  if (tab != wxNOT_FOUND) {
    wxString key = label.Mid(static_cast<size_t>(tab) + 1);
    key.Trim(true).Trim(false);
    if (!key.empty()) return key.utf8_string();
  }
  const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
  return accel != nullptr && accel->IsOk() ? accel->ToString().utf8_string() : std::string();
}

void AddMenu(const wxMenu* menu, const std::string& path, std::vector<qel_SEditorKeyRow>& rows) {
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    const std::string here = path + " > " + Step(item->GetItemLabel());
    if (item->IsSubMenu()) {
      AddMenu(item->GetSubMenu(), here, rows);
      continue;
    }
    const std::string key = KeyOf(item);
    if (!key.empty()) rows.push_back({key, here, "Menu"});
  }
}

wxString Shown(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

}  // namespace

std::vector<qel_SEditorKeyRow> qel_EditorMenuKeys(const wxMenuBar* bar) {
  std::vector<qel_SEditorKeyRow> rows;
  if (bar == nullptr) return rows;
  for (size_t i = 0; i < bar->GetMenuCount(); ++i)
    AddMenu(bar->GetMenu(i), Step(bar->GetMenuLabel(i)), rows);
  return rows;
}

std::vector<qel_SEditorKeyRow> qel_EditorAllKeys(const wxMenuBar* bar) {
  std::vector<qel_SEditorKeyRow> rows = qel_EditorMenuKeys(bar);
  std::size_t count = 0;
  const qel_SEditorKey* extra = qel_EditorExtraKeys(count);
  for (std::size_t i = 0; i < count; ++i)
    rows.push_back({extra[i].keys, extra[i].command, extra[i].where});
  return rows;
}

std::string qel_EditorKeysText(const std::vector<qel_SEditorKeyRow>& rows) {
  std::string text;
  for (const qel_SEditorKeyRow& row : rows)
    text += row.keys + "  " + row.command + "  (" + row.where + ")\n";
  return text;
}

const char* const qel_CEditorKeysDialog::kName = "qel_editor_keyboard";

qel_CEditorKeysDialog::qel_CEditorKeysDialog(wxWindow* parent, const wxMenuBar* bar)
    : wxDialog(parent, wxID_ANY, "Keyboard", wxDefaultPosition, wxSize(640, 480),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, kName),
      m_Rows(qel_EditorAllKeys(bar)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY,
                              "The menus' keys, then the keys of the tree, the tabs "
                              "and the dialogs."),
             0, wxALL, 6);
  m_List = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxLC_SINGLE_SEL);
  m_List->AppendColumn("Key", wxLIST_FORMAT_LEFT, 170);
  m_List->AppendColumn("Command", wxLIST_FORMAT_LEFT, 330);
  m_List->AppendColumn("Where", wxLIST_FORMAT_LEFT, 100);
  for (const qel_SEditorKeyRow& row : m_Rows) {
    const long at = m_List->InsertItem(m_List->GetItemCount(), Shown(row.keys));
    m_List->SetItem(at, 1, Shown(row.command));
    m_List->SetItem(at, 2, Shown(row.where));
  }
  sizer->Add(m_List, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
  sizer->Add(CreateButtonSizer(wxCLOSE), 0, wxEXPAND | wxALL, 6);
  SetSizer(sizer);
  SetEscapeId(wxID_CLOSE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
}
