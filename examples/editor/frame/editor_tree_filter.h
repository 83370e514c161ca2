// qel_SEditorTreeFilter: the state of the tree's filter field (View > Filter
// the tree, Ctrl+Shift+E), held by qel_CEditorFrameFilter
// (editor_frame_filter.h).
//
// While a filter is typed, the tree shows only the entries of the project
// that match it (qel_CEditorNameFilter over the name index, so also from
// folders never listed) and the folders above them; every item shown is
// made and bound to its kind's node as a listing makes it. Before the
// first match is shown, the tree's expanded folders and selection are
// kept here; clearing the field or Esc fills the tree again with them.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_TREE_FILTER_H
#define QEL_EXAMPLES_EDITOR_EDITOR_TREE_FILTER_H

#include <wx/timer.h>
#include <wx/treebase.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "project/editor_index.h"

class wxStaticText;
class wxTextCtrl;

struct qel_SEditorTreeFilter {
  // At most this many matches are shown; the note tells how many more
  // there are.
  static const size_t kShown = 1000;

  wxTextCtrl* field = nullptr;  // owned by the tree's pane
  bool shownOnce = false;       // the window has been shown
  wxStaticText* note = nullptr;
  // Whether the tree shows a filter's matches; the text shown.
  bool active = false;
  std::string text;
  // The tree as it was before: its expanded folders (parents first), and
  // the selected path when an item was selected.
  std::vector<std::string> expanded;
  bool selected = false;
  std::string selection;
  // The path the user selected while filtered; empty when none.
  std::string picked;
  // While set, a change of the selection is the filter's own: no views
  // open or close for it.
  bool quiet = false;
  // The items shown, by project path; the entries left to insert, sorted
  // by path (a folder before what it holds), from `next`.
  std::map<std::string, wxTreeItemId> items;
  std::set<std::string> above;  // the folders above a match
  std::vector<qel_CEditorIndex::Shown> pending;
  size_t next = 0;
  size_t total = 0;   // matches in all
  size_t shown = 0;   // matches shown (at most kShown)
  // Follows the index while it is still being built, and the watches'
  // changes (its owner is the frame).
  wxTimer timer;
};

#endif
