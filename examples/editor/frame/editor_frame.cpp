#include "frame/editor_frame.h"

#include <csignal>

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include "editor_text.h"
#include "frame/editor_tabs.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_str.h"

namespace {

enum {
  kIdSaveAll = wxID_HIGHEST + 1,
  kIdSelfTest,
  kIdStopListing,
  kIdCloseDoc,
  kIdQuickOpen,
  kIdReopenTab,
  kIdNextTab,
  kIdPrevTab
};
}  // namespace

qel_CEditorFrame::qel_CEditorFrame(bool headless)
    : wxFrame(nullptr, wxID_ANY, "qelcore sample editor", wxDefaultPosition,
              wxSize(1100, 640)),
      m_Headless(headless), m_Env(this, &m_Tree), m_Modules(this) {
  // A write beyond the file-size limit is an ordinary failure ("File too
  // large") that reaches the user, never the end of the editor: from the
  // modules' private copies made at start to every save.
  std::signal(SIGXFSZ, SIG_IGN);
  auto* file = new wxMenu;
  file->Append(wxID_OPEN, "&Open folder...\tCtrl+O");
  file->Append(kIdQuickOpen, "&Quick open...\tCtrl+P", "Find a file of the project by name");
  file->Append(wxID_SAVE, "&Save\tCtrl+S", "Write the active document");
  file->Append(wxID_SAVEAS, "Save &as...\tCtrl+Shift+S",
               "Write the active document as another file of the project");
  file->Append(kIdSaveAll, "Save &all\tCtrl+Alt+S", "Write every changed document");
  file->Append(kIdCloseDoc, "&Close tab\tCtrl+W",
               "Close the active tab; asks first when its document is unsaved");
  file->Append(kIdReopenTab, "&Reopen closed tab\tCtrl+Shift+T",
               "Open the last closed tab again");
  file->AppendSeparator();
  file->Append(wxID_EXIT);
  auto* edit = new wxMenu;
  edit->Append(wxID_UNDO, "&Undo\tCtrl+Z");
  edit->Append(wxID_REDO, "&Redo\tCtrl+Y");
  auto* view = new wxMenu;
  // The toolkit takes no Tab accelerator: the window's key hook gives these
  // keys to the tabs (editor_frame_tabs.cpp, editor_keys.cpp).
  view->Append(kIdNextTab, "&Next tab", "Ctrl+Tab: the tab on the right becomes active");
  view->Append(kIdPrevTab, "&Previous tab", "Ctrl+Shift+Tab: the tab on the left becomes active");
  auto* tools = new wxMenu;
  tools->Append(kIdSelfTest, "Run self &tests\tF5",
                "Run every kind's self test on the loaded project");
  tools->Append(kIdStopListing, "S&top listing\tEsc",
                "Stop filling the folders that are being listed");
  auto* bar = new wxMenuBar;
  bar->Append(file, "&File");
  bar->Append(edit, "&Edit");
  bar->Append(view, "&View");
  bar->Append(tools, "&Tools");
  AddModuleMenus(bar);
  SetMenuBar(bar);
  // Messages on the left; modules and items loaded on the right.
  CreateStatusBar(2);
  const int widths[] = {-1, 320};
  SetStatusWidths(2, widths);

  // Tree | (editing view | property panel).
  auto* outer = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition,
                                     wxDefaultSize, wxSP_LIVE_UPDATE);
  auto* inner = new wxSplitterWindow(outer, wxID_ANY, wxDefaultPosition,
                                     wxDefaultSize, wxSP_LIVE_UPDATE);
  m_Ctrl = new wxTreeCtrl(outer, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTR_DEFAULT_STYLE | wxTR_SINGLE);
  m_Tree.Attach(m_Ctrl);
  RegisterIcons();
  // The status bar's item count follows the listings of expanded folders.
  // Folders are watched as they are listed; stale ones wait for the end
  // of their listing.
  m_Lister.reset(new qel_CEditorLister(
      &m_Env, &m_Tree, m_Ctrl,
      [this] {
        UpdateStatus();
        if (!m_Stale.empty()) ScheduleCheck();
      },
      [this](const wxTreeItemId& item, const std::string& path) { WatchListed(item, path); }));

  m_EditArea = new wxPanel(inner);
  m_EditHint = new wxStaticText(
      m_EditArea, wxID_ANY,
      "Select an item in the tree: its editing view opens here,\n"
      "its properties on the right. Right-click for its commands.");
  m_Tabs = new qel_CEditorTabs(m_EditArea);
  m_EditArea->SetSizer(new wxBoxSizer(wxVERTICAL));
  m_EditArea->GetSizer()->Add(m_EditHint, 0, wxALL, 12);
  m_EditArea->GetSizer()->Add(m_Tabs, 1, wxEXPAND);
  m_Tabs->Hide();
  m_PropArea = new wxPanel(inner);
  m_PropArea->SetSizer(new wxBoxSizer(wxVERTICAL));
  inner->SetMinimumPaneSize(120);
  inner->SetSashGravity(1.0);
  inner->SplitVertically(m_EditArea, m_PropArea, -300);
  outer->SetMinimumPaneSize(120);
  outer->SplitVertically(m_Ctrl, inner, 240);
  PlaceProp(nullptr);

  m_Ctrl->Bind(wxEVT_TREE_SEL_CHANGED, &qel_CEditorFrame::OnSelChanged, this);
  m_Ctrl->Bind(wxEVT_TREE_ITEM_MENU, &qel_CEditorFrame::OnItemMenu, this);
  m_Ctrl->Bind(wxEVT_TREE_ITEM_ACTIVATED, &qel_CEditorFrame::OnItemActivated, this);
  m_Ctrl->Bind(wxEVT_KEY_DOWN, &qel_CEditorFrame::OnTreeKey, this);
  m_Ctrl->Bind(wxEVT_TREE_DELETE_ITEM, [this](wxTreeEvent& event) {
    m_Env.ForgetItem(event.GetItem());
    ForgetListed(event.GetItem());
    event.Skip();  // the facade hears of it too
  });
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnOpen, this, wxID_OPEN);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnSave, this, wxID_SAVE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowQuickOpen(); }, kIdQuickOpen);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnSaveAll, this, kIdSaveAll);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { AskSaveAs(); }, wxID_SAVEAS);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnCloseDocument, this, kIdCloseDoc);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ReopenClosedTab(); }, kIdReopenTab);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { NextTab(1); }, kIdNextTab);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { NextTab(-1); }, kIdPrevTab);
  // The user's clicks on the tabs: each selects its item.
  m_Tabs->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent&) {
    if (!m_Tabs->IsQuiet()) OnTabChanged();
  });
  m_Tabs->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, [this](wxAuiNotebookEvent& event) {
    if (m_Tabs->IsQuiet()) return;
    // The tab closes once asked, after the toolkit's click is over.
    event.Veto();
    wxWindow* page = m_Tabs->GetPage(static_cast<size_t>(event.GetSelection()));
    CallAfter([this, page] { OnTabClose(page); });
  });
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnUndo, this, wxID_UNDO);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnRedo, this, wxID_REDO);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnSelfTest, this, kIdSelfTest);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnStopListing, this, kIdStopListing);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_Lister->IsBusy()); },
       kIdStopListing);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
  Bind(wxEVT_CHAR_HOOK, &qel_CEditorFrame::OnTabKey, this);
  Bind(wxEVT_CLOSE_WINDOW, &qel_CEditorFrame::OnClose, this);
  // Back in the window: files may have changed meanwhile.
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    if (event.GetActive() && !m_Shut) CheckOnActivation();
    event.Skip();
  });

  // The kinds come from the modules (LoadModules).
  m_Env.SetHeadless(headless);
  KeepStatus();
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
  wxWindow* page = m_Tabs->GetCurrentPage();
  return page != nullptr ? page : m_EditArea;
}

