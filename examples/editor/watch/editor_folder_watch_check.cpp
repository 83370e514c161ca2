// The folder watch's checks: a folder listed again, or some of its
// entries looked up, and the tree brought in line with what is on disk.
// Nothing is closed or deleted by a change: an open view and its unsaved
// text stay as they are.
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "env/editor_env.h"
#include "env/editor_lister.h"
#include "project/editor_index.h"
#include "watch/editor_folder_watch.h"

namespace {

// A folder whose last change is this long ago has ended its burst: its
// gone items that are no documents are dropped then.
const int kQuietMs = 1500;

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

bool qel_CEditorFolderWatch::Found(const wxTreeItemId& child, const std::string& path,
                                   const std::string& name, bool there) {
  const std::string at = Join(path, name);
  const bool gone = m_Env->MarkOf(at) == "gone";
  // Shown gone until the folder is quiet, then dropped unless it is (or
  // holds) a document.
  const bool drop = !there && !m_Env->HoldsDocument(at);
  if (there == !gone) return drop;
  m_Env->MarkPath(at, there ? "" : "gone", child);
  const auto sub = m_ListedItems.find(at);
  if (sub == m_ListedItems.end() || sub->second != child) return drop;
  // A listed folder that went loses its watch and its entries are gone
  // too; one that came back is watched and listed again.
  RemoveWatch(at, false);
  if (there) Watch(at);
  Recheck(child, at);
  return drop;
}

void qel_CEditorFolderWatch::Recheck(const wxTreeItemId& item, const std::string& path) {
  if (!item.IsOk()) return;
  std::vector<qel_CEditorEnv::Entry> entries;
  // A folder that cannot be listed shows none of its entries as there
  // when it is gone (or no folder now); one still there but unreadable, or
  // one the system cannot open now (no descriptor left), keeps its items
  // as they are.
  const bool listed = m_Env->ListEntries(path, entries);
  Compare(item, path, listed, entries);
}

void qel_CEditorFolderWatch::Compare(const wxTreeItemId& item, const std::string& path,
                                     bool listed, std::vector<qel_CEditorEnv::Entry>& entries) {
  if (!item.IsOk()) return;
  if (!listed && !m_Env->IsFolderGone(path)) return;
  std::map<std::string, const qel_CEditorEnv::Entry*> onDisk;
  for (const qel_CEditorEnv::Entry& entry : entries) onDisk[entry.name] = &entry;
  std::set<std::string> drop;
  for (const wxTreeItemId& child : m_Lister->ChildrenOf(item)) {
    if (m_Named.IsOk() && child == m_Named) continue;  // no entry yet
    const std::string name = m_Env->NameOfItem(child);
    if (Found(child, path, name, onDisk.erase(name) != 0)) drop.insert(name);
  }
  DropLater(path, drop);
  if (!listed) return;
  qel_CEditorIndex::Listed names;
  for (const qel_CEditorEnv::Entry& entry : entries)
    names.emplace_back(entry.name, entry.folder && !entry.link);
  m_Index->SyncFolder(path, names);
  // A filtered tree shows what the index matches, not the whole folder.
  if (m_Filtered && m_Filtered()) return;
  // What is left on disk is new; the tree shows it as a listing would.
  std::vector<const qel_CEditorEnv::Entry*> fresh;
  fresh.reserve(onDisk.size());
  for (const auto& entry : onDisk) fresh.push_back(entry.second);
  m_Lister->InsertEntries(item, path, fresh);
}

void qel_CEditorFolderWatch::RecheckNames(const wxTreeItemId& item, const std::string& path,
                                          const std::set<std::string>& names) {
  if (!item.IsOk()) return;
  // A folder gone or no longer a folder is listed again as a whole: that
  // shows all its entries gone.
  if (!m_Env->EnvIsFolder(path.c_str())) {
    Recheck(item, path);
    return;
  }
  const std::vector<wxTreeItemId> children = m_Lister->ChildrenOf(item);
  std::vector<qel_CEditorEnv::Entry> entries;
  entries.reserve(names.size());
  qel_CEditorIndex::Listed present;
  std::vector<std::string> absent;
  std::set<std::string> drop;
  for (const std::string& name : names) {
    qel_CEditorEnv::Entry entry;
    const bool there = m_Env->EntryOf(Join(path, name), entry);
    if (there)
      present.emplace_back(name, entry.folder && !entry.link);
    else
      absent.push_back(name);
    const size_t at = m_Lister->LowerBound(children, name);
    const bool shown = at < children.size() && !(m_Named.IsOk() && children[at] == m_Named) &&
                       m_Env->NameOfItem(children[at]) == name;
    if (shown) {
      if (Found(children[at], path, name, there)) drop.insert(name);
    } else if (there) {
      entries.push_back(std::move(entry));  // in name order, as `names`
    }
  }
  DropLater(path, drop);
  m_Index->SyncEntries(path, present, absent);
  if (m_Filtered && m_Filtered()) return;
  std::vector<const qel_CEditorEnv::Entry*> fresh;
  fresh.reserve(entries.size());
  for (const qel_CEditorEnv::Entry& entry : entries) fresh.push_back(&entry);
  m_Lister->InsertEntries(item, path, fresh);
}

void qel_CEditorFolderWatch::DropLater(const std::string& path,
                                       const std::set<std::string>& names) {
  if (names.empty()) return;
  Burst& burst = m_GoneBursts[path];
  burst.last = NowMs();
  burst.names.insert(names.begin(), names.end());
  if (m_GoneTimer == nullptr) {
    m_GoneTimer = new wxTimer(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { DropGone(); }, m_GoneTimer->GetId());
  }
  if (!m_GoneTimer->IsRunning()) m_GoneTimer->StartOnce(kQuietMs);
}

void qel_CEditorFolderWatch::DropGone() {
  if (m_Ended) return;
  const long long now = NowMs();
  long long wait = -1;
  for (auto it = m_GoneBursts.begin(); it != m_GoneBursts.end();) {
    if (now - it->second.last < kQuietMs) {
      const long long left = kQuietMs - (now - it->second.last);
      wait = wait < 0 ? left : std::min(wait, left);
      ++it;
      continue;
    }
    const std::string path = it->first;
    const std::set<std::string> names = std::move(it->second.names);
    it = m_GoneBursts.erase(it);
    const auto listed = m_ListedItems.find(path);
    if (listed == m_ListedItems.end() || !listed->second.IsOk()) continue;
    // The items of the names found gone, each by a binary search of the
    // folder's children, and still gone now (one may have come back).
    const std::vector<wxTreeItemId> children = m_Lister->ChildrenOf(listed->second);
    std::vector<std::pair<wxTreeItemId, std::string>> drop;
    for (const std::string& name : names) {
      const size_t at = m_Lister->LowerBound(children, name);
      if (at == children.size() || m_Env->NameOfItem(children[at]) != name) continue;
      const std::string full = Join(path, name);
      if (m_Env->MarkOf(full) == "gone" && !m_Env->HoldsDocument(full))
        drop.emplace_back(children[at], full);
    }
    for (const auto& item : drop) {
      m_Env->ForgetMarks(item.second);
      m_DestroyItem(item.first);
    }
  }
  if (wait >= 0) m_GoneTimer->StartOnce(static_cast<int>(wait) + 1);
}
