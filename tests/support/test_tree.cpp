/*
 * Forwards tree operations to a wxTreeCtrl, and gives an invalid item, an empty text or no action
 * when the control is null or the item is not valid. The four operations that have an Op value go
 * through Enter before they touch the control, so an injected failure leaves the tree as it was.
 * Insertion and text bypass Enter and are neither counted nor made to throw.
 */
#include "support/test_tree.h"

#include <wx/treectrl.h>

#include "gui/interf/gui_interf_str.h"

void qel_CTestTree::Enter(Op op) {
  // m_Calls grows over the whole life of the object, while m_Counted restarts at each ThrowAt.
  // After ThrowAt(op, 2) the first call passes, the second throws and the third passes again,
  // because the match is exact.
  ++m_Calls[op];
  ++m_Counted[op];
  if (m_ThrowAt[op] != 0 && m_Counted[op] == m_ThrowAt[op])
    throw std::runtime_error("test tree call-out failed");
}

wxTreeCtrl* qel_CTestTree::TreeGetTreeCtrl() {
  Enter(kGetTreeCtrl);
  return m_Ctrl;
}

void qel_CTestTree::TreeGetFirstChild(wxTreeItemId& result,
                                      const wxTreeItemId& parent) {
  Enter(kGetFirstChild);
  if (m_Ctrl == nullptr || !parent.IsOk()) {
    result = wxTreeItemId();
    return;
  }
  wxTreeItemIdValue cookie;
  result = m_Ctrl->GetFirstChild(parent, cookie);
}

void qel_CTestTree::TreeGetNextSibling(wxTreeItemId& result,
                                       const wxTreeItemId& item) {
  Enter(kGetNextSibling);
  const wxTreeItemId next =
      m_Ctrl != nullptr && item.IsOk() ? m_Ctrl->GetNextSibling(item)
                                       : wxTreeItemId();
  result = next;
}

void qel_CTestTree::TreeDeleteItem(const wxTreeItemId& item) {
  Enter(kDeleteItem);
  if (m_Ctrl != nullptr && item.IsOk()) m_Ctrl->Delete(item);
}

void qel_CTestTree::TreeInsertItemAt(wxTreeItemId& result,
                                     const wxTreeItemId& parent, int idx) {
  // A refused insertion leaves `result` as the caller passed it, unlike the two lookups, which
  // clear it.
  if (m_Ctrl == nullptr || !parent.IsOk() || idx < 0) return;
  result = m_Ctrl->InsertItem(parent, static_cast<size_t>(idx), wxString());
}

qel_CUtilStr qel_CTestTree::TreeGetItemText(const wxTreeItemId& item) {
  if (m_Ctrl == nullptr || !item.IsOk()) return qel_CUtilStr("");
  return qel_GuiInterfEngStrOfWxStr(m_Ctrl->GetItemText(item));
}

void qel_CTestTree::TreeSetItemText(const wxTreeItemId& item,
                                    const qel_CUtilStr& text) {
  if (m_Ctrl != nullptr && item.IsOk())
    m_Ctrl->SetItemText(item, qel_GuiInterfWxStrOfEngStr(text));
}
