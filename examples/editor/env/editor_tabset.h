// qel_SEditorTabSet: the documents open as tabs, as the window shows them,
// to be opened again (after a reload, a rename, at the next start).
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_TABSET_H
#define QEL_EXAMPLES_EDITOR_EDITOR_TABSET_H

#include <string>
#include <vector>

struct qel_SEditorTabSet {
  // One tab: the project path of its document, and whether it is the
  // preview tab (reused by the next item chosen in the tree) or kept open.
  struct Tab {
    std::string path;
    bool preview = false;
  };
  // In the order the tabs are shown.
  std::vector<Tab> tabs;
  // The index of the active tab in `tabs`; -1 when none.
  int active = -1;

  // The project paths of the tabs, in order.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const Tab& tab : tabs) paths.push_back(tab.path);
    return paths;
  }
};

#endif
