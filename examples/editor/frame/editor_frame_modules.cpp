// The frame's side of modules: the Modules and Help menus, reloading on
// change, the status bar's counts.
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/editor_frame.h"
#include "env/editor_lister.h"
#include "frame/editor_modules_dialog.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/modhost/gui_modhost_module.h"

namespace {

enum {
  kIdReload = wxID_HIGHEST + 100,
  kIdReloadOnChange,
  kIdLoadModule,
  kIdShowModules,
};

}  // namespace

void qel_CEditorFrame::AddModuleMenus(wxMenuBar* bar) {
  auto* modules = new wxMenu;
  modules->Append(kIdReload, "&Reload\tCtrl+R",
                  "Unload every module and load its new build; the tree is "
                  "detected again");
  modules->AppendCheckItem(kIdReloadOnChange, "Reload on file &change",
                           "Reload a module when its file is rebuilt");
  modules->Append(kIdLoadModule, "&Load module...", "Load one more module file");
  auto* help = new wxMenu;
  AddKeyboardItem(help);
  help->Append(kIdShowModules, "&Modules",
               "The modules folder and every module, loaded or refused");
  bar->Append(modules, "&Modules");
  bar->Append(help, "&Help");
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnReloadModules, this, kIdReload);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnReloadOnChange, this, kIdReloadOnChange);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnLoadModule, this, kIdLoadModule);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnShowModules, this, kIdShowModules);
}

void qel_CEditorFrame::KeepStatus() {
  // The lister recounts after the listings of expanded folders; a path
  // looked up and selected has its folders listed at once, before the
  // selection changes.
  m_Ctrl->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
    event.Skip();
    UpdateStatus();
  });
  UpdateStatus();
}

void qel_CEditorFrame::LoadModules(const std::vector<std::string>& files,
                                   const std::string& folder) {
  m_Modules.Load(files, folder);
}

void qel_CEditorFrame::TellModulesNotLoaded() {
  int refused = 0;
  for (const std::string& line : m_Modules.Lines()) {
    if (line.find(": loaded") != std::string::npos) continue;
    std::fprintf(stderr, "qel_editor: %s\n", line.c_str());
    ++refused;
  }
  if (refused > 0)
    m_Env.EnvSetStatusText((std::to_string(refused) +
                            (refused == 1 ? " module" : " modules") +
                            " not loaded: Help > Modules says why")
                               .c_str());
}

void qel_CEditorFrame::UpdateStatus() {
  int total = 0;
  int bound = 0;
  CountItems(total, bound);
  const int loaded = m_Modules.LoadedCnt();
  const int refused = m_Modules.Host().ModHostGetCnt() - loaded;
  const int failed = m_Modules.FailedCnt();
  std::string text = std::to_string(loaded) + (loaded == 1 ? " module" : " modules");
  if (refused > 0) text += " (" + std::to_string(refused) + " not loaded)";
  if (failed > 0) text += " (" + std::to_string(failed) + " failed: Help > Modules)";
  text += ", " + std::to_string(total) + (total == 1 ? " item" : " items") + " loaded";
  SetStatusText(wxString::FromUTF8(text.c_str()), 1);
}

std::string qel_CEditorFrame::ModulesText() {
  std::string text = "modules folder: " +
                     (m_Modules.Folder().empty() ? std::string("(none)")
                                                 : m_Modules.Folder()) + "\n";
  const std::vector<std::string> lines = m_Modules.Lines();
  text += "modules: " + std::to_string(m_Modules.LoadedCnt()) + " loaded, " +
          std::to_string(lines.size() - static_cast<size_t>(m_Modules.LoadedCnt())) +
          " not loaded\n";
  for (const std::string& line : lines) text += "  " + line + "\n";
  text += "detection order (most specific first, load order within a level):\n";
  for (const std::string& line : m_Modules.OrderLines()) text += "  " + line + "\n";
  for (const std::string& line : m_Env.ClashLines()) text += "  clash: " + line + "\n";
  return text;
}

void qel_CEditorFrame::ReloadOnChange(bool on) {
  m_Modules.ReloadOnChange(on);
  wxMenuBar* bar = GetMenuBar();
  if (bar != nullptr && bar->FindItem(kIdReloadOnChange) != nullptr)
    bar->Check(kIdReloadOnChange, on);
}

void qel_CEditorFrame::OnReloadModules(wxCommandEvent&) {
  const int reloaded = m_Modules.ReloadAll();
  m_Env.EnvSetStatusText(
      (std::to_string(reloaded) + " of " + std::to_string(m_Modules.LoadedCnt()) +
       " modules reloaded (Help > Modules tells why any was not)")
          .c_str());
}

void qel_CEditorFrame::OnReloadOnChange(wxCommandEvent& event) {
  ReloadOnChange(event.IsChecked());
}

void qel_CEditorFrame::OnLoadModule(wxCommandEvent&) {
  wxFileDialog dialog(this, "Load a module", wxString::FromUTF8(m_Modules.Folder().c_str()),
                      wxString(), "Modules (*.so)|*.so",
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  m_Modules.Load({dialog.GetPath().utf8_string()}, std::string());
  const qel_CGuiModHostModule* module =
      m_Modules.Host().ModHostFind(dialog.GetPath().utf8_string());
  if (module != nullptr && !module->ModIsLoaded())
    m_Env.EnvReportError(module->ModGetLine().c_str());
}

void qel_CEditorFrame::OnShowModules(wxCommandEvent&) {
  if (m_Headless) {
    m_Env.EnvShowMessage("Modules", ModulesText().c_str());
    return;
  }
  qel_CEditorModulesDialog dialog(this);
  dialog.ShowModal();
}
