// The frame's construction in three steps: the menus, the panes (the tree,
// the tabs of the editing views, the property panel, the status bar), and the bindings
// of commands and events.
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include "frame/editor_frame.h"
#include "frame/editor_tabs.h"

namespace {

enum {
  kIdSaveAll = wxID_HIGHEST + 1,
  kIdSelfTest,
  kIdStopListing,
  kIdCloseDoc,
  kIdQuickOpen,
  kIdReopenTab,
  kIdNextTab,
  kIdPrevTab,
  kIdCloseOthers,
  kIdCloseSaved
};

}  // namespace

wxMenuBar* qel_CEditorFrame::BuildMenus() {
  auto* file = new wxMenu;
  file->Append(wxID_OPEN, "&Open folder...\tCtrl+O");
  file->Append(kIdQuickOpen, "&Quick open...\tCtrl+P", "Find a file of the project by name");
  file->Append(wxID_SAVE, "&Save\tCtrl+S", "Write the active document");
  file->Append(wxID_SAVEAS, "Save &as...\tCtrl+Shift+S",
               "Write the active document as another file of the project");
  file->Append(kIdSaveAll, "Save a&ll\tCtrl+Alt+S", "Write every changed document");
  file->Append(kIdCloseDoc, "&Close tab\tCtrl+W",
               "Close the active tab; asks first when its document is unsaved");
  file->Append(kIdCloseOthers, "Close &other tabs", "Close every tab but the active one");
  file->Append(kIdCloseSaved, "Close sa&ved tabs", "Close the tabs without unsaved changes");
  file->Append(kIdReopenTab, "Reopen closed ta&b\tCtrl+Shift+T",
               "Open the last closed tab again");
  file->AppendSeparator();
  file->Append(wxID_EXIT);
  auto* edit = new wxMenu;
  edit->Append(wxID_UNDO, "&Undo\tCtrl+Z");
  edit->Append(wxID_REDO, "&Redo\tCtrl+Y");
  AddFindMenu(edit);
  // The toolkit takes no Tab accelerator: the window's key hook gives these
  // keys to the tabs (OnTabKey; editor_keys.cpp lists them).
  auto* view = new wxMenu;
  view->Append(kIdNextTab, "&Next tab", "Ctrl+Tab: the tab on the right becomes active");
  view->Append(kIdPrevTab, "&Previous tab", "Ctrl+Shift+Tab: the tab on the left becomes active");
  auto* tools = new wxMenu;
  tools->Append(kIdSelfTest, "Run self &tests\tF5",
                "Run every kind's self test on the loaded project");
  tools->Append(kIdStopListing, "S&top listing\tEsc",
                "Stop filling the folders that are being listed");
  m_Files->AddMenuItems(file, edit);
  auto* bar = new wxMenuBar;
  bar->Append(file, "&File");
  bar->Append(edit, "&Edit");
  bar->Append(view, "&View");
  bar->Append(tools, "&Tools");
  AddModuleMenus(bar);
  AddRecentMenu(file);
  return bar;
}

