// qel_CEditorFrame: the sample editor's main window.
//
// Left, the project tree: a wxTreeCtrl shown to the kinds through the
// shipped facade (qel_CGuiWxTree); every item is bound to the node that its
// kind created, and a folder's items are made when it is first expanded
// (editor_lister.h). Middle, the editing views, one tab each
// (editor_frame_tabs.h). Right, the property panel of the active tab's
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
// The frame is the shell of the rooms below it (editor_shell.h: views
// placed, paths selected, status text, questions to the user) and owns
// them: the environment, which holds the kinds, owners and chunks
// (editor_env.h); the folder watch (editor_folder_watch.h); the module
// session, which holds the kinds' code (editor_modules.h); the facade and
// the lister. The tabs (editor_frame_tabs.h), the tree's filter
// (editor_frame_filter.h) and the tree's file operations
// (editor_frame_files.h) are classes it owns, which reach it through the
// narrow Host interfaces it implements privately.
//
// Threading: the GUI thread.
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
#include "frame/editor_frame_files.h"
#include "frame/editor_frame_filter.h"
#include "frame/editor_frame_tabs.h"
#include "project/editor_index.h"
#include "modsession/editor_modules.h"
#include "env/editor_lister.h"
#include "state/editor_session.h"
#include "undo/editor_fileundo.h"
#include "gui/wxtree/gui_wxtree_facade.h"
#include "watch/editor_folder_watch.h"
#include "util/base/util_set.h"

class qel_CEditorFindBar;
class wxMenu;
class wxMenuBar;
class wxPanel;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTimer;
class wxKeyEvent;
class wxMouseEvent;
class wxTreeEvent;

