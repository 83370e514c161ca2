// qel_CEditorFrameFilter: the tree's filter field (View > Filter the tree,
// Ctrl+Shift+E gives it the keyboard) and what the tree shows while it
// holds text.
//
// While the field holds text, the tree shows only the project's entries
// whose names hold it (qel_CEditorNameFilter, over the name index: folders
// never listed included) and the folders above them; Esc or clearing it
// fills the tree again with the folders expanded and the item selected
// before (the one chosen while filtered, when the user chose one). Its
// state is qel_SEditorTreeFilter (editor_tree_filter.h).
//
// Ownership and lifetime: the frame makes this with its panes and owns it;
// it lives exactly as long as the frame. The host (the frame), the
// environment, the index, the folder watch, the lister and the tree
// control are borrowed; the field and its note belong to the pane that
// MakePane makes.
//
// Threading: the GUI thread.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_FRAME_FILTER_H
#define QEL_EXAMPLES_EDITOR_EDITOR_FRAME_FILTER_H

#include <wx/treebase.h>

#include <string>
#include <vector>

#include "frame/editor_tree_filter.h"
#include "project/editor_index.h"

class qel_CEditorEnv;
class qel_CEditorFolderWatch;
class qel_CEditorLister;
class wxFrame;
class wxKeyEvent;
class wxTextCtrl;
class wxTreeCtrl;
class wxWindow;

class qel_CEditorFrameFilter {
 public:
  // What the filter needs of the frame that owns it.
  class Host {
   public:
    // The frame's window: its show and timer events, its menu bar.
    virtual wxFrame* FilterWindow() = 0;
    // Whether the frame is shut down: the filter does nothing more.
    virtual bool FilterShut() const = 0;
    // The project paths of the tree's expanded folders, parents first.
    virtual std::vector<std::string> FilterExpandedPaths() = 0;
    // Ends the node of `item` and deletes the item with those below it.
    virtual void FilterDestroyItem(const wxTreeItemId& item) = 0;
    // Selects the item of `path` and opens its views.
    virtual void FilterReselect(const std::string& path) = 0;
    // The status bar's counts follow the tree.
    virtual void FilterUpdateStatus() = 0;

   protected:
    ~Host() = default;
  };

  qel_CEditorFrameFilter(Host& host, qel_CEditorEnv& env, qel_CEditorIndex& index,
                         qel_CEditorFolderWatch& watch, qel_CEditorLister& lister,
                         wxTreeCtrl* tree);

  // The tree with the filter field above it, in a pane of `parent` (the
  // tree is moved into it), and View > Filter the tree. Called once.
  wxWindow* MakePane(wxWindow* parent);

  wxTextCtrl* Field() const { return m_F.field; }
  bool IsFiltered() const { return m_F.active; }
  // The line under the field: how many match, and how many more than are
  // shown; empty while no filter is typed.
  std::string Note() const;
  // How many of the matches found are still to be inserted (in slices,
  // between events).
  size_t Pending() const;
  void Focus();
  // Empties the field and shows the whole tree again.
  void Clear();
  // Matches the text shown against the index again (the tree was filled
  // anew), now or shortly (a folder changed on disk).
  void Follow();
  void RefilterSoon();
  // Forgets the filter and what the tree was before it; the tree stays.
  void Reset();
  // Selects `item` without opening or closing views.
  void QuietSelect(const wxTreeItemId& item);
  // A change of the selection to `item`: true when it is the filter's own
  // (no views follow it); else, while filtered, it is the user's choice.
  bool TakesSelection(const wxTreeItemId& item);
  // The tree as it was before the filter, and what the user chose since.
  const qel_SEditorTreeFilter& State() const { return m_F; }

 private:
  void OnKey(wxKeyEvent& event);
  // Matches the field's text against the index, and shows what it found.
  void Apply();
  void ShowFiltered(const qel_CEditorIndex::Filtered& found);
  // The folder above a match: it holds what the filter inserts, is
  // watched, and expanded.
  void HoldFolder(const wxTreeItemId& item, const std::string& path);
  // Inserts a slice of the matches left; true while some are left.
  bool Fill();
  void UpdateNote();
  // Fills the tree again as it was before the filter.
  void End();
  // Ends the nodes of the items below `item` and deletes them.
  void DestroyItemsBelow(const wxTreeItemId& item);

  Host& m_Host;
  qel_CEditorEnv& m_Env;
  qel_CEditorIndex& m_Index;
  qel_CEditorFolderWatch& m_FolderWatch;
  qel_CEditorLister& m_Lister;
  wxTreeCtrl* m_Ctrl;
  qel_SEditorTreeFilter m_F;
};

#endif
