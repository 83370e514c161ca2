#include "frame/editor_frame.h"
#include "env/editor_lister.h"
#include "frame/editor_tabs.h"

#include <csignal>

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/wupdlock.h>

#include "editor_text.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_str.h"

qel_CEditorFrame::qel_CEditorFrame(bool headless)
    : wxFrame(nullptr, wxID_ANY, "qelcore sample editor", wxDefaultPosition,
              wxSize(1100, 640)),
      m_Headless(headless), m_Env(this, &m_Tree),
      m_FolderWatch(
          &m_Env, &m_Index, [this](const wxTreeItemId& item) { DestroyItem(item); },
          [this] { UpdateStatus(); }),
      m_Modules(&m_Env, this) {
  // A write beyond the file-size limit is an ordinary failure ("File too
  // large") that reaches the user, never the end of the editor: from the
  // modules' private copies made at start to every save.
  std::signal(SIGXFSZ, SIG_IGN);
  m_Env.SetGuard(&m_Modules);
  m_Env.SetHeadless(headless);
  m_FolderWatch.SetHeadless(headless);
  qel_CEditorFrameFiles::Host& filesHost = *this;
  m_Files = std::make_unique<qel_CEditorFrameFiles>(filesHost, m_Env, m_Tree, m_FolderWatch);
  // Menus, then the panes (the tree, the editing view, the property
  // panel), then the commands and events that tie them together. The
  // kinds come from the modules (LoadModules).
  SetMenuBar(BuildMenus());
  BuildPanes();
  BindEvents();
}

qel_CEditorFrame::~qel_CEditorFrame() { Shutdown(); }

void qel_CEditorFrame::RegisterIcons() {
  const struct {
    const char* name;
    wxArtID art;
  } icons[] = {{"folder", wxART_FOLDER},
               {"folder-open", wxART_FOLDER_OPEN},
               {"text", wxART_NORMAL_FILE},
               {"binary", wxART_EXECUTABLE_FILE}};
  for (const auto& icon : icons)
    m_Tree.AddIcon(icon.name, wxArtProvider::GetBitmap(icon.art, wxART_OTHER,
                                                       wxSize(16, 16)));
}

wxWindow* qel_CEditorFrame::GetEditArea() const {
  wxWindow* page = m_FrameTabs->Notebook()->GetCurrentPage();
  return page != nullptr ? page : m_EditArea;
}

wxWindow* qel_CEditorFrame::GetNewEditParent() const { return m_FrameTabs->Notebook()->NextPage(); }
wxWindow* qel_CEditorFrame::GetPropArea() const { return m_PropArea; }

void qel_CEditorFrame::PlaceProp(qel_CGuiInterfProp* prop) {
  m_PropArea->DestroyChildren();
  wxSizer* sizer = m_PropArea->GetSizer();
  auto* heading = new wxStaticText(m_PropArea, wxID_ANY, "Properties");
  heading->SetFont(heading->GetFont().Bold().Larger());
  sizer->Add(heading, 0, wxALL, 8);
  if (prop != nullptr)
    m_Env.GuardDep(prop, "PropAssignWnd", [&] { prop->PropAssignWnd(m_PropArea, sizer); });
  else
    sizer->Add(new wxStaticText(m_PropArea, wxID_ANY, "(nothing selected)"), 0,
               wxLEFT, 8);
  m_PropArea->Layout();
}

bool qel_CEditorFrame::LoadProject(const std::string& dir) {
  if (!m_Env.OpenProject(dir)) return false;
  m_Index.Start(m_Env.ProjectFd());
  RebuildTree();
  UpdateTitle();
  UpdateStatus();
  return true;
}

void qel_CEditorFrame::UpdateTitle() {
  if (m_Shut) return;
  const std::string project = m_Env.EnvGetProjectPath().GetChars();
  const std::string& doc = m_Env.EditPath();
  std::string title;
  if (!doc.empty())
    title = (m_Env.IsDirtyPath(doc) ? "*" : "") + doc.substr(doc.rfind('/') + 1) + " - ";
  if (!project.empty()) title += project.substr(project.rfind('/') + 1) + " - ";
  title += "qelcore sample editor";
  // Names that are not UTF-8 show their bytes as U+FFFD.
  const wxString shown = wxString::FromUTF8(title.c_str());
  SetTitle(shown.empty() ? wxString::From8BitData(title.c_str()) : shown);
  m_FrameTabs->UpdateLabels();
}

void qel_CEditorFrame::RebuildTree() { ShellRefill(ShellTreeState()); }