class qel_CEditorFrame : public wxFrame,
                         public qel_CEditorShell,
                         private qel_CEditorFrameTabs::Host,
                         private qel_CEditorFrameFilter::Host,
                         private qel_CEditorFrameFiles::Host {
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
  // the project, opens `dir` and offers its recovered documents. False,
  // with everything left as it was, when the user cancels or a save
  // fails; false when `dir` is no folder (the error is shown).
  bool OpenProject(const std::string& dir);
  // File > Close tab (Ctrl+W): CloseTab of the active tab
  // (qel_CEditorFrameTabs::CloseActive); false when no tab is open.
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
  // Whether a folder's listing is still under way (its slices pending).
  bool IsListing() const;
  // editor_frame_quick.cpp. File > Quick open (Ctrl+P): shows the Quick
  // open window (qel_CEditorQuickDialog) on the project's name index, or
  // brings it forward.
  void ShowQuickOpen();
  // Expands the folders above `path` in the tree (listing them) and
  // selects its item, which opens its views; false, with the reason in the
  // status bar, when the tree has no item of it.
  bool RevealPath(const std::string& path);
  // editor_frame_session.cpp. With a window, once the project is loaded:
  // puts it first in File > Recent projects and restores its session (the
  // window's size and maximized state, the panes' widths, the expanded
  // folders, the open tabs in their order, kept or preview, the active
  // one's item selected, else the selected item with its document) as
  // SaveSession kept it.
  // What no longer exists, leaves the project or fits no screen is
  // ignored; folders are expanded by the lister in slices, after this
  // returns (RestoringSession tells). A file that cannot be read or is
  // damaged is said in one status line. Headless: reads and writes
  // nothing. Whether a session was found and is being restored.
  bool BeginSession();
  // Whether BeginSession's folders and selection are still being restored.
  bool RestoringSession() const { return m_Restoring; }
  // With a window: keeps the project's session in the user's state folder
  // (the window closing, another project opening); false, with the reason
  // in the status bar, when it cannot be written. Headless: writes nothing.
  bool SaveSession();
  // The projects File > Recent projects lists, most recent first.
  const std::vector<std::string>& RecentProjects() const { return m_Recent; }
  // Reads the recent projects again and rebuilds the menu's entries.
  void RefreshRecent();
  // File > Recent projects' entry `index`: opens it as OpenProject does
  // (asking about unsaved documents first); one that is no folder any
  // more is dropped from the list with a note in the status bar. False
  // when nothing was opened.
  bool OpenRecent(size_t index);
  // editor_frame_keyboard.cpp. Help > Keyboard (F1): the window listing
  // the menus' keys and the keys beyond them (qel_CEditorKeysDialog), made
  // anew from the menu bar each time; headless, the same text as a message.
  void ShowKeyboard();
  // The tree's filter field and what the tree shows while it holds text
  // (editor_frame_filter.h). Made with the panes; owned by the frame and
  // living as long as it.
  qel_CEditorFrameFilter& TreeFilter() { return *m_TreeFilter; }
  // The project's name index, built in the background from LoadProject.
  qel_CEditorIndex& Index() { return m_Index; }

  // The tree's file operations: rename, new, duplicate, trash, dragging,
  // their undo and the items' context menu (editor_frame_files.h). Made
  // before the menus; owned by the frame and living as long as it.
  qel_CEditorFrameFiles& Files() { return *m_Files; }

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
  // Ends the node of `item` (DepDestroy) and deletes the item with the
  // items below it, whose nodes are released; a node that throws does not
  // keep its item.
  void DestroyItem(const wxTreeItemId& item);
  // Shows in the status bar how many modules and tree items are loaded.
  void UpdateStatus();
  // The window title: the open document's name, with a leading "*" while
  // it has unsaved changes, and the project's name.
  void UpdateTitle();
  // The Help > Modules text: the modules folder and one line per module.
  std::string ModulesText();
  // Reloads changed modules every second while `on` (Modules > Reload on
  // file change), with the menu item checked.
  void ReloadOnChange(bool on);
  // The folder watch (editor_folder_watch.h), for tests.
  qel_CEditorFolderWatch& FolderWatch() { return m_FolderWatch; }
  // The page of the active tab (the middle pane while no tab is open), and
  // the property area the environment hands to the panels.
  wxWindow* GetEditArea() const;
  wxWindow* GetPropArea() const;
  // The parent the environment hands to the next editing view
  // (EnvGetEditParentWnd): the page of the tab it will get.
  wxWindow* GetNewEditParent() const;

  // The tabs of the middle pane (editor_frame_tabs.h): opening, closing,
  // reopening and moving through them. Made with the panes; owned by the
  // frame and living as long as it.
  qel_CEditorFrameTabs& FrameTabs() { return *m_FrameTabs; }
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
  // File > Save all (Ctrl+Alt+S): writes every document with unsaved
  // changes; false when one could not be written (each failure reports
  // its reason and keeps its unsaved text).
  bool SaveAll();
  // Empties the property area and lets `prop` build its controls there.
  void PlaceProp(qel_CGuiInterfProp* prop);
  // editor_frame_find.cpp. Edit > Find (Ctrl+F), Find next (F3), Find
  // previous (Shift+F3), Replace (Ctrl+H): the find bar under the views,
  // its searches sent to the active view (editor_find.h); Go to line
  // (Ctrl+G) asks the active view. A view that handles none of them has
  // no text to search, and the status bar says so.
  void FindCommand(int id);
  // The find bar (hidden until a find starts).
  qel_CEditorFindBar* FindBar() const { return m_FindBar; }

 private:
  // --- qel_CEditorShell (editor_frame_shell.cpp) ------------------------
  wxWindow* ShellWindow() override { return this; }
  wxWindow* ShellEditArea() override { return GetNewEditParent(); }
  wxWindow* ShellPropArea() override { return GetPropArea(); }
  void ShellPlaceEdit(qel_CGuiInterfDep* edit, const std::string& path) override {
    m_FrameTabs->Place(edit, path);
  }
  void ShellUnplaceEdit(const qel_CGuiInterfDep* edit) override { m_FrameTabs->Unplace(edit); }
  void ShellShowEdit(const qel_CGuiInterfDep* edit) override { m_FrameTabs->Show(edit); }
  void ShellPlaceProp(qel_CGuiInterfProp* prop) override { PlaceProp(prop); }
  bool ShellSelectPath(const std::string& path) override { return SelectPath(path); }
  void ShellListFolder(const wxTreeItemId& item) override { ListFolder(item); }
  TreeState ShellTreeState() override;
  void ShellRefill(const TreeState& state) override;
  void ShellMoved(const std::string& from, const std::string& to) override {
    m_Files->Placed(from, to, true);
  }
  void ShellDropNodes(const ModuleTest& of) override;
  void ShellFileRead(const std::string& path) override;
  void ShellSetStatus(const wxString& text) override { SetStatusText(text); }
  wxString ShellStatus() override;
  void ShellDocumentChanged() override { UpdateTitle(); }
  void ShellCountsChanged() override { UpdateStatus(); }
  Answer ShellAskUnsaved(const std::vector<std::string>& paths, const std::string& action,
                         std::string& reason) override;

  // The project paths of the expanded folders, parents first.
  std::vector<std::string> ExpandedPaths();
  // RebuildTree's work: the folders `expanded` are expanded again, the
  // tabs `tabs` open again and, when `reselect`, the item of `keep` is
  // selected and its views open.
  void Refill(const std::vector<std::string>& expanded, const qel_SEditorTabSet& tabs,
              bool reselect, const std::string& keep);
  // --- qel_CEditorFrameTabs::Host ----------------------------------------
  wxWindow* TabsWindow() override { return this; }
  wxTreeCtrl* TabsTree() override { return m_Ctrl; }
  bool TabsShut() const override { return m_Shut; }
  bool TabsAskToDrop(const std::vector<std::string>& paths, const std::string& action,
                     bool* discarded) override {
    return AskToDrop(paths, action, discarded);
  }
  void TabsShowItem(const wxTreeItemId& item) override { ShowItem(item); }
  // --- qel_CEditorFrameFilter::Host --------------------------------------
  wxFrame* FilterWindow() override { return this; }
  bool FilterShut() const override { return m_Shut; }
  std::vector<std::string> FilterExpandedPaths() override { return ExpandedPaths(); }
  void FilterDestroyItem(const wxTreeItemId& item) override { DestroyItem(item); }
  void FilterReselect(const std::string& path) override { Reselect(path); }
  void FilterUpdateStatus() override { UpdateStatus(); }
  // --- qel_CEditorFrameFiles::Host ---------------------------------------
  wxFrame* FilesWindow() override { return this; }
  bool FilesShut() const override { return m_Shut; }
  bool FilesHeadless() const override { return m_Headless; }
  void FilesListFolder(const wxTreeItemId& item) override { ListFolder(item); }
  void FilesDestroyItem(const wxTreeItemId& item) override { DestroyItem(item); }
  bool FilesRevealPath(const std::string& path) override { return RevealPath(path); }
  bool FilesSelectPath(const std::string& path) override { return SelectPath(path); }
  void FilesUpdateStatus() override { UpdateStatus(); }
  // Ctrl+Tab, Ctrl+Shift+Tab and Ctrl+Shift+T wherever the keyboard is
  // (editor_frame_keys.cpp).
  void OnTabKey(wxKeyEvent& event);
  // Selects the item of `path` and opens its views, also when the control
  // has it selected already (a new root comes selected without an event).
  void Reselect(const std::string& path);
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
  void RegisterIcons();
  // editor_frame_session.cpp: the Recent projects submenu (after Open
  // folder in `file`), the normal size's tracking and the restore timer.
  void AddRecentMenu(wxMenu* file);
  // Ends a restore and deletes its timer (Shutdown).
  void EndSessions();
  // One step of BeginSession's restore: at most a few milliseconds.
  void RestoreStep();
  void ApplyPanes();
  // The constructor's three steps (editor_frame_build.cpp): the menu bar
  // (the Modules and Help menus included), the panes and the status bar,
  // and the bindings of the commands and of the tree's and window's events.
  wxMenuBar* BuildMenus();
  void BuildPanes();
  void BindEvents();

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
  // editor_frame_find.cpp: the find commands of the Edit menu, their
  // handlers, and the find bar docked under the edit area.
  void AddFindMenu(wxMenu* edit);
  void BindFindCommands();
  void AddFindBar();
  // editor_frame_modules.cpp: the Modules and Help menus.
  void AddModuleMenus(wxMenuBar* bar);
  // editor_frame_keyboard.cpp: Help > Keyboard, appended to `help`.
  void AddKeyboardItem(wxMenu* help);
  // Keeps the status bar's counts up to date as paths are looked up.
  void KeepStatus();
  void OnReloadModules(wxCommandEvent& event);
  void OnLoadModule(wxCommandEvent& event);
  void OnReloadOnChange(wxCommandEvent& event);
  void OnShowModules(wxCommandEvent& event);

  bool m_Headless;
  bool m_Shut = false;
  // The names of the whole project; the Quick open window while shown.
  qel_CEditorIndex m_Index;
  wxWeakRef<wxWindow> m_Quick;
  qel_CEditorFindBar* m_FindBar = nullptr;
  wxString m_FindStatus;  // the last note of a search put in the status bar
  wxTreeCtrl* m_Ctrl;
  wxPanel* m_EditArea;
  wxStaticText* m_EditHint;
  // Before the environment, whose views it places: destroyed after it.
  std::unique_ptr<qel_CEditorFrameTabs> m_FrameTabs;
  wxPanel* m_PropArea;
  qel_CGuiWxTree m_Tree;
  qel_CEditorEnv m_Env;
  // After the environment, whose files it watches.
  qel_CEditorFolderWatch m_FolderWatch;
  // After the environment: destroyed first, while the environment can
  // still let go of the modules' objects.
  qel_CEditorModules m_Modules;
  // The tree's filter (editor_frame_filter.h).
  std::unique_ptr<qel_CEditorFrameFilter> m_TreeFilter;
  // Sessions (editor_frame_session.cpp): the recent list the menu shows,
  // the size the window has when neither maximized nor minimized, and the
  // session being restored: its next folder and the folders it expanded.
  wxMenu* m_RecentMenu = nullptr;
  std::vector<std::string> m_Recent;
  wxSize m_NormalSize;
  wxTimer* m_RestoreTimer = nullptr;
  qel_SEditorSession m_Restore;
  size_t m_RestoreAt = 0;
  std::set<std::string> m_RestoredFolders;
  bool m_Restoring = false;
  bool m_PanesPending = false;
  // The tree's file operations (editor_frame_files.h).
  std::unique_ptr<qel_CEditorFrameFiles> m_Files;
  // Last: destroyed first, while the control and environment it borrows live.
  std::unique_ptr<qel_CEditorLister> m_Lister;
};

#endif
