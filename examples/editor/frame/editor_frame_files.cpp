// The tree's file operations (editor_frame_files.h): the commands (menus,
// context menu, keys), names edited in place, dragging, and the tree kept
// as the disk is.
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include "frame/editor_frame_files.h"
#include "env/editor_env.h"
#include "gui/wxtree/gui_wxtree_facade.h"
#include "watch/editor_folder_watch.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_str.h"
#include "project/editor_fileops.h"

namespace {

enum { kNewFile, kNewFolder, kRename, kDuplicate, kTrash };

wxString Wx(const std::string& text) { return qel_GuiInterfWxStrOfEngChars(text.c_str()); }

}  // namespace

qel_CEditorFrameFiles::qel_CEditorFrameFiles(Host& host, qel_CEditorEnv& env,
                                             qel_CGuiWxTree& facade,
                                             qel_CEditorFolderWatch& watch)
    : m_Host(host), m_Env(env), m_Tree(facade), m_FolderWatch(watch) {}

void qel_CEditorFrameFiles::AddMenuItems(wxMenu* file, wxMenu* edit) {
  wxFrame* frame = m_Host.FilesWindow();
  for (int& id : m_FileIds) id = wxWindow::NewControlId();
  // After Quick open, where the File menu has it; else first.
  size_t at = 0;
  for (size_t i = 0; i < file->GetMenuItemCount(); ++i)
    if (file->FindItemByPosition(i)->GetItemLabelText() == "Quick open...") at = i + 1;
  file->Insert(at, m_FileIds[kNewFile], "&New file\tCtrl+N",
               "Make a file in the selected folder, named in place");
  file->Insert(at + 1, m_FileIds[kNewFolder], "New &folder\tCtrl+Shift+N",
               "Make a folder in the selected folder, named in place");
  // The tree's own keys (F2, Ctrl+D, Delete) act only while it has the
  // keyboard (OnKey): as menu keys they would take them from a text.
  edit->AppendSeparator();
  edit->Append(m_FileIds[kRename], "Re&name", "Rename the selected item in place (F2 in the tree)");
  edit->Append(m_FileIds[kDuplicate], "&Duplicate",
               "Copy the selected item beside it (Ctrl+D in the tree)");
  edit->Append(m_FileIds[kTrash], "Move to &trash...",
               "Move the selected item to the desktop trash (Delete in the tree)");
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { StartNew(false); }, m_FileIds[kNewFile]);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { StartNew(true); }, m_FileIds[kNewFolder]);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { StartRename(); }, m_FileIds[kRename]);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    wxTreeItemId item;
    m_Env.EnvGetSelection(item);
    if (item.IsOk()) DuplicatePath(m_Env.EnvGetPathOfItem(item).GetChars());
  }, m_FileIds[kDuplicate]);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    wxTreeItemId item;
    m_Env.EnvGetSelection(item);
    if (item.IsOk()) TrashPath(m_Env.EnvGetPathOfItem(item).GetChars());
  }, m_FileIds[kTrash]);
  // The project folder itself is never renamed, copied or trashed.
  for (const int id : {m_FileIds[kRename], m_FileIds[kDuplicate], m_FileIds[kTrash]})
    frame->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
      wxTreeItemId item;
      m_Env.EnvGetSelection(item);
      event.Enable(item.IsOk() && m_Env.EnvGetPathOfItem(item).GetLen() > 0);
    }, id);
}

