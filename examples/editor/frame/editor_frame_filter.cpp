// The frame's tree filter: the field above the tree (View > Filter the
// tree, Ctrl+Shift+E) and what the tree shows while a filter is typed.
//
// The matches come from the project's name index, so folders never listed
// are searched too; the tree then holds only the matches and the folders
// above them, the folders expanded. Items that stay keep their nodes; new
// ones are made and bound by the lister, in slices between events, so a
// keystroke answers at once whatever the number of matches (at most
// qel_SEditorTreeFilter::kShown are shown, the note says how many more).
// The filter opens and closes no view by itself: the document shown stays
// open, and so does its unsaved text, while its item is filtered out.
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wupdlock.h>

#include <chrono>
#include <map>
#include <set>

#include "frame/editor_frame_filter.h"
#include "env/editor_env.h"
#include "env/editor_lister.h"
#include "watch/editor_folder_watch.h"
#include "project/editor_namefilter.h"

namespace {

using Clock = std::chrono::steady_clock;

// One slice of inserting matches between events, and how many are
// inserted between two looks at the clock.
const Clock::duration kSlice = std::chrono::milliseconds(8);
const size_t kBatch = 32;
// While the index is built, or after a folder changed on disk, the filter
// is matched again this often.
const int kFollowMs = 300;

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

std::string Count(size_t n) {
  std::string digits = std::to_string(n);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace

qel_CEditorFrameFilter::qel_CEditorFrameFilter(Host& host, qel_CEditorEnv& env,
                                               qel_CEditorIndex& index,
                                               qel_CEditorFolderWatch& watch,
                                               qel_CEditorLister& lister, wxTreeCtrl* tree)
    : m_Host(host), m_Env(env), m_Index(index), m_FolderWatch(watch), m_Lister(lister),
      m_Ctrl(tree) {}

void qel_CEditorFrameFilter::DestroyItemsBelow(const wxTreeItemId& item) {
  std::vector<wxTreeItemId> children;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_Ctrl->GetFirstChild(item, cookie); child.IsOk();
       child = m_Ctrl->GetNextChild(item, cookie))
    children.push_back(child);
  for (const wxTreeItemId& child : children) m_Host.FilterDestroyItem(child);
}

void qel_CEditorFrameFilter::Apply() {
  if (m_Host.FilterShut()) return;
  qel_SEditorTreeFilter& f = m_F;
  const std::string text = f.field->GetValue().utf8_string();
  const qel_CEditorNameFilter filter(text);
  wxTreeItemId root;
  m_Env.EnvGetRootItem(root);
  if (filter.Empty() || !root.IsOk()) {
    End();
    return;
  }
  if (!f.active) {
    // The tree as the user left it, for when the filter ends.
    f.expanded = m_Host.FilterExpandedPaths();
    wxTreeItemId selected;
    m_Env.EnvGetSelection(selected);
    f.selected = selected.IsOk();
    f.selection = f.selected ? m_Env.EnvGetPathOfItem(selected).GetChars() : "";
    f.picked.clear();
    m_Lister.Stop();
    f.active = true;
  }
  f.text = text;
  ShowFiltered(m_Index.Filter(filter, qel_SEditorTreeFilter::kShown));
}

void qel_CEditorFrameFilter::Follow() {
  if (!IsFiltered() || m_Host.FilterShut()) return;
  ShowFiltered(m_Index.Filter(qel_CEditorNameFilter(m_F.text),
                              qel_SEditorTreeFilter::kShown));
}

void qel_CEditorFrameFilter::RefilterSoon() {
  if (IsFiltered() && !m_F.timer.IsRunning()) m_F.timer.StartOnce(kFollowMs);
}

void qel_CEditorFrameFilter::ShowFiltered(const qel_CEditorIndex::Filtered& found) {
  qel_SEditorTreeFilter& f = m_F;
  wxTreeItemId root;
  m_Env.EnvGetRootItem(root);
  if (!root.IsOk()) return;
  f.total = found.total;
  f.shown = found.shown.size();
  // What the tree is to hold: the matches and the folders above them,
  // sorted by path (a folder before what it holds).
  std::map<std::string, qel_CEditorIndex::Shown> need;
  const std::set<std::string> held = std::move(f.above);
  f.above.clear();
  std::vector<qel_CEditorIndex::Shown> shownNow = found.shown;
  // The item selected stays while it matches, also when more matches than
  // are shown come before it (the index still growing).
  const wxTreeItemId selected = m_Ctrl->GetSelection();
  const std::string selectedPath =
      selected.IsOk() ? m_Env.EnvGetPathOfItem(selected).GetChars() : "";
  if (!selectedPath.empty()) {
    const qel_CEditorNameFilter filter(f.text);
    const std::string name = NameOf(selectedPath);
    if (filter.ByPath() ? filter.Matches(selectedPath) : filter.Matches(name)) {
      qel_CEditorIndex::Shown kept;
      kept.path = selectedPath;
      kept.folder = m_Ctrl->ItemHasChildren(selected);  // it is in the tree already
      shownNow.push_back(kept);
    }
  }
  for (const qel_CEditorIndex::Shown& shown : shownNow) {
    need.emplace(shown.path, shown);
    for (size_t slash = shown.path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = shown.path.rfind('/', slash - 1)) {
      const std::string up = shown.path.substr(0, slash);
      need[up].path = up;
      need[up].folder = true;
      if (!f.above.insert(up).second) break;  // and so are the folders above it
    }
  }
  // The item selected stays when it is shown; else the nearest folder
  // shown above it is, without a word to the views.
  wxTreeItemId keep = selected;
  while (keep.IsOk() && keep != root &&
         need.count(m_Env.EnvGetPathOfItem(keep).GetChars()) == 0)
    keep = m_Ctrl->GetItemParent(keep);
  if (selected.IsOk() && keep.IsOk() && keep != selected) QuietSelect(keep);
  // Drops what is not to be shown; what stays keeps its item and node.
  // The control lays its items out once, after.
  const wxWindowUpdateLocker frozen(m_Ctrl);
  f.items.clear();
  f.items[""] = root;
  std::vector<std::pair<wxTreeItemId, std::string>> stack{{root, ""}};
  while (!stack.empty()) {
    const auto top = stack.back();
    stack.pop_back();
    std::vector<wxTreeItemId> drop;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_Ctrl->GetFirstChild(top.first, cookie); child.IsOk();
         child = m_Ctrl->GetNextChild(top.first, cookie)) {
      const std::string path = Join(top.second, m_Env.NameOfItem(child));
      if (need.count(path) == 0) {
        drop.push_back(child);
        continue;
      }
      f.items[path] = child;
      // A folder above a match holds only what is shown; a matching
      // folder keeps what a listing put in it, and one that held the
      // filter's entries is emptied, to be listed in full when expanded.
      if (f.above.count(path) != 0) {
        stack.emplace_back(child, path);
      } else if (held.count(path) != 0) {
        m_Ctrl->Collapse(child);
        DestroyItemsBelow(child);
        m_Lister.Unlist(child);
      }
    }
    for (const wxTreeItemId& item : drop) m_Host.FilterDestroyItem(item);
  }
  // The folders above a match hold what the filter inserts, and are
  // watched and expanded.
  f.above.insert("");
  for (const std::string& path : f.above) {
    const auto item = f.items.find(path);
    if (item != f.items.end()) HoldFolder(item->second, path);
  }
  f.pending.clear();
  f.next = 0;
  for (auto& entry : need)
    if (f.items.count(entry.first) == 0) f.pending.push_back(std::move(entry.second));
  // The first slice now: the first matches show with the keystroke.
  Fill();
  if (m_Index.IsBuilding()) RefilterSoon();
  UpdateNote();
  m_Host.FilterUpdateStatus();
}

