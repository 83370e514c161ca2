// qel_CEditorTabs: the notebook of the middle pane, one tab per open
// editing view.
//
// Each tab is a page of the notebook's own in which one view lives: a view
// is made in NextPage (the parent its kind is handed, EnvGetEditParentWnd),
// which Add then shows as a tab. The tab of a view is found by the view's
// address, also once the view is gone (it is watched, never called here).
// One tab at most is the preview tab, drawn in italics: the next item
// chosen in the tree reuses it, until it is pinned (kept open).
//
// Changing, adding and removing tabs from here happens while IsQuiet: the
// page events the toolkit sends meanwhile are no news to the frame's tabs
// (editor_frame_tabs.h), which hear only of what the user does (a click on
// a tab, its close button, a middle click).
//
// Ownership: the notebook owns the pages; the views are borrowed and ended
// by the environment before their tabs are removed.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_TABS_H
#define QEL_EXAMPLES_EDITOR_EDITOR_TABS_H

#include <wx/aui/auibook.h>

#include <string>
#include <vector>

#include "gui/interf/gui_interf_dep.h"
#include "util/base/util_eye.h"

class qel_CEditorTabs : public wxAuiNotebook {
 public:
  explicit qel_CEditorTabs(wxWindow* parent);

  // The page the next view is made in: not shown until Add; the same
  // page until then.
  wxWindow* NextPage();
  // The next page becomes the tab of the view `dep` (borrowed, watched;
  // null shows an empty tab) of the document at `path`, inserted at `at`
  // (past the end: last) and made the selected tab.
  void Add(qel_CGuiInterfDep* dep, const std::string& path, bool preview, size_t at);
  // Empties the next page: a view that was not shown may have left
  // windows there.
  void ClearNext();
  // Removes the tab of the view at address `dep` (it may be gone); false
  // when it has none. The neighbouring tab becomes the selected one.
  bool Remove(const qel_CGuiInterfDep* dep);
  // Removes the tab at `index`; false when there is none.
  bool RemoveAt(size_t index);

  // The tab of the view at address `dep`, or of the document at `path`;
  // -1 when none.
  int IndexOf(const qel_CGuiInterfDep* dep) const;
  int IndexOfPath(const std::string& path) const;
  // The tab at `index` (in the order shown): its live view (null when
  // gone), its document's path, whether it is the preview tab.
  qel_CGuiInterfDep* DepAt(size_t index) const;
  std::string PathAt(size_t index) const;
  bool IsPreviewAt(size_t index) const;
  // The index of the preview tab; -1 when none.
  int PreviewIndex() const;
  // Keeps the tab at `index` open: it is no preview any more.
  void Pin(size_t index);
  // The document of the tab at `index` is at `path` now.
  void SetPathAt(size_t index, const std::string& path);
  // Selects the tab at `index` without sending page events.
  void ShowTab(size_t index);
  // Whether this class is changing the tabs (its page events are its own).
  bool IsQuiet() const { return m_Quiet > 0; }
  // Whether `page` is the page of the preview tab (for drawing).
  bool IsPreviewPage(const wxWindow* page) const;

 private:
  struct Tab {
    wxWindow* page = nullptr;
    qel_CUtilEye<qel_CGuiInterfDep> dep;
    const qel_CGuiInterfDep* raw = nullptr;
    std::string path;
    bool preview = false;
  };
  // Above zero while this class changes the tabs.
  struct Quiet;
  int m_Quiet = 0;
  const Tab* TabAt(size_t index) const;
  Tab* TabAt(size_t index) {
    return const_cast<Tab*>(static_cast<const qel_CEditorTabs*>(this)->TabAt(index));
  }

  std::vector<Tab> m_Tabs;
  wxWindow* m_Next = nullptr;
};

#endif
