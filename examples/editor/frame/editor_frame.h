// qel_CEditorFrame: the sample editor's main window.
//
// Left, the project tree: a wxTreeCtrl shown to the kinds through the
// shipped facade (qel_CGuiWxTree); every item is bound to the node that its
// kind created, and a folder's items are made when it is first expanded
// (editor_lister.h). Middle, the editing views, one tab each
// (editor_frame_tabs.cpp). Right, the property panel of the active tab's
// item. The menus save, undo, run every
// kind's self test, reload the modules and list them (Help > Modules);
// right-clicking an item or a view opens its context menu (the view's own
// commands, then its owner's). The status bar tells how many modules and
// tree items are loaded.
//
// Nothing unsaved is dropped without the user's Discard: quitting, the
// close box, closing a document, opening another project and unloading or
// reloading modules ask first (qel_CEditorCloseDialog). The keyboard stays
// in the tree while the user moves through it (editor_frame_keys.cpp).
//
// The frame owns the environment, the facade and the modules; the
// environment holds the kinds, owners and chunks (see editor_env.h), the
// modules the code of the kinds (see editor_modules.h).
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_FRAME_H
#define QEL_EXAMPLES_EDITOR_EDITOR_FRAME_H

#include <wx/frame.h>
#include <wx/weakref.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "env/editor_env.h"
#include "env/editor_tabset.h"
#include "project/editor_index.h"
#include "modsession/editor_modules.h"
#include "project/editor_lister.h"
#include "gui/wxtree/gui_wxtree_facade.h"
#include "util/base/util_set.h"

class qel_CEditorTabs;
class wxFileSystemWatcher;
class wxFileSystemWatcherEvent;
class wxPanel;
class wxStaticText;
class wxTreeCtrl;
class wxTimer;
class wxKeyEvent;
class wxTimerEvent;
class wxTreeEvent;

class qel_CEditorFrame : public wxFrame {
 public:
  // `headless`: no prompts or dialogs (self tests, screenshots).
  explicit qel_CEditorFrame(bool headless);
  ~qel_CEditorFrame() override;

  // Loads the module files `files`, then the modules of `folder` (none
  // when empty): see qel_CEditorModules::Load.
  void LoadModules(const std::vector<std::string>& files, const std::string& folder);
  // With a window: the lines of the modules not loaded go to the standard
  // error, and the status bar says how many there are.
  void TellModulesNotLoaded();
  // Opens the folder `dir` as the project and fills the tree; false when it
  // is not a folder.
  bool LoadProject(const std::string& dir);
  // editor_frame_close.cpp. File > Open folder once the folder is chosen:
  // asks about the unsaved documents (qel_CEditorCloseDialog), then closes
  // the project, opens `dir` and offers its recovered documents. False, with everything left as it was,
  // when the user cancels or a save fails; false when `dir` is no folder
  // (the error is shown).
  bool OpenProject(const std::string& dir);
  // File > Close tab (Ctrl+W): CloseTab of the active tab; false when no
  // tab is open.
  bool CloseDocument();
  // Asks about `paths` before `action` ("quitting"); true when the action
  // may go on: nothing was unsaved, all were saved, or the user chose
  // Discard (`discarded` tells, when given). The reason of a cancel goes to
  // the status bar.
  bool AskToDrop(const std::vector<std::string>& paths, const std::string& action,
                 bool* discarded = nullptr);
  // editor_frame_recovery.cpp. With a window, when an ended session left
  // unsaved text of this project: one dialog lists those documents (each
  // conflict says so) and offers Restore or Discard. Restore opens them
  // unsaved with their recovered text; only an explicit Discard removes
  // them (Esc or the close box restore). Answers how many were restored;
  // headless, nothing is asked or restored.
  int OfferRecovery();
  // Closes the views and deletes every item (which ends every node), then
  // lets the environment forget the project.
  void UnloadProject();
  // Unloads the project and every module: no engine object of the editor
  // is left.
  void Shutdown();
  // Fills the tree anew from the folder: the top folder's entries, then the
  // folders that were expanded, keeping the selected path (the project
  // folder included) with its views open. Folders are listed when they are
  // expanded (editor_lister.h).
  void RebuildTree();
  // Lists the folder of `item` now, unless it is listed already.
  void ListFolder(const wxTreeItemId& item);
  // Lists every folder of the project now.
  void ListAll();
  // editor_frame_quick.cpp. File > Quick open (Ctrl+P): shows the Quick
  // open window (qel_CEditorQuickDialog) on the project's name index, or
  // brings it forward.
  void ShowQuickOpen();
  // Expands the folders above `path` in the tree (listing them) and
  // selects its item, which opens its views; false, with the reason in the
  // status bar, when the tree has no item of it.
  bool RevealPath(const std::string& path);
  // The project's name index, built in the background from LoadProject.
  qel_CEditorIndex& Index() { return m_Index; }

