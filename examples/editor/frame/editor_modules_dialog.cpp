#include "frame/editor_modules_dialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "env/editor_env.h"
#include "frame/editor_frame.h"
#include "gui/modhost/gui_modhost_module.h"

qel_CEditorModulesDialog::qel_CEditorModulesDialog(qel_CEditorFrame* frame)
    : wxDialog(frame, wxID_ANY, "Modules", wxDefaultPosition, wxSize(760, 360),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_Frame(frame) {
  m_Folder = new wxStaticText(this, wxID_ANY, wxString());
  m_List = new wxListBox(this, wxID_ANY);
  m_Order = new wxStaticText(this, wxID_ANY, wxString());
  m_Reload = new wxButton(this, wxID_ANY, "&Reload");
  m_Unload = new wxButton(this, wxID_ANY, "&Unload");
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(m_Reload, 0, wxRIGHT, 6);
  buttons->Add(m_Unload, 0, wxRIGHT, 6);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_CLOSE), 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_Folder, 0, wxEXPAND | wxALL, 8);
  sizer->Add(m_List, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  sizer->Add(m_Order, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizer(sizer);
  SetEscapeId(wxID_CLOSE);

  m_List->Bind(wxEVT_LISTBOX, &qel_CEditorModulesDialog::OnSelect, this);
  m_Reload->Bind(wxEVT_BUTTON,
                 [this](wxCommandEvent&) { Act(m_List->GetSelection(), kReload); });
  m_Unload->Bind(wxEVT_BUTTON,
                 [this](wxCommandEvent&) { Act(m_List->GetSelection(), kUnload); });
  Fill();
}

bool qel_CEditorModulesDialog::Act(int idx, Action action) {
  qel_CEditorModules& modules = m_Frame->Modules();
  if (idx < 0 || idx >= modules.Host().ModHostGetCnt()) return false;
  qel_CGuiModHostModule* module = modules.Host().ModHostGetAt(idx);
  const bool done = action == kReload ? modules.Reload(module) : modules.Unload(module);
  Fill();
  m_List->SetSelection(idx);
  wxCommandEvent none;
  OnSelect(none);
  return done;
}

wxArrayString qel_CEditorModulesDialog::Shown() const {
  wxArrayString lines = m_List->GetStrings();
  lines.Insert(m_Folder->GetLabel(), 0);
  return lines;
}

wxString qel_CEditorModulesDialog::ShownOrder() const { return m_Order->GetLabel(); }

void qel_CEditorModulesDialog::Fill() {
  qel_CEditorModules& modules = m_Frame->Modules();
  const std::string folder = modules.Folder().empty() ? "(none)" : modules.Folder();
  m_Folder->SetLabel(wxString::FromUTF8(("modules folder: " + folder).c_str()));
  wxArrayString lines;
  for (const std::string& line : modules.Lines()) lines.Add(wxString::FromUTF8(line.c_str()));
  m_List->Set(lines);
  std::string order = "detection order (most specific first, load order within a level):";
  for (const std::string& line : modules.OrderLines()) order += "\n  " + line;
  for (const std::string& line : m_Frame->Env().ClashLines()) order += "\n  clash: " + line;
  m_Order->SetLabel(wxString::FromUTF8(order.c_str()));
  Layout();
  m_Reload->Enable(false);
  m_Unload->Enable(false);
}

void qel_CEditorModulesDialog::OnSelect(wxCommandEvent&) {
  qel_CEditorModules& modules = m_Frame->Modules();
  const int idx = m_List->GetSelection();
  const bool any = idx >= 0 && idx < modules.Host().ModHostGetCnt();
  m_Reload->Enable(any);
  m_Unload->Enable(any && modules.Host().ModHostGetAt(idx)->ModIsLoaded());
}
