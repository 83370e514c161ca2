// qel_CGuiInterfTree: the tree facade, the editor's tree control as nodes and
// the item binding see it.
//
// The editor implements it over its wxTreeCtrl; every operation has a
// neutral default (nothing, 0, -1, false, an empty text) and no default
// writes its result parameter, so callers start from an invalid id.
// Operations that yield an item id take it first, as a non-const reference.
// Texts are engine strings (UTF-8).
//
// What the item binding of qel_CGuiInterfNode relies on from an
// implementation, and nothing more:
// - TreeGetTreeCtrl yields the control that holds the ids given to the other
//   operations, or null; it is asked again at every use.
// - TreeGetFirstChild writes an invalid id when the parent has no children.
// - TreeGetNextSibling is called with one wxTreeItemId object as both result
//   and item: it must read the item before writing, and write an invalid id
//   after the last sibling.
// - TreeDeleteItem removes the item from that control, which then deletes
//   the item's data.
// - The items carry no item data of the implementation's own classes (the
//   binding reads foreign data as "unbound" and never touches it otherwise,
//   but NodeAssign replaces and deletes it).
//
// Lifetime: watchable (virtual qel_CUtilEyeBase), not counted; the editor
// creates and destroys it. The library never keeps one beyond a call.
//
// Threading: the thread that owns the control (the GUI thread).
#ifndef QEL_GUI_INTERF_GUI_INTERF_TREE_H
#define QEL_GUI_INTERF_GUI_INTERF_TREE_H

#include <wx/treebase.h>

#include "gui/interf/gui_interf_api.h"
#include "util/base/util_eyebase.h"
#include "util/base/util_str.h"

class wxTreeCtrl;

class QEL_GUI_INTERF_API qel_CGuiInterfTree : public virtual qel_CUtilEyeBase {
 public:
  qel_CGuiInterfTree();
  // A new object with no eyes attached.
  qel_CGuiInterfTree(const qel_CGuiInterfTree& other);
  // Keeps this object's eyes; there is nothing else to assign.
  qel_CGuiInterfTree& operator=(const qel_CGuiInterfTree& other);

  // The control that shows the items, borrowed; default null.
  virtual wxTreeCtrl* TreeGetTreeCtrl();
  // Writes the parent of `item`.
  virtual void TreeGetParent(wxTreeItemId& result, const wxTreeItemId& item);
  // Number of children of `item`; default 0.
  virtual int TreeGetChildrenCnt(const wxTreeItemId& item);
  // Writes the child of `parent` at 0-based position `idx`.
  virtual void TreeGetChildAt(wxTreeItemId& result, const wxTreeItemId& parent,
                              int idx);
  // Position of `child` among the children of `parent`; default -1.
  virtual int TreeGetChildIdx(const wxTreeItemId& parent,
                              const wxTreeItemId& child);
  // Writes the first child of `parent`, or an invalid id when it has none.
  virtual void TreeGetFirstChild(wxTreeItemId& result,
                                 const wxTreeItemId& parent);
  // Writes the last child of `parent`.
  virtual void TreeGetLastChild(wxTreeItemId& result,
                                const wxTreeItemId& parent);
  // Writes the next sibling of `item`, or an invalid id after the last.
  // `result` and `item` may be the same object.
  virtual void TreeGetNextSibling(wxTreeItemId& result,
                                  const wxTreeItemId& item);
  // Writes the previous sibling of `item`.
  virtual void TreeGetPrevSibling(wxTreeItemId& result,
                                  const wxTreeItemId& item);
  // Whether `item` is expanded; default false.
  virtual bool TreeIsExpanded(const wxTreeItemId& item);
  // Expands or collapses `item`.
  virtual void TreeSetExpanded(const wxTreeItemId& item, bool expanded);
  // Marks whether `item` shows as having children.
  virtual void TreeSetItemHasChildren(const wxTreeItemId& item,
                                      bool hasChildren);
  // Removes `item` (and its children) from the control.
  virtual void TreeDeleteItem(const wxTreeItemId& item);
  // Inserts a new item under `parent` at position `idx` and writes its id.
  virtual void TreeInsertItemAt(wxTreeItemId& result,
                                const wxTreeItemId& parent, int idx);
  // Inserts a new item under `parent`, before its child `next`, and writes
  // its id.
  virtual void TreeInsertItemBefore(wxTreeItemId& result,
                                    const wxTreeItemId& parent,
                                    const wxTreeItemId& next);
  // The text of `item`; default empty.
  virtual qel_CUtilStr TreeGetItemText(const wxTreeItemId& item);
  // Sets the text of `item`.
  virtual void TreeSetItemText(const wxTreeItemId& item,
                               const qel_CUtilStr& text);
  // Sets the icons of `item`, by icon name: shown normally, and selected.
  virtual void TreeSetItemIcon(const wxTreeItemId& item,
                               const qel_CUtilStr& icon,
                               const qel_CUtilStr& selectedIcon);
  // Shows the text of `item` in bold or not.
  virtual void TreeSetItemBold(const wxTreeItemId& item, bool bold);
  // Makes `item` visible and selects it.
  virtual void TreeJumpToItem(const wxTreeItemId& item);

  // Declared after the operations, so that they take the first slots.
  ~qel_CGuiInterfTree() override;
};

#endif