void qel_CEditorFrame::Refill(const std::vector<std::string>& expanded,
                              const qel_SEditorTabSet& tabs, bool reselect,
                              const std::string& keep) {
  // A filter typed stays: it is matched again over the new tree.
  const bool filtered = m_TreeFilter->IsFiltered();
  m_Env.CloseViews();
  m_Lister->Stop();
  m_FolderWatch.Reset();
  wxTreeItemId root;
  m_Env.EnvGetRootItem(root);
  DestroyItem(root);
  m_Lister->Reset();

  const std::string project = m_Env.EnvGetProjectPath().GetChars();
  if (project.empty()) return;
  m_Lister->ShowProject(project.substr(project.rfind('/') + 1));
  {
    // Frozen while the folders open again: one layout, not one each.
    const wxWindowUpdateLocker frozen(m_Ctrl);
    for (const std::string& path : expanded) {
      wxTreeItemId item;
      m_Env.EnvFindItemOfPath(item, path.c_str());
      if (item.IsOk()) m_Ctrl->Expand(item);
    }
  }
  m_FrameTabs->OpenTabs(tabs);
  // The control selects a new root by itself, without telling (and keeps
  // some item selected at all times): what is highlighted shows its views.
  if (reselect)
    Reselect(keep);
  else if (m_Ctrl->GetSelection().IsOk())
    ShowItem(m_Ctrl->GetSelection());
  if (filtered) m_TreeFilter->Follow();
}

void qel_CEditorFrame::Reselect(const std::string& path) {
  wxTreeItemId item;
  m_Env.EnvFindItemOfPath(item, path.c_str());
  if (!item.IsOk()) return;
  if (m_Ctrl->GetSelection() == item)
    ShowItem(item);
  else
    m_Env.EnvSetSelection(item);
}

std::vector<std::string> qel_CEditorFrame::ExpandedPaths() {
  // While filtered, the user's folders are those expanded before.
  if (m_TreeFilter->IsFiltered()) return m_TreeFilter->State().expanded;
  std::vector<std::string> paths;
  std::vector<wxTreeItemId> stack;
  m_Env.EnvGetRootItem(stack.emplace_back());
  while (!stack.empty()) {
    const wxTreeItemId item = stack.back();
    stack.pop_back();
    if (!item.IsOk() || !m_Ctrl->IsExpanded(item)) continue;
    const std::string path = m_Env.EnvGetPathOfItem(item).GetChars();
    if (!path.empty()) paths.push_back(path);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_Ctrl->GetFirstChild(item, cookie); child.IsOk();
         child = m_Ctrl->GetNextChild(item, cookie))
      stack.push_back(child);
  }
  // "a" before "a/b": a folder is listed before its sub-folders are found.
  std::sort(paths.begin(), paths.end());
  return paths;
}

void qel_CEditorFrame::ListFolder(const wxTreeItemId& item) {
  m_Lister->ListFolder(item, true);
}

void qel_CEditorFrame::ListAll() { m_Lister->ListAll(); }

bool qel_CEditorFrame::SelectPath(const std::string& path) {
  wxTreeItemId item;
  m_Env.EnvFindItemOfPath(item, path.c_str());
  if (!item.IsOk()) return false;
  m_Env.EnvSetSelection(item);
  return true;
}

void qel_CEditorFrame::OpenViews(const wxTreeItemId& item) {
  const qel_CUtilStr path = m_Env.EnvGetPathOfItem(item);
  qel_CGuiInterfNode* node = qel_CGuiInterfNode::NodeOfTreeItemId(&m_Tree, item);
  qel_CGuiInterfIlk* ilk = m_Env.EnvGetIlkOfDep(node);
  if (ilk == nullptr) {
    // The tabs stay; the panel shows nothing of them.
    m_Env.EnvShowProp(nullptr);
    m_Env.EnvSetStatusText("no kind edits this item");
    return;
  }
  // An item chosen in the tree shows in the preview tab, unless it has a
  // tab already.
  m_FrameTabs->OpenTab(path.GetChars(), true);
  qel_CUtilPtr<qel_CGuiInterfProp> prop;
  if (!m_Env.IsFailedIlk(ilk))
    m_Env.Guard(ilk, ilk, "CreateProp", [&] { prop = ilk->CreateProp(); });
  if (prop != nullptr) {
    qel_CUtilPtr<qel_CUtilSnkChunk> chunk = m_Env.EnvFindChunk(path);
    qel_CEditorOwn* own = m_Env.MakeOwn(path.GetChars(), ilk);
    // A panel that could not take its document is not shown.
    const bool set =
        m_Env.Guard(prop, ilk, "PropInit", [&] { prop->PropInit(&m_Env, chunk); }) &&
        m_Env.Guard(prop, ilk, "DepSetOwn", [&] { prop->DepSetOwn(own); }) &&
        m_Env.Guard(prop, ilk, "DepSetPath", [&] { prop->DepSetPath(path); });
    if (set)
      m_Env.AddDep(prop, path.GetChars(), ilk);
    else
      prop = nullptr;
  }
  m_Env.EnvShowProp(prop);
}

void qel_CEditorFrame::OnItemMenu(wxTreeEvent& event) {
  m_Files->ShowItemMenu(event.GetItem(), event.GetPoint());
}