void qel_CEditorFrameFiles::BindTree(wxTreeCtrl* tree, qel_CEditorLister* lister,
                                     qel_CEditorFrameTabs* tabs) {
  m_Ctrl = tree;
  m_Lister = lister;
  m_Tabs = tabs;
  m_Ctrl->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT,
               [this](wxTreeEvent& event) { OnBeginLabelEdit(event); });
  m_Ctrl->Bind(wxEVT_TREE_END_LABEL_EDIT,
               [this](wxTreeEvent& event) { OnEndLabelEdit(event); });
  m_Ctrl->Bind(wxEVT_TREE_BEGIN_DRAG, [this](wxTreeEvent& event) { OnBeginDrag(event); });
  m_Ctrl->Bind(wxEVT_TREE_END_DRAG, [this](wxTreeEvent& event) { OnEndDrag(event); });
  m_Ctrl->Bind(wxEVT_TREE_DELETE_ITEM, [this](wxTreeEvent& event) {
    if (event.GetItem() == m_NameItem) {
      m_NameItem = wxTreeItemId();
      m_FolderWatch.SetNamed(wxTreeItemId());
    }
    if (event.GetItem() == m_Dragged) m_Dragged = wxTreeItemId();
    event.Skip();
  });
}

bool qel_CEditorFrameFiles::OnKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const int mods = event.GetModifiers();
  wxTreeItemId item;
  m_Env.EnvGetSelection(item);
  if (!item.IsOk()) return false;
  const std::string path = m_Env.EnvGetPathOfItem(item).GetChars();
  if (key == WXK_F2 && mods == wxMOD_NONE) {
    StartRename();
  } else if ((key == WXK_DELETE || key == WXK_NUMPAD_DELETE) && mods == wxMOD_NONE) {
    TrashPath(path);
  } else if (key == 'D' && mods == wxMOD_CONTROL) {
    DuplicatePath(path);
  } else {
    return false;
  }
  return true;
}

bool qel_CEditorFrameFiles::OnUndo(bool undo) {
  if (wxWindow::FindFocus() != m_Ctrl || !(undo ? m_FileUndo.CanUndo() : m_FileUndo.CanRedo()))
    return false;
  StepFiles(undo);
  return true;
}

bool qel_CEditorFrameFiles::Refuse(const std::string& what, const std::string& reason) {
  m_FileError = what + ": " + reason;
  m_Env.EnvReportError(m_FileError.c_str());
  return false;
}

std::string qel_CEditorFrameFiles::TargetFolder() {
  wxTreeItemId item;
  m_Env.EnvGetSelection(item);
  const std::string path = item.IsOk() ? m_Env.EnvGetPathOfItem(item).GetChars() : "";
  if (path.empty() || m_Env.EnvIsFolder(path.c_str())) return path;
  return qel_CEditorFileOps::FolderOf(path);
}

// --- Names edited in place ----------------------------------------------

void qel_CEditorFrameFiles::StartRename() {
  wxTreeItemId item;
  m_Env.EnvGetSelection(item);
  if (!item.IsOk() || m_NameEdit != NameEdit::kNone) return;
  const std::string path = m_Env.EnvGetPathOfItem(item).GetChars();
  if (path.empty()) {
    Refuse("cannot rename the project folder", "it keeps its name");
    return;
  }
  m_NameEdit = NameEdit::kRename;
  m_NameItem = item;
  // The name alone, without a mark, is what is edited.
  m_NameShown = m_Ctrl->GetItemText(item);
  m_Ctrl->SetItemText(item, Wx(m_Env.NameOfItem(item)));
  m_Ctrl->EnsureVisible(item);
  m_Ctrl->EditLabel(item);
}

void qel_CEditorFrameFiles::StartNew(bool isFolder) {
  if (m_NameEdit != NameEdit::kNone || m_Env.EnvGetProjectPath().GetLen() == 0) return;
  const std::string folder = TargetFolder();
  wxTreeItemId parent;
  m_Env.EnvFindItemOfPath(parent, folder.c_str());
  if (!parent.IsOk()) return;
  // The new item stands first in its listed, open folder until named.
  m_Host.FilesListFolder(parent);
  m_Ctrl->Expand(parent);
  m_NameEdit = isFolder ? NameEdit::kNewFolder : NameEdit::kNewFile;
  m_NameFolder = folder;
  m_NameItem = m_Ctrl->InsertItem(parent, 0, wxString());
  m_FolderWatch.SetNamed(m_NameItem);
  m_Ctrl->EnsureVisible(m_NameItem);
  m_Ctrl->SetFocus();
  m_Ctrl->EditLabel(m_NameItem);
}