void qel_CEditorFrameFilter::HoldFolder(const wxTreeItemId& item, const std::string& path) {
  m_Lister.HoldListed(item);
  m_FolderWatch.Listed(item, path);
  if (!m_Ctrl->IsExpanded(item)) m_Ctrl->Expand(item);
}

bool qel_CEditorFrameFilter::Fill() {
  if (!m_F.active || m_Host.FilterShut()) return false;
  qel_SEditorTreeFilter& f = m_F;
  if (f.next >= f.pending.size()) return false;
  const Clock::time_point until = Clock::now() + kSlice;
  // The control lays its items out once for the slice, not at each
  // folder expanded.
  const wxWindowUpdateLocker frozen(m_Ctrl);
  while (f.next < f.pending.size() && Clock::now() < until) {
    // A batch, by folder: a folder's bucket comes before those of the
    // folders in it, whose items it makes.
    std::map<std::string, std::vector<qel_CEditorEnv::Entry>> byFolder;
    const size_t end = std::min(f.pending.size(), f.next + kBatch);
    for (; f.next < end; ++f.next) {
      const qel_CEditorIndex::Shown& shown = f.pending[f.next];
      qel_CEditorEnv::Entry entry;
      entry.name = NameOf(shown.path);
      entry.link = shown.link;
      entry.folder = shown.folder || (shown.link && m_Env.EnvIsFolder(shown.path.c_str()));
      byFolder[ParentOf(shown.path)].push_back(std::move(entry));
    }
    for (const auto& bucket : byFolder) {
      const auto parent = f.items.find(bucket.first);
      if (parent == f.items.end() || !parent->second.IsOk()) continue;
      std::vector<const qel_CEditorEnv::Entry*> sorted;
      std::set<std::string> names;
      for (const qel_CEditorEnv::Entry& entry : bucket.second)
        if (f.items.count(Join(bucket.first, entry.name)) == 0) {
          sorted.push_back(&entry);
          names.insert(entry.name);
        }
      // Kinds asking whether an entry is a folder are answered from what
      // the index read, as a listing answers them.
      m_Env.UseListing(&bucket.first, &bucket.second);
      m_Lister.InsertEntries(parent->second, bucket.first, sorted);
      m_Env.UseListing(nullptr, nullptr);
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = m_Ctrl->GetFirstChild(parent->second, cookie); child.IsOk();
           child = m_Ctrl->GetNextChild(parent->second, cookie)) {
        const std::string name = m_Env.NameOfItem(child);
        if (names.count(name) == 0) continue;
        const std::string path = Join(bucket.first, name);
        f.items[path] = child;
        if (f.above.count(path) != 0) HoldFolder(child, path);
      }
    }
  }
  if (f.next >= f.pending.size()) m_Host.FilterUpdateStatus();
  return f.next < f.pending.size();
}

