// qel_CEditorFrameTabs: what the frame does with the tabs of its middle
// pane, one per open editing view (the notebook itself is qel_CEditorTabs).
//
// An item chosen in the tree shows in the preview tab, which the next
// choice reuses; Enter, a double click or an edit keeps a tab open. The
// active tab and the tree's selection follow each other, and the panel
// shows the active tab's item. Closing a tab asks first about its unsaved
// text; a closed tab goes on a stack that ReopenClosedTab takes from.
//
// Ownership and lifetime: the frame makes this with its panes and owns it;
// it lives exactly as long as the frame. The host (the frame), the
// environment, the edit area and its hint are borrowed; the notebook made
// here is a child of the edit area, which owns it.
//
// Threading: the GUI thread.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_FRAME_TABS_H
#define QEL_EXAMPLES_EDITOR_EDITOR_FRAME_TABS_H

#include <wx/treebase.h>

#include <string>
#include <vector>

#include "env/editor_tabset.h"

class qel_CEditorEnv;
class qel_CEditorTabs;
class qel_CGuiInterfDep;
class wxMenu;
class wxMouseEvent;
class wxStaticText;
class wxTreeCtrl;
class wxWindow;

class qel_CEditorFrameTabs {
 public:
  // What the tabs need of the frame that owns them.
  class Host {
   public:
    // The frame's window: the tabs' delayed calls and menus go through it.
    virtual wxWindow* TabsWindow() = 0;
    // The project tree (owned by the frame's window).
    virtual wxTreeCtrl* TabsTree() = 0;
    // Whether the frame is shut down: captions and delayed calls change
    // nothing more.
    virtual bool TabsShut() const = 0;
    // Asks about the unsaved documents `paths` before `action`
    // (qel_CEditorFrame::AskToDrop); true when the action may go on.
    virtual bool TabsAskToDrop(const std::vector<std::string>& paths,
                               const std::string& action, bool* discarded) = 0;
    // Opens the views of `item`, behind the tree when it has the keyboard.
    virtual void TabsShowItem(const wxTreeItemId& item) = 0;

   protected:
    ~Host() = default;
  };

  // Makes the notebook in `editArea` (hidden; the caller lays it out), its
  // page events bound here. `hint` shows while no tab is open.
  qel_CEditorFrameTabs(Host& host, qel_CEditorEnv& env, wxWindow* editArea, wxStaticText* hint);

  // The notebook of the middle pane (owned by the edit area).
  qel_CEditorTabs* Notebook() const { return m_Tabs; }

  // The shell's views placed in a tab (`edit` borrowed; null empties the
  // next page), taken from theirs, brought to the front.
  void Place(qel_CGuiInterfDep* edit, const std::string& path);
  void Unplace(const qel_CGuiInterfDep* edit);
  void Show(const qel_CGuiInterfDep* edit);
  // Each tab's caption (its name, "*" first while unsaved; a tab whose
  // document was edited is kept open), and the hint while no tab is open.
  void UpdateLabels();

  // The open tabs: their documents' project paths in the order shown,
  // which one is the preview tab, and the active one.
  qel_SEditorTabSet Set() const;
  // Opens the documents of `tabs` as tabs after those open (a document
  // with a tab keeps it), then makes its active one the active tab, its
  // item selected. A document that cannot be opened is left out (the
  // reason is reported). Answers how many tabs it opened.
  int OpenTabs(const qel_SEditorTabSet& tabs);
  // Opens the document at `path` in a tab, or brings its tab to the
  // front: in the preview tab (which it replaces) when `preview`, else in
  // a tab kept open at index `at` (past the end: after the others).
  // Answers its view (borrowed), null when none opens.
  qel_CGuiInterfDep* OpenTab(const std::string& path, bool preview,
                             size_t at = static_cast<size_t>(-1));
  // Closes the preview tab when its document has no unsaved changes (a
  // restored session's tabs take its place).
  void DropCleanPreview();
  // Closes the tab at `index` (in the order shown). When its document has
  // unsaved changes, asks first (qel_CEditorCloseDialog): Save writes it,
  // Discard gives it the file's bytes again, Cancel keeps the tab and its
  // text. False when the user cancels, a save fails or the view refuses.
  // A closed tab goes on the stack that ReopenClosedTab takes from.
  bool CloseTab(size_t index);
  // CloseTab of the active tab; false, said in the status bar, when no tab
  // is open.
  bool CloseActive();
  // Closes the tabs of the documents `paths`, asking once about those of
  // them with unsaved changes before `action` ("closing a.txt"): as
  // CloseTab does. True when every tab went; a view that refuses keeps its
  // tab (the status bar says so).
  bool CloseTabs(const std::vector<std::string>& paths, const std::string& action);
  // File > Close other tabs, and a tab's Close others: every tab but the
  // one at `index`, which becomes active.
  bool CloseOtherTabs(size_t index);
  // File > Close saved tabs, and a tab's Close saved: the tabs whose
  // documents have no unsaved changes; nothing is asked.
  bool CloseSavedTabs();
  // The labels of the context menu of the tab at `index`, as it would
  // show them (" (disabled)" after one greyed out).
  std::vector<std::string> TabMenuLabels(size_t index);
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
  // The tab of the active document is kept open (no preview any more).
  void PinActive();
  // After the entry at `from` moved to `to`: the tabs of `before` whose
  // documents were at or below it (their views closed by the move) open
  // again at their places, preview or kept as they were, under their new
  // paths; the tab that was active is active again. The closed tabs'
  // stack follows too.
  void FollowTabs(const qel_SEditorTabSet& before, const std::string& from,
                  const std::string& to);
  // A click on the tree (bound by the frame): the selected item whose tab
  // was closed opens again.
  void OnTreeClick(wxMouseEvent& event);

 private:
  // A click on a tab, its close button; a tab's context menu (right
  // click): Close, Close others, Close saved.
  void OnTabChanged();
  void OnTabClose(wxWindow* page);
  void FillTabMenu(size_t index, wxMenu& menu);
  void OnTabMenu(size_t index);

  Host& m_Host;
  qel_CEditorEnv& m_Env;
  wxWindow* m_EditArea;
  wxStaticText* m_EditHint;
  qel_CEditorTabs* m_Tabs;
  // Where the view being opened goes: the preview tab or a kept one, at
  // which index (past the end: last).
  bool m_PlacePreview = false;
  size_t m_PlaceAt = static_cast<size_t>(-1);
  // The paths of the tabs the user closed, the last on top.
  std::vector<std::string> m_Closed;
};

#endif
