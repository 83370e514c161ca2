// The frame as the shell of the rooms below it (qel_CEditorShell): the
// tree's state kept and filled again, a module's items dropped, a file read
// watched, the status text, and the question about unsaved documents.
#include <wx/statusbr.h>

#include <string>
#include <vector>

#include "frame/editor_close_dialog.h"
#include "frame/editor_frame.h"
#include "gui/interf/gui_interf_node.h"

qel_CEditorShell::TreeState qel_CEditorFrame::ShellTreeState() {
  TreeState state;
  state.expanded = ExpandedPaths();
  wxTreeItemId selected;
  m_Env.EnvGetSelection(selected);
  state.selected = selected.IsOk();
  if (state.selected) state.selection = m_Env.EnvGetPathOfItem(selected).GetChars();
  state.tabs = m_FrameTabs->Set();
  return state;
}

void qel_CEditorFrame::ShellRefill(const TreeState& state) {
  Refill(state.expanded, state.tabs, state.selected, state.selection);
}

void qel_CEditorFrame::ShellDropNodes(const ModuleTest& of) {
  // No listing may run on between the items going and the tree filling
  // again.
  m_Lister->Stop();
  std::vector<wxTreeItemId> pending;
  wxTreeItemId root;
  m_Env.EnvGetRootItem(root);
  if (root.IsOk()) pending.push_back(root);
  while (!pending.empty()) {
    const wxTreeItemId item = pending.back();
    pending.pop_back();
    qel_CGuiInterfNode* node = qel_CGuiInterfNode::NodeOfTreeItemId(&m_Tree, item);
    if (node != nullptr && of(node)) {
      // The items below go with it; their nodes are released, not told.
      DestroyItem(item);
      continue;
    }
    wxTreeItemId child;
    m_Tree.TreeGetFirstChild(child, item);
    for (; child.IsOk(); m_Tree.TreeGetNextSibling(child, child))
      pending.push_back(child);
  }
  UpdateStatus();
}

void qel_CEditorFrame::ShellFileRead(const std::string& path) { m_FolderWatch.FileRead(path); }

wxString qel_CEditorFrame::ShellStatus() {
  wxStatusBar* bar = GetStatusBar();
  return bar != nullptr ? bar->GetStatusText() : wxString();
}

qel_CEditorShell::Answer qel_CEditorFrame::ShellAskUnsaved(
    const std::vector<std::string>& paths, const std::string& action, std::string& reason) {
  return qel_CEditorCloseDialog::Ask(m_Env, this, paths, action, reason);
}