  // Selects the item of `path`; false when the tree has none.
  bool SelectPath(const std::string& path);
  // Lists every folder, then runs every kind's self test and the
  // environment's checks on the whole project.
  void RunSelfTests(qel_CUtilSet<qel_CUtilStr>& results);
  // Counts the items of the tree and those bound to a node.
  void CountItems(int& total, int& bound);
  // Saves a picture of the whole window as shown on screen (menu bar and
  // status bar included) as PNG; false on failure.
  bool SaveScreenshot(const wxString& file);

  // The environment, for tests that drive its services directly.
  qel_CEditorEnv& Env() { return m_Env; }
  qel_CEditorModules& Modules() { return m_Modules; }
  // Before a module's views close (once until RebuildAfterModules):
  // remembers the expanded folders, the selected path and the open tabs.
  void KeepForModules();
  // Before a module's code goes: deletes every tree item whose node is the
  // module's (its node ends with it, and so do the items below it); calls
  // KeepForModules first.
  void DropModuleNodes(const qel_CEditorEnv::ModuleTest& of);
  // Ends the node of `item` (DepDestroy) and deletes the item with the
  // items below it, whose nodes are released; a node that throws does not
  // keep its item.
  void DestroyItem(const wxTreeItemId& item);
  // After modules came or went: fills the tree anew (every resource is
  // detected again) with the folders expanded, the tabs open and the path
  // selected that KeepForModules remembered.
  void RebuildAfterModules();
  // Shows in the status bar how many modules and tree items are loaded.
  void UpdateStatus();
  // The window title: the open document's name, with a leading "*" while
  // it has unsaved changes, and the project's name.
  void UpdateTitle();
  // The Help > Modules text: the modules folder and one line per module.
  std::string ModulesText();
  // Reloads changed modules every second while `on` (Modules > Reload on
  // file change).
  void WatchModules(bool on);
  // editor_frame_watch.cpp. With a window, every folder the tree has listed
  // and every folder holding a file read into a chunk is watched, each on
  // its own (wxFileSystemWatcher, not recursive). A change reported there
  // lists the folder again: entries that vanished are marked "gone" (their
  // items, open views and unsaved text stay), new entries are inserted in
  // name order, and the environment marks the files read that changed
  // (qel_CEditorEnv::CheckDisk). A folder whose watch cannot be added (the
  // kernel's limit) is checked so when the window is activated, and the
  // status bar says so once.
  void WatchFolderOf(const std::string& path);
  // The window's activation: files may have changed meanwhile. Checks the
  // files read, and lists again the folders no watch covers.
  void CheckOnActivation();
  // Whether the folder at project path `path` is watched now.
  bool IsWatched(const std::string& path) const { return m_Watched.count(path) != 0; }
  // Watches at most `count` folders, as if the kernel refused more.
  void LimitWatchesForTests(size_t count) { m_WatchLimit = count; }
  // The page of the active tab (the middle pane while no tab is open), and
  // the property area the environment hands to the panels.
  wxWindow* GetEditArea() const;
  wxWindow* GetPropArea() const;
  // The parent the environment hands to the next editing view
  // (EnvGetEditParentWnd): the page of the tab it will get.
  wxWindow* GetNewEditParent() const;