void qel_CEditorFrame::BuildPanes() {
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
        m_FolderWatch.ListingEnded();
      },
      [this](const wxTreeItemId& item, const std::string& path) {
        m_FolderWatch.Listed(item, path);
      }));
  m_FolderWatch.Attach(m_Ctrl, m_Lister.get());
  // A filtered tree follows a change on disk through the filter.
  m_FolderWatch.SetFiltered([this] {
    if (!m_TreeFilter->IsFiltered()) return false;
    m_TreeFilter->RefilterSoon();
    return true;
  });

  m_EditArea = new wxPanel(inner);
  m_EditHint = new wxStaticText(
      m_EditArea, wxID_ANY,
      "Select an item in the tree: its editing view opens here,\n"
      "its properties on the right. Right-click for its commands.");
  qel_CEditorFrameTabs::Host& tabsHost = *this;
  m_FrameTabs = std::make_unique<qel_CEditorFrameTabs>(tabsHost, m_Env, m_EditArea, m_EditHint);
  m_EditArea->SetSizer(new wxBoxSizer(wxVERTICAL));
  m_EditArea->GetSizer()->Add(m_EditHint, 0, wxALL, 12);
  m_EditArea->GetSizer()->Add(m_FrameTabs->Notebook(), 1, wxEXPAND);
  m_PropArea = new wxPanel(inner);
  m_PropArea->SetSizer(new wxBoxSizer(wxVERTICAL));
  inner->SetMinimumPaneSize(120);
  inner->SetSashGravity(1.0);
  inner->SplitVertically(m_EditArea, m_PropArea, -300);
  outer->SetMinimumPaneSize(120);
  qel_CEditorFrameFilter::Host& filterHost = *this;
  m_TreeFilter = std::make_unique<qel_CEditorFrameFilter>(filterHost, m_Env, m_Index,
                                                          m_FolderWatch, *m_Lister, m_Ctrl);
  outer->SplitVertically(m_TreeFilter->MakePane(outer), inner, 240);
  AddFindBar();
  PlaceProp(nullptr);
}

void qel_CEditorFrame::BindEvents() {
  m_Ctrl->Bind(wxEVT_TREE_SEL_CHANGED, &qel_CEditorFrame::OnSelChanged, this);
  m_Ctrl->Bind(wxEVT_TREE_ITEM_MENU, &qel_CEditorFrame::OnItemMenu, this);
  m_Ctrl->Bind(wxEVT_TREE_ITEM_ACTIVATED, &qel_CEditorFrame::OnItemActivated, this);
  m_Ctrl->Bind(wxEVT_KEY_DOWN, &qel_CEditorFrame::OnTreeKey, this);
  m_Files->BindTree(m_Ctrl, m_Lister.get(), m_FrameTabs.get());
  BindFindCommands();
  m_Ctrl->Bind(wxEVT_TREE_DELETE_ITEM, [this](wxTreeEvent& event) {
    m_Env.ForgetItem(event.GetItem());
    m_FolderWatch.Forget(event.GetItem());
    event.Skip();  // the facade hears of it too
  });
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnOpen, this, wxID_OPEN);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnSave, this, wxID_SAVE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowQuickOpen(); }, kIdQuickOpen);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnSaveAll, this, kIdSaveAll);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { CloseDocument(); }, kIdCloseDoc);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { AskSaveAs(); }, wxID_SAVEAS);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_FrameTabs->ReopenClosedTab(); }, kIdReopenTab);
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        const qel_CEditorTabs* notebook = m_FrameTabs->Notebook();
        const int at = notebook->GetSelection();
        m_FrameTabs->CloseOtherTabs(at < 0 ? notebook->GetPageCount() : static_cast<size_t>(at));
      },
      kIdCloseOthers);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_FrameTabs->CloseSavedTabs(); }, kIdCloseSaved);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_FrameTabs->NextTab(1); }, kIdNextTab);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_FrameTabs->NextTab(-1); }, kIdPrevTab);
  Bind(wxEVT_CHAR_HOOK, &qel_CEditorFrame::OnTabKey, this);
  m_Ctrl->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { m_FrameTabs->OnTreeClick(event); });
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnUndo, this, wxID_UNDO);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnRedo, this, wxID_REDO);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnSelfTest, this, kIdSelfTest);
  Bind(wxEVT_MENU, &qel_CEditorFrame::OnStopListing, this, kIdStopListing);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_Lister->IsBusy()); },
       kIdStopListing);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
  Bind(wxEVT_CLOSE_WINDOW, &qel_CEditorFrame::OnClose, this);
  // Back in the window: files may have changed meanwhile.
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    if (event.GetActive() && !m_Shut) m_FolderWatch.CheckOnActivation();
    event.Skip();
  });
  KeepStatus();
}