void qel_CEditorFrameFiles::OnBeginLabelEdit(wxTreeEvent& event) {
  // Only the editor's own commands edit names: a click never does.
  if (m_NameEdit == NameEdit::kNone || event.GetItem() != m_NameItem) event.Veto();
}

void qel_CEditorFrameFiles::OnEndLabelEdit(wxTreeEvent& event) {
  if (m_NameEdit == NameEdit::kNone || event.GetItem() != m_NameItem) return;
  // The item's text is the editor's to set once the name is on disk.
  event.Veto();
  const NameEdit kind = m_NameEdit;
  const wxTreeItemId item = m_NameItem;
  const bool cancelled = event.IsEditCancelled();
  const std::string name = event.GetLabel().utf8_string();
  const std::string folder = m_NameFolder;
  const wxString shown = m_NameShown;
  m_NameEdit = NameEdit::kNone;
  // After the control is done with its edit.
  m_Host.FilesWindow()->CallAfter([this, kind, item, cancelled, name, folder, shown] {
    if (m_Host.FilesShut()) return;
    // The item is alive while m_NameItem holds it (its deletion clears it).
    const bool alive = item.IsOk() && m_NameItem == item;
    m_NameItem = wxTreeItemId();
    m_FolderWatch.SetNamed(wxTreeItemId());
    if (kind != NameEdit::kRename) {
      if (alive) m_Ctrl->Delete(item);
      if (!cancelled) MakePath(folder, name, kind == NameEdit::kNewFolder);
      return;
    }
    if (!alive) return;
    const std::string path = m_Env.EnvGetPathOfItem(item).GetChars();
    if (cancelled || name == m_Env.NameOfItem(item) || !RenamePath(path, name)) {
      // Still there, shown as it was (marks and all).
      wxTreeItemId now;
      m_Env.EnvFindItemOfPath(now, path.c_str());
      if (now == item) m_Ctrl->SetItemText(item, shown);
    }
  });
}

// --- Dragging -------------------------------------------------------------

void qel_CEditorFrameFiles::OnBeginDrag(wxTreeEvent& event) {
  const wxTreeItemId item = event.GetItem();
  if (!item.IsOk() || m_Env.EnvGetPathOfItem(item).GetLen() == 0) return;
  m_Dragged = item;
  event.Allow();
}

void qel_CEditorFrameFiles::OnEndDrag(wxTreeEvent& event) {
  const wxTreeItemId dragged = m_Dragged;
  m_Dragged = wxTreeItemId();
  const wxTreeItemId onto = event.GetItem();
  // Dropped beside the items: nowhere inside the project's folders.
  if (!dragged.IsOk() || !onto.IsOk() || onto == dragged) return;
  const std::string path = m_Env.EnvGetPathOfItem(dragged).GetChars();
  std::string folder = m_Env.EnvGetPathOfItem(onto).GetChars();
  if (!folder.empty() && !m_Env.EnvIsFolder(folder.c_str()))
    folder = qel_CEditorFileOps::FolderOf(folder);
  if (folder == qel_CEditorFileOps::FolderOf(path)) return;  // dropped where it is
  m_Host.FilesWindow()->CallAfter([this, path, folder] {
    if (!m_Host.FilesShut()) MovePath(path, folder);
  });
}

// --- The context menu -----------------------------------------------------

