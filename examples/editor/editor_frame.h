// qel_CEditorFrame: the sample editor's main window.
//
// Left, the project tree: a wxTreeCtrl shown to the kinds through the
// shipped facade (qel_CGuiWxTree); every item is bound to the node that its
// kind created, and a folder's items are made when it is first expanded
// (editor_lister.h). Middle, the editing view of the selected item. Right, the
// property panel of the selected item. The menus save, undo, run every
// kind's self test, reload the modules and list them (Help > Modules);
// right-clicking an item or a view opens its context menu (the view's own
// commands, then its owner's). The status bar tells how many modules and
// tree items are loaded.
//
// The frame owns the environment, the facade and the modules; the
// environment holds the kinds, owners and chunks (see editor_env.h), the
// modules the code of the kinds (see editor_modules.h).
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_FRAME_H
#define QEL_EXAMPLES_EDITOR_EDITOR_FRAME_H

#include <wx/frame.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor_env.h"
#include "editor_modules.h"
#include "editor_lister.h"
#include "gui/wxtree/gui_wxtree_facade.h"
#include "util/base/util_set.h"

class wxFileSystemWatcher;
class wxFileSystemWatcherEvent;
class wxPanel;
class wxStaticText;
class wxTreeCtrl;
class wxTimer;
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
  // Closes the views and deletes every item (which ends every node), then
  // lets the environment forget the project.
  void UnloadProject();
  // Unloads the project and every module: no engine object of the editor
  // is left.
  void Shutdown();
  // Fills the tree anew from the folder: the top folder's entries, then the
  // folders that were expanded, keeping the selected path. Folders are
  // listed when they are expanded (editor_lister.h).
  void RebuildTree();
  // Lists the folder of `item` now, unless it is listed already.
  void ListFolder(const wxTreeItemId& item);
  // Lists every folder of the project now.
  void ListAll();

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
  // Before a module's code goes: deletes every tree item whose node is the
  // module's (its node ends with it, and so do the items below it). The
  // first call since the last RebuildAfterModules remembers the expanded
  // folders and the selected path.
  void DropModuleNodes(const qel_CEditorEnv::ModuleTest& of);
  // After modules came or went: fills the tree anew (every resource is
  // detected again) with the folders expanded and the path selected that
  // DropModuleNodes remembered.
  void RebuildAfterModules();
  // Shows in the status bar how many modules and tree items are loaded.
  void UpdateStatus();
  // The Help > Modules text: the modules folder and one line per module.
  std::string ModulesText();
  // Reloads changed modules every second while `on` (Modules > Reload on
  // file change).
  void WatchModules(bool on);
  // editor_frame_watch.cpp. With a window, the project's folders that hold
  // files read into chunks are watched (wxFileSystemWatcher): a change in
  // one, or the window's activation, has the environment mark the items of
  // files changed on disk or gone (qel_CEditorEnv::CheckDisk).
  void WatchFolderOf(const std::string& path);
  // The areas the environment hands to the views.
  wxWindow* GetEditArea() const;
  wxWindow* GetPropArea() const;
  // Lays out a new editing view (a window in the edit area) or, for null,
  // the hint that no item is selected.
  void PlaceEdit(qel_CGuiInterfDep* edit);
  // Empties the property area and lets `prop` build its controls there.
  void PlaceProp(qel_CGuiInterfProp* prop);

 private:
  // The project paths of the expanded folders, parents first.
  std::vector<std::string> ExpandedPaths();
  void ShowItem(const wxTreeItemId& item);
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

  bool m_Headless;
  bool m_Shut = false;
  wxTreeCtrl* m_Ctrl;
  wxPanel* m_EditArea;
  wxStaticText* m_EditHint;
  wxPanel* m_PropArea;
  qel_CGuiWxTree m_Tree;
  qel_CEditorEnv m_Env;
  wxFileSystemWatcher* m_Watcher = nullptr;
  std::set<std::string> m_Watched;
  bool m_CheckPending = false;
  // After the environment: destroyed first, while the environment can
  // still let go of the modules' objects.
  qel_CEditorModules m_Modules;
  wxTimer* m_Watch = nullptr;
  // What DropModuleNodes remembered for RebuildAfterModules.
  bool m_Kept = false;
  std::vector<std::string> m_KeptExpanded;
  std::string m_KeptSelection;
  // Last: destroyed first, while the control and environment it borrows live.
  std::unique_ptr<qel_CEditorLister> m_Lister;
};

#endif
