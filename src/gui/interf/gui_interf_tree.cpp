/*
 * Gives every tree operation a do-nothing body, so that a derived class overrides just those it
 * supports. Queries return fixed answers and commands ignore their arguments. An operation that
 * yields an id leaves the caller's object as it was, so an id left there from earlier use would
 * pass for the answer.
 */
#include "gui/interf/gui_interf_tree.h"

#include "gui/interf/gui_interf_objmodel.h"

qel_CGuiInterfTree::qel_CGuiInterfTree() = default;

// Names the virtual base, but this initializer runs only when this class is the most derived one;
// a derived copy constructor must initialize qel_CUtilEyeBase itself.
qel_CGuiInterfTree::qel_CGuiInterfTree(const qel_CGuiInterfTree& other)
    : qel_CUtilEyeBase(other) {}

qel_CGuiInterfTree& qel_CGuiInterfTree::operator=(
    const qel_CGuiInterfTree& other) {
  qel_GuiInterfAssignWatchable(this, other);
  return *this;
}

qel_CGuiInterfTree::~qel_CGuiInterfTree() = default;

wxTreeCtrl* qel_CGuiInterfTree::TreeGetTreeCtrl() { return nullptr; }
void qel_CGuiInterfTree::TreeGetParent(wxTreeItemId&, const wxTreeItemId&) {}
int qel_CGuiInterfTree::TreeGetChildrenCnt(const wxTreeItemId&) { return 0; }
void qel_CGuiInterfTree::TreeGetChildAt(wxTreeItemId&, const wxTreeItemId&,
                                        int) {}
// Returns -1 because 0 is a valid position, that of the first child.
int qel_CGuiInterfTree::TreeGetChildIdx(const wxTreeItemId&,
                                        const wxTreeItemId&) {
  return -1;
}
void qel_CGuiInterfTree::TreeGetFirstChild(wxTreeItemId&, const wxTreeItemId&) {
}
void qel_CGuiInterfTree::TreeGetLastChild(wxTreeItemId&, const wxTreeItemId&) {}
// When result and item are one object, this default leaves it unchanged, so a sibling loop started
// from a valid id would never end. A class that overrides TreeGetFirstChild must therefore
// override this too.
void qel_CGuiInterfTree::TreeGetNextSibling(wxTreeItemId&,
                                            const wxTreeItemId&) {}
void qel_CGuiInterfTree::TreeGetPrevSibling(wxTreeItemId&,
                                            const wxTreeItemId&) {}
bool qel_CGuiInterfTree::TreeIsExpanded(const wxTreeItemId&) { return false; }
void qel_CGuiInterfTree::TreeSetExpanded(const wxTreeItemId&, bool) {}
void qel_CGuiInterfTree::TreeSetItemHasChildren(const wxTreeItemId&, bool) {}
void qel_CGuiInterfTree::TreeDeleteItem(const wxTreeItemId&) {}
void qel_CGuiInterfTree::TreeInsertItemAt(wxTreeItemId&, const wxTreeItemId&,
                                          int) {}
void qel_CGuiInterfTree::TreeInsertItemBefore(wxTreeItemId&,
                                              const wxTreeItemId&,
                                              const wxTreeItemId&) {}
qel_CUtilStr qel_CGuiInterfTree::TreeGetItemText(const wxTreeItemId&) {
  return qel_CUtilStr("");
}
void qel_CGuiInterfTree::TreeSetItemText(const wxTreeItemId&,
                                         const qel_CUtilStr&) {}
void qel_CGuiInterfTree::TreeSetItemIcon(const wxTreeItemId&,
                                         const qel_CUtilStr&,
                                         const qel_CUtilStr&) {}
void qel_CGuiInterfTree::TreeSetItemBold(const wxTreeItemId&, bool) {}
void qel_CGuiInterfTree::TreeJumpToItem(const wxTreeItemId&) {}
