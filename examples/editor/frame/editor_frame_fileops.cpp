// The tree's file operations done: on disk through qel_CEditorFileOps,
// recorded for undo, and shown in the tree at once, item by item (never a
// fill of the whole tree), so the folder watch that reports the same
// change afterwards finds every item in place and inserts none twice.
#include <wx/frame.h>
#include <wx/progdlg.h>
#include <wx/treectrl.h>

#include <chrono>
#include <memory>

#include "frame/editor_frame_files.h"
#include "env/editor_env.h"
#include "env/editor_lister.h"
#include "frame/editor_frame_tabs.h"
#include "gui/interf/gui_interf_ilk.h"
#include "project/editor_fileops.h"

namespace {

bool Under(const std::string& path, const std::string& folder) {
  return path == folder ||
         (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
          path[folder.size()] == '/');
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string DescOf(qel_CGuiInterfIlk* ilk) {
  return ilk != nullptr ? "'" + std::string(ilk->GetDesc().GetChars()) + "'" : "none";
}

}  // namespace

bool qel_CEditorFrameFiles::KindFollows(const std::string& from, const std::string& to,
                                   std::string& reason) {
  qel_CGuiInterfIlk* was = m_Env.OwnerIlkOf(from);
  if (was == nullptr) return true;
  const qel_CUtilPtr<qel_CGuiInterfIlk> now = m_Env.DetectIlk(to, m_Env.EnvIsFolder(to.c_str()));
  if (now == was) return true;
  if (!m_Env.DirtyUnder(from).empty()) {
    // Its unsaved text could not be shown by another kind: the name goes
    // back, and the user saves first.
    std::string back;
    if (!qel_CEditorFileOps(m_Env.Paths()).Move(to, from, back)) {
      reason = "its kind would change from " + DescOf(was) + " to " + DescOf(now) +
               " and it could not be renamed back (" + back + ")";
      return true;  // it is at `to` now: the rest follows it there
    }
    reason = "its kind would change from " + DescOf(was) + " to " + DescOf(now) +
             " while it has unsaved changes: save it first";
    return false;
  }
  return true;
}

void qel_CEditorFrameFiles::Placed(const std::string& from, const std::string& to, bool select) {
  // A document below the entry is shown again at its new path.
  const std::string open = m_Env.EditPath();
  const bool openBelow = !open.empty() && Under(open, from);
  // The tabs of documents at or below the entry open again in their places.
  const qel_SEditorTabSet tabs = m_Tabs->Set();
  qel_CGuiInterfIlk* was = m_Env.OwnerIlkOf(from);
  m_Env.FollowMove(from, to);
  // A clean document whose kind changed opens anew under its new kind.
  if (was != nullptr &&
      static_cast<qel_CGuiInterfIlk*>(m_Env.DetectIlk(to, m_Env.EnvIsFolder(to.c_str()))) != was)
    m_Env.ForgetUnder(to);
  wxTreeItemId item;
  m_Env.EnvFindItemOfPath(item, from.c_str());
  // A folder that was open opens again at its new place.
  const bool expanded = item.IsOk() && m_Ctrl->IsExpanded(item);
  if (item.IsOk()) m_Host.FilesDestroyItem(item);
  Appeared(to, false);
  if (expanded) {
    wxTreeItemId moved;
    m_Env.EnvFindItemOfPath(moved, to.c_str());
    if (moved.IsOk()) m_Ctrl->Expand(moved);
  }
  m_Tabs->FollowTabs(tabs, from, to);
  if (!select) return;
  const std::string show = openBelow ? to + open.substr(from.size()) : to;
  if (!m_Host.FilesRevealPath(show)) m_Host.FilesSelectPath(to);
}

void qel_CEditorFrameFiles::Appeared(const std::string& path, bool select) {
  const std::string folder = qel_CEditorFileOps::FolderOf(path);
  wxTreeItemId parent;
  m_Env.EnvFindItemOfPath(parent, folder.c_str());
  qel_CEditorEnv::Entry entry;
  // The folder watch may have shown it already (its event can be handled
  // while a long copy's progress dialog runs): one item per entry.
  wxTreeItemId shown;
  m_Env.EnvFindItemOfPath(shown, path.c_str());
  if (parent.IsOk() && !shown.IsOk() && m_Env.EntryOf(path, entry)) {
    // A folder not listed yet shows the entry when it is listed.
    m_Lister->InsertEntries(parent, folder, {&entry});
  }
  if (select) m_Host.FilesRevealPath(path);
  m_Host.FilesUpdateStatus();
}

void qel_CEditorFrameFiles::Went(const std::string& path) {
  m_Env.ForgetUnder(path);
  wxTreeItemId item;
  m_Env.EnvFindItemOfPath(item, path.c_str());
  if (item.IsOk()) m_Host.FilesDestroyItem(item);
  m_Host.FilesUpdateStatus();
}

bool qel_CEditorFrameFiles::RenamePath(const std::string& path, const std::string& name) {
  const std::string what = "cannot rename " + Quoted(path) + " to " + Quoted(name);
  m_Env.FlushUnder(path);
  std::string to;
  std::string reason;
  const qel_CEditorFileOps ops(m_Env.Paths());
  if (!ops.Rename(path, name, to, reason)) return Refuse(what, reason);
  if (!KindFollows(path, to, reason)) return Refuse(what, reason);
  m_FileUndo.Moved(ops, path, to);
  Placed(path, to, true);
  return true;
}

bool qel_CEditorFrameFiles::MovePath(const std::string& path, const std::string& folder) {
  const std::string what =
      "cannot move " + Quoted(path) + " into " + Quoted(folder.empty() ? "(project)" : folder);
  m_Env.FlushUnder(path);
  std::string to;
  std::string reason;
  const qel_CEditorFileOps ops(m_Env.Paths());
  if (!ops.MoveInto(path, folder, to, reason)) return Refuse(what, reason);
  if (!KindFollows(path, to, reason)) return Refuse(what, reason);
  m_FileUndo.Moved(ops, path, to);
  Placed(path, to, true);
  return true;
}

bool qel_CEditorFrameFiles::MakePath(const std::string& folder, const std::string& name,
                                bool isFolder) {
  const std::string what =
      std::string("cannot make the ") + (isFolder ? "folder " : "file ") + Quoted(name);
  std::string made;
  std::string reason;
  const qel_CEditorFileOps ops(m_Env.Paths());
  if (!(isFolder ? ops.NewFolder(folder, name, made, reason)
                 : ops.NewFile(folder, name, made, reason)))
    return Refuse(what, reason);
  m_FileUndo.Made(ops, made);
  Appeared(made, true);
  return true;
}

bool qel_CEditorFrameFiles::DuplicatePath(const std::string& path) {
  const std::string what = "cannot duplicate " + Quoted(path);
  // What is copied is the file on disk: unsaved text stays in its document.
  std::string made;
  std::string reason;
  const qel_CEditorFileOps ops(m_Env.Paths());
  // A large folder takes a while: after half a second a dialog shows how
  // far the copy is and can stop it (what was copied is removed again).
  // Headless, no dialog: the copy runs to its end.
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  std::unique_ptr<wxProgressDialog> dialog;
  const qel_FEditorCopyProgress progress = [&](uint64_t entries, uint64_t bytes) {
    if (m_Host.FilesHeadless()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now - last < std::chrono::milliseconds(100)) return true;
    last = now;
    if (!dialog && now - start < std::chrono::milliseconds(500)) return true;
    const wxString text = wxString::FromUTF8(("Duplicating " + Quoted(path) + ": " +
                                              std::to_string(entries) + " entries, " +
                                              std::to_string(bytes >> 20) + " MiB")
                                                 .c_str());
    if (!dialog)
      dialog = std::make_unique<wxProgressDialog>(
          "Duplicate", text, 100, m_Host.FilesWindow(),
          wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_AUTO_HIDE);
    return dialog->Pulse(text);
  };
  const bool done = ops.Duplicate(path, made, reason, progress);
  dialog.reset();
  if (!done) return Refuse(what, reason);
  m_FileUndo.Copied(ops, made);
  Appeared(made, true);
  return true;
}

bool qel_CEditorFrameFiles::TrashPath(const std::string& path) {
  const std::string what = "cannot move " + Quoted(path) + " to the trash";
  if (path.empty()) return Refuse(what, "the project folder itself cannot be changed");
  const std::vector<std::string> dirty = m_Env.DirtyUnder(path);
  if (!dirty.empty())
    return Refuse(what, Quoted(dirty.front()) + " has unsaved changes: save or close it first");
  const std::string question = "Move " + Quoted(path) + " to the trash?";
  // Headless, the answer is no: nothing is moved.
  if (!m_Env.EnvAskYesNo("Move to trash", question.c_str())) {
    m_FileError = what + ": not confirmed";
    return false;
  }
  qel_SEditorTrashed trashed;
  std::string reason;
  const qel_CEditorFileOps ops(m_Env.Paths());
  if (!ops.Trash(path, trashed, reason)) return Refuse(what, reason);
  m_FileUndo.Trashed(path, trashed);
  // Its neighbour below (or above) takes the selection.
  wxTreeItemId item;
  m_Env.EnvFindItemOfPath(item, path.c_str());
  wxTreeItemId next = item.IsOk() ? m_Ctrl->GetNextSibling(item) : wxTreeItemId();
  if (item.IsOk() && !next.IsOk()) next = m_Ctrl->GetPrevSibling(item);
  if (item.IsOk() && !next.IsOk()) next = m_Ctrl->GetItemParent(item);
  const std::string keep = next.IsOk() ? m_Env.EnvGetPathOfItem(next).GetChars() : "";
  Went(path);
  m_Host.FilesSelectPath(keep);
  m_Env.EnvSetStatusText(("Moved " + Quoted(path) + " to the trash").c_str());
  return true;
}

bool qel_CEditorFrameFiles::StepFiles(bool undo) {
  const std::string label = undo ? m_FileUndo.UndoLabel() : m_FileUndo.RedoLabel();
  const std::string what = std::string("cannot ") + (undo ? "undo " : "redo ") + label;
  const qel_CEditorFileOps ops(m_Env.Paths());
  // An entry that would leave the project's tree must hold no unsaved text.
  const std::string leaving = m_FileUndo.WouldRemove(undo);
  if (!leaving.empty()) {
    const std::vector<std::string> dirty = m_Env.DirtyUnder(leaving);
    if (!dirty.empty())
      return Refuse(what, Quoted(dirty.front()) + " has unsaved changes: save or close it first");
  }
  const std::string moving = m_FileUndo.WouldMove(undo);
  if (!moving.empty()) m_Env.FlushUnder(moving);
  qel_SEditorFileChange change;
  std::string reason;
  if (!(undo ? m_FileUndo.Undo(ops, change, reason) : m_FileUndo.Redo(ops, change, reason)))
    return Refuse(what, reason);
  if (!change.from.empty() && !change.to.empty()) {
    Placed(change.from, change.to, true);
  } else if (!change.to.empty()) {
    Appeared(change.to, true);
  } else {
    Went(change.from);
  }
  m_Env.EnvSetStatusText(((undo ? "Undone: " : "Redone: ") + label).c_str());
  return true;
}