wxWindow* qel_CEditorFrame::GetNewEditParent() const { return m_Tabs->NextPage(); }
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
  UpdateTabLabels();
}

void qel_CEditorFrame::RebuildTree() {
  wxTreeItemId selected;
  m_Env.EnvGetSelection(selected);
  Refill(ExpandedPaths(), Tabs(), selected.IsOk(),
         m_Env.EnvGetPathOfItem(selected).GetChars());
}

void qel_CEditorFrame::Refill(const std::vector<std::string>& expanded,
                              const qel_SEditorTabSet& tabs, bool reselect,
                              const std::string& keep) {
  m_Env.CloseViews();
  m_Lister->Stop();
  ResetWatches();
  wxTreeItemId root;
  m_Env.EnvGetRootItem(root);
  DestroyItem(root);
  m_Lister->Reset();

  const std::string project = m_Env.EnvGetProjectPath().GetChars();
  if (project.empty()) return;
  m_Lister->ShowProject(project.substr(project.rfind('/') + 1));
  for (const std::string& path : expanded) {
    wxTreeItemId item;
    m_Env.EnvFindItemOfPath(item, path.c_str());
    if (item.IsOk()) m_Ctrl->Expand(item);
  }
  OpenTabs(tabs);
  // The control selects a new root by itself, without telling (and keeps
  // some item selected at all times): what is highlighted shows its views.
  if (reselect)
    Reselect(keep);
  else if (m_Ctrl->GetSelection().IsOk())
    ShowItem(m_Ctrl->GetSelection());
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
  OpenTab(path.GetChars(), true);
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
  qel_CGuiInterfNode* node =
      qel_CGuiInterfNode::NodeOfTreeItemId(&m_Tree, event.GetItem());
  qel_CGuiInterfDep* dep = node;
  if (dep != nullptr)
    m_Env.GuardDep(dep, "DepCtxMenu", [&] { dep->DepCtxMenu(event.GetPoint()); });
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


void qel_CEditorFrame::OnUndo(wxCommandEvent&) { m_Env.EnvUndo(); }
void qel_CEditorFrame::OnRedo(wxCommandEvent&) { m_Env.EnvRedo(); }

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
  m_Index.Stop();
  m_Env.CloseViews();
  m_Lister->Stop();
  StopWatching();
  wxTreeItemId root;
  m_Env.EnvGetRootItem(root);
  DestroyItem(root);
  m_Lister->Reset();
  m_Env.CloseProject();
}

void qel_CEditorFrame::Shutdown() {
  if (m_Shut) return;
  m_Shut = true;
  WatchModules(false);
  UnloadProject();
  m_Modules.UnloadAll();
  m_Env.ReleaseIlks();
}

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