void qel_CEditorFrameFilter::UpdateNote() {
  qel_SEditorTreeFilter& f = m_F;
  std::string text;
  if (f.active) {
    const size_t shown = f.shown;
    if (f.total == 0)
      text = "No match";
    else if (f.total > shown)
      text = Count(shown) + " shown, " + Count(f.total - shown) + " more\xE2\x80\xA6 (type more)";
    else
      text = Count(f.total) + (f.total == 1 ? " match" : " matches");
    if (m_Index.IsBuilding()) text += ", indexing\xE2\x80\xA6";
  }
  const wxString label = wxString::FromUTF8(text.c_str());
  if (f.note->GetLabel() == label && f.note->IsShown() == f.active) return;
  f.note->SetLabel(label);
  f.note->Show(f.active);
  f.note->GetParent()->Layout();
}

void qel_CEditorFrameFilter::End() {
  if (!IsFiltered()) return;
  qel_SEditorTreeFilter& f = m_F;
  const std::string keep = !f.picked.empty() ? f.picked : f.selection;
  const bool reselect = !f.picked.empty() || f.selected;
  const std::vector<std::string> expanded = std::move(f.expanded);
  Reset();
  wxTreeItemId root;
  m_Env.EnvGetRootItem(root);
  if (!root.IsOk()) return;
  // The tree fills again as it was: the project folder's entries, the
  // folders that were expanded, the item selected. Views that show it
  // already stay as they are.
  QuietSelect(root);
  {
    // Frozen while it fills: the control lays out every item it holds at
    // each expansion otherwise, and a thousand folders expanded held the
    // window for seconds.
    const wxWindowUpdateLocker frozen(m_Ctrl);
    DestroyItemsBelow(root);
    m_Lister.Unlist(root);
    m_Lister.ListFolder(root, false);
    if (!m_Ctrl->IsExpanded(root)) m_Ctrl->Expand(root);
    for (const std::string& path : expanded) {
      wxTreeItemId item;
      m_Env.EnvFindItemOfPath(item, path.c_str());
      if (item.IsOk()) m_Ctrl->Expand(item);
    }
  }
  if (reselect) {
    wxTreeItemId item;
    m_Env.EnvFindItemOfPath(item, keep.c_str());
    if (item.IsOk()) {
      for (wxTreeItemId up = m_Ctrl->GetItemParent(item); up.IsOk(); up = m_Ctrl->GetItemParent(up))
        if (!m_Ctrl->IsExpanded(up)) m_Ctrl->Expand(up);
      if (keep == m_Env.EditPath())
        QuietSelect(item);
      else
        m_Host.FilterReselect(keep);
      m_Ctrl->EnsureVisible(item);
    }
  }
  m_Host.FilterUpdateStatus();
}

void qel_CEditorFrameFilter::Reset() {
  qel_SEditorTreeFilter& f = m_F;
  f.active = false;
  f.timer.Stop();
  f.text.clear();
  f.expanded.clear();
  f.selected = false;
  f.selection.clear();
  f.picked.clear();
  f.items.clear();
  f.above.clear();
  f.pending.clear();
  f.next = 0;
  f.total = 0;
  f.shown = 0;
  UpdateNote();
}
