// qel_CEditorFolderWatch: the project on disk, watched folder by folder, and
// the tree brought in line with what the watch reports.
//
// Ownership: the frame owns the watch; the environment, the tree control,
// the lister and the name index are borrowed and outlive it. The watch owns
// its file-system watcher and its timer, and binds to no event of anything
// it borrows.
//
// Threading: the GUI thread; the watcher's events arrive through the event
// loop. Headless (no event loop runs) nothing is watched.
//
// Every folder the tree has listed and every folder holding a file read
// into a chunk is watched, each on its own (wxFileSystemWatcher, not
// recursive). A change reported in a folder lists it again: entries that
// vanished are marked "gone" (their items, open views and unsaved text
// stay), new entries are inserted in name order, and the environment marks
// the files read that changed (qel_CEditorEnv::CheckDisk). Once a folder has
// been quiet for a moment, its gone items that are no documents are
// dropped. A folder whose watch cannot be added (the kernel's limit, no
// watch instance) is checked when the window is activated, and the status
// bar says so once.
#ifndef QEL_EXAMPLES_EDITOR_WATCH_EDITOR_FOLDER_WATCH_H
#define QEL_EXAMPLES_EDITOR_WATCH_EDITOR_FOLDER_WATCH_H

#include <wx/event.h>
#include <wx/fswatcher.h>
#include <wx/treebase.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "env/editor_env.h"

class qel_CEditorIndex;
class qel_CEditorLister;
class wxTimer;
class wxTreeCtrl;

class qel_CEditorFolderWatch : public wxEvtHandler {
 public:
  // `destroyItem` ends the node of an item and deletes the item with those
  // below it; `changed` is called after the tree's items changed (the
  // status bar's counts).
  qel_CEditorFolderWatch(qel_CEditorEnv* env, qel_CEditorIndex* index,
                         std::function<void(const wxTreeItemId&)> destroyItem,
                         std::function<void()> changed);
  ~qel_CEditorFolderWatch() override;
  qel_CEditorFolderWatch(const qel_CEditorFolderWatch&) = delete;
  qel_CEditorFolderWatch& operator=(const qel_CEditorFolderWatch&) = delete;

  // The tree control and the lister whose listings are watched (borrowed;
  // set once, before the first listing).
  void Attach(wxTreeCtrl* ctrl, qel_CEditorLister* lister) {
    m_Ctrl = ctrl;
    m_Lister = lister;
  }
  // `filtered` (may be empty) answers whether the tree shows a filter's
  // matches rather than whole folders; it then follows the change itself,
  // and entries found on disk are not inserted here.
  void SetFiltered(std::function<bool()> filtered) { m_Filtered = std::move(filtered); }
  // While an item's name is edited in place (a new entry not made yet),
  // its folder's checks leave that item alone; an invalid id ends it.
  void SetNamed(const wxTreeItemId& item) { m_Named = item; }
  // Headless: nothing is ever watched.
  void SetHeadless(bool headless) { m_Headless = headless; }

  // A file at project path `path` was read: its folder is watched.
  void FileRead(const std::string& path);
  // The lister started listing the folder of `item` at `path`.
  void Listed(const wxTreeItemId& item, const std::string& path);
  // The item `item` is being deleted: a folder's watch ends with it.
  void Forget(const wxTreeItemId& item);
  // A listing of an expanded folder ended: folders that changed meanwhile
  // are checked now.
  void ListingEnded();
  // The window's activation: files may have changed meanwhile. Checks the
  // files read, and lists again the folders no watch covers (the first
  // slice at once, the rest after the window's pending events).
  void CheckOnActivation();
  // Before the whole tree is filled anew: no watch but those of the
  // folders of files read.
  void Reset();
  // Ends every watch and forgets every folder (the project closes).
  void Stop();
  // Stops for good: nothing is watched or checked any more (the window
  // shuts down).
  void End();

  // Whether the folder at project path `path` is watched now.
  bool IsWatched(const std::string& path) const { return m_Watched.count(path) != 0; }
  // Whether folders are left to check again (a check runs in slices).
  bool IsChecking() const {
    return m_CheckPending || m_Reading != nullptr || !m_Stale.empty() || !m_StaleNames.empty();
  }
  // Watches at most `count` folders, as if the kernel refused more.
  void LimitForTests(size_t count) { m_Limit = count; }
  // A check of stale folders runs `ms` milliseconds a slice (30 by
  // default; 0: one folder a slice).
  void SliceForTests(int ms) { m_SliceMs = ms; }