void qel_CEditorFrame::OnSave(wxCommandEvent&) {
  // The active tab's document; without a tab, the selected item's.
  std::string path = m_Env.EditPath();
  if (path.empty()) {
    wxTreeItemId item;
    m_Env.EnvGetSelection(item);
    path = m_Env.EnvGetPathOfItem(item).GetChars();
  }
  qel_CGuiInterfOwn* own = m_Env.EnvGetOwnOfPath(path.c_str());
  if (own != nullptr) own->OwnSave();
}

// In the tree, the last file operation; elsewhere the documents' history.
void qel_CEditorFrame::OnUndo(wxCommandEvent&) {
  if (!m_Files->OnUndo(true)) m_Env.EnvUndo();
}
void qel_CEditorFrame::OnRedo(wxCommandEvent&) {
  if (!m_Files->OnUndo(false)) m_Env.EnvRedo();
}

void qel_CEditorFrame::OnSelfTest(wxCommandEvent&) {
  qel_CUtilSet<qel_CUtilStr> results;
  RunSelfTests(results);
  std::string text;
  for (int i = 0; i < results.GetCnt(); ++i)
    text += std::string(results.GetAt(i).GetChars()) + "\n";
  m_Env.EnvShowMessage("Self tests", text.c_str());
}

void qel_CEditorFrame::OnStopListing(wxCommandEvent&) { m_Lister->Stop(); }

void qel_CEditorFrame::RunSelfTests(qel_CUtilSet<qel_CUtilStr>& results) {
  ListAll();
  qel_CUtilPtrArray<qel_CGuiInterfIlk> ilks;
  m_Env.EnvGetIlkArray(ilks);
  for (int i = 0; i < ilks.GetCnt(); ++i) {
    qel_CGuiInterfIlk* ilk = ilks.GetAt(i);
    if (!m_Env.IsFailedIlk(ilk))
      m_Env.Guard(ilk, ilk, "SelfTest", [&] { ilk->SelfTest(results); });
  }
  m_Env.SelfTest(results);
}

void qel_CEditorFrame::DestroyItem(const wxTreeItemId& item) {
  if (!item.IsOk()) return;
  qel_CGuiInterfDep* node = qel_CGuiInterfNode::NodeOfTreeItemId(&m_Tree, item);
  // A node whose DepDestroy throws loses its item all the same.
  if (!m_Env.GuardDep(node, "DepDestroy",
                      [&] { qel_CGuiInterfNode::NodeDestroyItem(&m_Tree, item); }))
    m_Tree.TreeDeleteItem(item);
}

void qel_CEditorFrame::CountItems(int& total, int& bound) {
  total = 0;
  bound = 0;
  std::vector<wxTreeItemId> stack;
  m_Env.EnvGetRootItem(stack.emplace_back());
  while (!stack.empty()) {
    const wxTreeItemId item = stack.back();
    stack.pop_back();
    if (!item.IsOk()) continue;
    ++total;
    if (qel_CGuiInterfNode::NodeOfTreeItemId(&m_Tree, item) != nullptr) ++bound;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_Ctrl->GetFirstChild(item, cookie); child.IsOk();
         child = m_Ctrl->GetNextChild(item, cookie))
      stack.push_back(child);
  }
}

void qel_CEditorFrame::UnloadProject() {
  if (m_Quick) m_Quick->Destroy();
  if (m_TreeFilter != nullptr) {
    m_TreeFilter->Reset();
    m_TreeFilter->Field()->ChangeValue("");
  }
  m_Index.Stop();
  m_Env.CloseViews();
  m_Lister->Stop();
  m_FolderWatch.Stop();
  wxTreeItemId root;
  m_Env.EnvGetRootItem(root);
  DestroyItem(root);
  m_Lister->Reset();
  m_Env.CloseProject();
}

void qel_CEditorFrame::Shutdown() {
  if (m_Shut) return;
  m_Shut = true;
  EndSessions();
  m_FolderWatch.End();
  ReloadOnChange(false);
  UnloadProject();
  m_Modules.UnloadAll();
  m_Env.ReleaseIlks();
}

bool qel_CEditorFrame::IsListing() const { return m_Lister && m_Lister->IsBusy(); }

bool qel_CEditorFrame::SaveScreenshot(const wxString& file) {
  // The whole window as the screen shows it: menu bar, the three areas and
  // the status bar, which a client-area copy would leave out.
  const wxRect rect = GetScreenRect();
  if (rect.width <= 0 || rect.height <= 0) return false;
  wxBitmap shot(rect.GetSize());
  wxMemoryDC memory(shot);
  wxScreenDC screen;
  const bool copied = memory.Blit(0, 0, rect.width, rect.height, &screen,
                                  rect.x, rect.y);
  memory.SelectObject(wxNullBitmap);
  return copied && shot.SaveFile(file, wxBITMAP_TYPE_PNG);
}