void qel_CEditorFrameFiles::FillItemMenu(const wxTreeItemId& item, wxMenu& menu,
                                    std::set<int>& depCmds) {
  const std::string path = m_Env.EnvGetPathOfItem(item).GetChars();
  const bool folder = path.empty() || m_Env.EnvIsFolder(path.c_str());
  menu.Append(m_FileIds[kNewFile], "New file\tCtrl+N");
  menu.Append(m_FileIds[kNewFolder], "New folder\tCtrl+Shift+N");
  if (!path.empty()) {
    menu.AppendSeparator();
    menu.Append(m_FileIds[kRename], "Rename\tF2");
    menu.Append(m_FileIds[kDuplicate], "Duplicate\tCtrl+D");
    menu.Append(m_FileIds[kTrash], "Move to trash...\tDelete");
  }
  const size_t own = menu.GetMenuItemCount();
  // Then the node's own commands, and the owner's for a document (a
  // folder has nothing to save).
  qel_CGuiInterfDep* dep = qel_CGuiInterfNode::NodeOfTreeItemId(&m_Tree, item);
  if (dep != nullptr) {
    wxMenu nodeMenu;
    m_Env.GuardDep(dep, "DepOwnMenuItems", [&] { dep->DepOwnMenuItems(&nodeMenu); });
    if (nodeMenu.GetMenuItemCount() > 0) menu.AppendSeparator();
    while (nodeMenu.GetMenuItemCount() > 0) {
      wxMenuItem* moved = nodeMenu.Remove(nodeMenu.FindItemByPosition(0));
      if (!moved->IsSeparator()) depCmds.insert(moved->GetId());
      menu.Append(moved);
    }
  }
  qel_CGuiInterfOwn* owner = folder ? nullptr : m_Env.EnvGetOwnOfPath(path.c_str());
  if (owner != nullptr) {
    wxMenu ownMenu;
    owner->OwnDepMenuItems(dep, &ownMenu);
    if (ownMenu.GetMenuItemCount() > 0 && menu.GetMenuItemCount() > own) menu.AppendSeparator();
    while (ownMenu.GetMenuItemCount() > 0)
      menu.Append(ownMenu.Remove(ownMenu.FindItemByPosition(0)));
  }
}

std::vector<std::string> qel_CEditorFrameFiles::ItemMenuLabels(const wxTreeItemId& item) {
  std::vector<std::string> labels;
  if (!item.IsOk()) return labels;
  wxMenu menu;
  std::set<int> depCmds;
  FillItemMenu(item, menu, depCmds);
  for (const wxMenuItem* entry : menu.GetMenuItems())
    if (!entry->IsSeparator())
      labels.push_back(entry->GetItemLabelText().utf8_string() +
                       (entry->IsEnabled() ? "" : " (disabled)"));
  return labels;
}

void qel_CEditorFrameFiles::ShowItemMenu(const wxTreeItemId& item, const wxPoint& at) {
  if (!item.IsOk()) return;
  // The commands act on the item clicked.
  if (m_Ctrl->GetSelection() != item) m_Env.EnvSetSelection(item);
  const std::string path = m_Env.EnvGetPathOfItem(item).GetChars();
  wxMenu menu;
  std::set<int> depCmds;
  FillItemMenu(item, menu, depCmds);
  const bool folder = path.empty() || m_Env.EnvIsFolder(path.c_str());
  qel_CGuiInterfOwn* owner = folder ? nullptr : m_Env.EnvGetOwnOfPath(path.c_str());
  const int cmd = m_Ctrl->GetPopupMenuSelectionFromUser(menu, at);
  if (cmd == wxID_NONE) return;
  if (cmd == m_FileIds[kNewFile] || cmd == m_FileIds[kNewFolder]) {
    StartNew(cmd == m_FileIds[kNewFolder]);
  } else if (cmd == m_FileIds[kRename]) {
    StartRename();
  } else if (cmd == m_FileIds[kDuplicate]) {
    DuplicatePath(path);
  } else if (cmd == m_FileIds[kTrash]) {
    TrashPath(path);
  } else if (depCmds.count(cmd) != 0) {
    // The node may be gone by now (a command of another item).
    qel_CGuiInterfDep* dep = qel_CGuiInterfNode::NodeOfTreeItemId(&m_Tree, item);
    if (dep != nullptr) m_Env.GuardDep(dep, "DepCmd", [&] { dep->DepCmd(cmd); });
  } else if (owner != nullptr && m_Env.EnvGetOwnOfPath(path.c_str()) == owner) {
    owner->OwnDepCmd(qel_CGuiInterfNode::NodeOfTreeItemId(&m_Tree, item), cmd);
  }
}