 private:
  // Adds the watch of the folder at project path `path` (from the running
  // event loop); RemoveWatch ends it unless `kept` and something needs it.
  void Watch(const std::string& path);
  void AddWatch(const std::string& path);
  void RemoveWatch(const std::string& path, bool kept);
  // Says once in the status bar that some folders are not watched.
  void TellUnwatched(const std::string& text);
  void OnDiskEvent(wxFileSystemWatcherEvent& event);
  // Lists the stale folders again (once for a burst of events), then has
  // the environment check the files read. Runs in slices of about 30 ms,
  // the next one from a timer, so the window answers while many are
  // checked.
  void ScheduleCheck();
  void CheckStale();
  // Lists the folder of `item` at `path` again and marks or inserts what
  // differs from its children.
  void Recheck(const wxTreeItemId& item, const std::string& path);
  // The same with the folder's entries read (`listed`; false: it could
  // not be read).
  void Compare(const wxTreeItemId& item, const std::string& path, bool listed,
               std::vector<qel_CEditorEnv::Entry>& entries);
  // The same for the entries `names` of that folder only, each looked up
  // on its own (the folder is not read).
  void RecheckNames(const wxTreeItemId& item, const std::string& path,
                    const std::set<std::string>& names);
  // A check found the entry `child` (named `name`) of the folder at
  // `path` there or not (`there`): marks it, and a listed folder among
  // them is watched again and checked, or loses its watch and shows its
  // entries gone. True when it is gone and no document, to be dropped
  // once the folder is quiet.
  bool Found(const wxTreeItemId& child, const std::string& path, const std::string& name,
             bool there);
  // The entries `names` of the folder at `path` were found gone: their
  // items are dropped once the folder is quiet.
  void DropLater(const std::string& path, const std::set<std::string>& names);
  // Drops the items marked gone that no document holds, in folders whose
  // burst of changes is over; the timer comes back while any are left.
  void DropGone();

  qel_CEditorEnv* m_Env;
  wxTreeCtrl* m_Ctrl = nullptr;
  qel_CEditorIndex* m_Index;
  qel_CEditorLister* m_Lister = nullptr;
  std::function<void(const wxTreeItemId&)> m_DestroyItem;
  std::function<void()> m_Changed;
  std::function<bool()> m_Filtered;
  wxTreeItemId m_Named;
  bool m_Headless = false;
  bool m_Ended = false;
  wxFileSystemWatcher* m_Watcher = nullptr;
  // Project paths: folders of files read; listed folders and their items
  // (both ways); folders watched, also by their file-system paths; folders
  // no watch could be added for (checked on activation); folders to list
  // again.
  std::set<std::string> m_ReadFolders;
  std::map<std::string, wxTreeItemId> m_ListedItems;
  std::map<void*, std::string> m_ListedPaths;
  std::set<std::string> m_Watched;
  std::map<std::string, std::string> m_Keys;  // as the watcher reports them
  std::set<std::string> m_Unwatched;
  std::set<std::string> m_Stale;
  // Folders with only some entries to check again, by name (bytes).
  std::map<std::string, std::set<std::string>> m_StaleNames;
  // A folder checked as a whole whose read goes on over slices, its path
  // and its item.
  std::unique_ptr<qel_CEditorEnv::Reading> m_Reading;
  std::string m_ReadingPath;
  wxTreeItemId m_ReadingItem;
  size_t m_Limit = static_cast<size_t>(-1);
  int m_SliceMs = 30;
  bool m_ToldUnwatched = false;
  bool m_CheckPending = false;
  // A check in slices has changed the tree since it began (the status
  // bar's counts follow at its end).
  bool m_SliceChanged = false;
  wxTimer* m_SliceTimer = nullptr;  // the next slice; owned
  // Folders holding items marked gone that no document holds, with when
  // their last change was seen (steady clock, ms) and those entries'
  // names; the timer that drops those items once a folder has been quiet
  // for a while.
  struct Burst {
    long long last = 0;           // the last change seen
    std::set<std::string> names;  // the entries found gone
  };
  std::map<std::string, Burst> m_GoneBursts;
  wxTimer* m_GoneTimer = nullptr;
};

#endif