  // --- Tabs (editor_frame_tabs.cpp) -------------------------------------
  // The open tabs: their documents' project paths in the order shown,
  // which one is the preview tab, and the active one.
  qel_SEditorTabSet Tabs() const;
  // Opens the documents of `tabs` as tabs after those open (a document
  // with a tab keeps it), then makes its active one the active tab, its
  // item selected. A document that cannot be opened is left out (the
  // reason is reported). Answers how many tabs it opened.
  int OpenTabs(const qel_SEditorTabSet& tabs);
  // Opens the document at `path` in a tab, or brings its tab to the
  // front: in the preview tab (which it replaces) when `preview`, else in
  // a tab kept open at index `at` (past the end: after the others). Answers its view (borrowed), null
  // when none opens.
  qel_CGuiInterfDep* OpenTab(const std::string& path, bool preview,
                             size_t at = static_cast<size_t>(-1));
  // Closes the tab at `index` (in the order shown). When its document has
  // unsaved changes, asks first (qel_CEditorCloseDialog): Save writes it,
  // Discard gives it the file's bytes again, Cancel keeps the tab and its
  // text. False when the user cancels, a save fails or the view refuses.
  // A closed tab goes on the stack that ReopenClosedTab takes from.
  bool CloseTab(size_t index);
  // File > Reopen closed tab (Ctrl+Shift+T): opens the last closed tab
  // again, kept open; false (the reason in the status bar) when none is
  // left or it cannot be opened.
  bool ReopenClosedTab();
  // View > Next tab (Ctrl+Tab, `step` 1) and Previous tab (Ctrl+Shift+Tab,
  // -1): the tab that many places on, wrapping around, becomes active.
  void NextTab(int step);
  // Makes the tab at `index` the active one: its item is selected in the
  // tree, its panel shown.
  void ActivateTab(size_t index);
  // editor_frame_saveas.cpp. File > Save as (Ctrl+Shift+S): asks for a
  // file inside the project (a path outside is refused with the reason)
  // and SaveAs the active document there; false when nothing was saved.
  bool AskSaveAs();
  // Writes the document at `from` as the file at project path `to`
  // (qel_CEditorEnv::SaveDocumentAs); an existing file is replaced only
  // once the user confirms. The document then follows the new file: its
  // tab shows `to`, the file at `from` keeps what it held on disk. False,
  // with the reason reported and everything as it was, when refused.
  bool SaveAs(const std::string& from, const std::string& to);
  // The tab of the active document is kept open (no preview any more).
  void PinActive();
  // The notebook of the middle pane; owned by the frame.
  qel_CEditorTabs* TabsCtrl() const { return m_Tabs; }
  // The environment's side: the next page becomes the tab of the new view
  // `edit` (null: nothing is shown, the page is emptied) of the document
  // at normal path `path`; the tab of the view at address `edit` (which
  // may be gone) is removed; the tab of `edit` is brought to the front.
  void PlaceEdit(qel_CGuiInterfDep* edit, const std::string& path);
  void UnplaceEdit(const qel_CGuiInterfDep* edit);
  void ShowEdit(const qel_CGuiInterfDep* edit);

  // Empties the property area and lets `prop` build its controls there.
  void PlaceProp(qel_CGuiInterfProp* prop);

 private:
  // The project paths of the expanded folders, parents first.
  std::vector<std::string> ExpandedPaths();
  // RebuildTree's work: the folders `expanded` are expanded again, the
  // tabs `tabs` open again and, when `reselect`, the item of `keep` is
  // selected and its views open.
  void Refill(const std::vector<std::string>& expanded, const qel_SEditorTabSet& tabs,
              bool reselect, const std::string& keep);
  // Selects the item of `path` and opens its views, also when the control
  // has it selected already (a new root comes selected without an event).
  void Reselect(const std::string& path);
  // editor_frame_tabs.cpp: each tab's caption (its name, "*" first while
  // unsaved; a tab whose document was edited is kept open), the hint
  // shown while no tab is open; a click on a tab, its close button.
  void UpdateTabLabels();
  void OnTabChanged();
  // Ctrl+Tab and Ctrl+Shift+Tab, wherever the keyboard is.
  void OnTabKey(wxKeyEvent& event);
  void OnTabClose(wxWindow* page);
  // Opens the views of `item` (editor_frame_keys.cpp): behind the tree,
  // which keeps the keyboard, when the tree has it.
  void ShowItem(const wxTreeItemId& item);
  // The views of `item`: its editing view and its panel.
  void OpenViews(const wxTreeItemId& item);
  // Enter (or a double click) on the selected item gives its view the
  // keyboard; moving through the tree leaves it in the tree.
  void OnItemActivated(wxTreeEvent& event);
  // PageDown and PageUp move the selection by what the tree shows at once.
  void OnTreeKey(wxKeyEvent& event);
  void OnCloseDocument(wxCommandEvent& event);
  void RegisterIcons();

  void OnSelChanged(wxTreeEvent& event);
  void OnItemMenu(wxTreeEvent& event);
  void OnOpen(wxCommandEvent& event);
  void OnSave(wxCommandEvent& event);
  void OnSaveAll(wxCommandEvent& event);
  void OnUndo(wxCommandEvent& event);
  void OnRedo(wxCommandEvent& event);
  void OnSelfTest(wxCommandEvent& event);
  void OnStopListing(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  // editor_frame_modules.cpp: the Modules and Help menus.
  void AddModuleMenus(wxMenuBar* bar);
  // Keeps the status bar's counts up to date as paths are looked up.
  void KeepStatus();
  void OnReloadModules(wxCommandEvent& event);
  void OnLoadModule(wxCommandEvent& event);
  void OnWatch(wxCommandEvent& event);
  void OnWatchTimer(wxTimerEvent& event);
  void OnShowModules(wxCommandEvent& event);
  // editor_frame_watch.cpp.
  void OnDiskEvent(wxFileSystemWatcherEvent& event);
  void StopWatching();
  // Before the whole tree is filled anew: no watch but those of the
  // folders of files read.
  void ResetWatches();
  // The lister started listing the folder of `item` at `path`.
  void WatchListed(const wxTreeItemId& item, const std::string& path);
  // The item `item` is being deleted: a folder's watch ends with it.
  void ForgetListed(const wxTreeItemId& item);
  // Adds the watch of the folder at project path `path` (from the running
  // event loop); RemoveWatch ends it unless `kept` and something needs it.
  void Watch(const std::string& path);
  void AddWatch(const std::string& path);
  void RemoveWatch(const std::string& path, bool kept);
  // Lists the stale folders again (once for a burst of events), then has
  // the environment check the files read.
  void ScheduleCheck();
  void CheckStale();
  // Lists the folder of `item` at `path` again and marks or inserts what
  // differs from its children.
  void Recheck(const wxTreeItemId& item, const std::string& path);
  // Drops the items marked gone that no document holds, in folders whose
  // burst of changes is over; the timer comes back while any are left.
  void DropGone();

  bool m_Headless;
  bool m_Shut = false;
  // The names of the whole project; the Quick open window while shown.
  qel_CEditorIndex m_Index;
  wxWeakRef<wxWindow> m_Quick;
  wxTreeCtrl* m_Ctrl;
  wxPanel* m_EditArea;
  wxStaticText* m_EditHint;
  qel_CEditorTabs* m_Tabs;
  // Where the view being opened goes: the preview tab or a kept one, at
  // which index (past the end: last).
  bool m_PlacePreview = false;
  size_t m_PlaceAt = static_cast<size_t>(-1);
  // The paths of the tabs the user closed, the last on top.
  std::vector<std::string> m_Closed;
  wxPanel* m_PropArea;
  qel_CGuiWxTree m_Tree;
  qel_CEditorEnv m_Env;
  wxFileSystemWatcher* m_Watcher = nullptr;
  // Project paths: folders of files read; listed folders and their items
  // (both ways); folders watched, also by their file-system paths; folders
  // no watch could be added for (checked on activation); folders to list
  // again.
  std::set<std::string> m_ReadFolders;
  std::map<std::string, wxTreeItemId> m_ListedItems;
  std::map<void*, std::string> m_ListedPaths;
  std::set<std::string> m_Watched;
  std::map<std::string, std::string> m_WatchKeys;  // as the watcher reports them
  std::set<std::string> m_Unwatched;
  std::set<std::string> m_Stale;
  size_t m_WatchLimit = static_cast<size_t>(-1);
  bool m_ToldUnwatched = false;
  bool m_CheckPending = false;
  // Folders holding items marked gone that no document holds, with when
  // their last change was seen (steady clock, ms); the timer that drops
  // those items once a folder has been quiet for a while.
  std::map<std::string, long long> m_GoneBursts;
  wxTimer* m_GoneTimer = nullptr;
  // After the environment: destroyed first, while the environment can
  // still let go of the modules' objects.
  qel_CEditorModules m_Modules;
  wxTimer* m_Watch = nullptr;
  // What DropModuleNodes remembered for RebuildAfterModules.
  bool m_Kept = false;
  bool m_KeptSelected = false;  // an item was selected, maybe the root
  std::vector<std::string> m_KeptExpanded;
  std::string m_KeptSelection;
  qel_SEditorTabSet m_KeptTabs;
  // Last: destroyed first, while the control and environment it borrows live.
  std::unique_ptr<qel_CEditorLister> m_Lister;
};

#endif
