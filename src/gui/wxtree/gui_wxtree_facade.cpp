#include "gui/wxtree/gui_wxtree_facade.h"

#include <wx/treectrl.h>

#include <climits>

#include "gui/interf/gui_interf_str.h"

qel_CGuiWxTree::qel_CGuiWxTree(wxTreeCtrl* ctrl) { Attach(ctrl); }

qel_CGuiWxTree::~qel_CGuiWxTree() { Detach(); }

void qel_CGuiWxTree::Attach(wxTreeCtrl* ctrl) {
  if (m_Ctrl != nullptr) {
    m_Ctrl->Unbind(wxEVT_DESTROY, &qel_CGuiWxTree::OnCtrlDestroy, this);
    m_Ctrl->Unbind(wxEVT_TREE_DELETE_ITEM, &qel_CGuiWxTree::OnItemDelete,
                   this);
  }
  m_Ctrl = ctrl;
  Forget();
  ForgetIcons();
  if (m_Ctrl != nullptr) {
    m_Ctrl->Bind(wxEVT_DESTROY, &qel_CGuiWxTree::OnCtrlDestroy, this);
    m_Ctrl->Bind(wxEVT_TREE_DELETE_ITEM, &qel_CGuiWxTree::OnItemDelete, this);
  }
}

void qel_CGuiWxTree::OnCtrlDestroy(wxWindowDestroyEvent& event) {
  // The event of a child window (the label editor) passes by as well.
  if (event.GetEventObject() == m_Ctrl) {
    m_Ctrl = nullptr;
    Forget();
    ForgetIcons();
  }
  event.Skip();
}

void qel_CGuiWxTree::OnItemDelete(wxTreeEvent& event) {
  // A cookie may stand for a neighbouring item: after any deletion the memo
  // is not replayed at all.
  Forget();
  event.Skip();
}

void qel_CGuiWxTree::Forget() {
  m_Memo = Memo();
  m_Others.clear();
}

void qel_CGuiWxTree::Stash() {
  if (!m_Memo.item.IsOk()) return;
  if (m_Others.size() >= kMaxOtherMemos) m_Others.clear();
  m_Others[m_Memo.parent.GetID()] = m_Memo;
}

bool qel_CGuiWxTree::Recall(const wxTreeItemId& parent) {
  if (!parent.IsOk()) return false;
  if (m_Memo.item.IsOk() && m_Memo.parent == parent) return true;
  if (m_Others.empty()) return false;
  const auto kept = m_Others.find(parent.GetID());
  if (kept == m_Others.end()) return false;
  const Memo found = kept->second;
  m_Others.erase(kept);
  Stash();
  m_Memo = found;
  return true;
}

// The step of a walk along one parent stays inline; the rest is not.
inline void qel_CGuiWxTree::Remember(const wxTreeItemId& parent,
                                     const wxTreeItemId& item,
                                     wxTreeItemIdValue cookie, int idx) {
  if (parent != m_Memo.parent || !item.IsOk()) {
    RememberOther(parent, item, cookie, idx);
    return;
  }
  m_Memo.item = item;
  m_Memo.cookie = cookie;
  m_Memo.idx = idx;
}

void qel_CGuiWxTree::RememberOther(const wxTreeItemId& parent,
                                   const wxTreeItemId& item,
                                   wxTreeItemIdValue cookie, int idx) {
  if (parent == m_Memo.parent) {
    m_Memo = Memo();  // the walk of `parent` reached its end
    return;
  }
  // Another parent: its memo, if any, is replaced; the current one is kept
  // for when the walk comes back to its parent.
  if (!m_Others.empty()) m_Others.erase(parent.GetID());
  if (!item.IsOk()) return;  // a leaf, or nothing more to walk there
  Stash();
  m_Memo.parent = parent;
  m_Memo.item = item;
  m_Memo.cookie = cookie;
  m_Memo.idx = idx;
}

bool qel_CGuiWxTree::Replay(const wxTreeItemId& parent,
                            const wxTreeItemId& item,
                            wxTreeItemIdValue& cookie) {
  // Only ids are compared here: the memo's own ids are never followed, so a
  // memo that outlived its items (a delete event that did not reach the
  // facade) is harmless.
  if (!item.IsOk()) return false;
  const bool current = item == m_Memo.item && parent == m_Memo.parent;
  if (!current && !(Recall(parent) && item == m_Memo.item)) return false;
  // One read of the parent's children: catches items inserted before it,
  // deleted before it, or reordered since the memo was taken.
  wxTreeItemId got;
  if (m_Memo.idx == 0) {
    got = m_Ctrl->GetFirstChild(parent, cookie);
  } else {
    cookie = m_Memo.cookie;
    got = m_Ctrl->GetNextChild(parent, cookie);
  }
  return got == item;
}

bool qel_CGuiWxTree::Locate(const wxTreeItemId& parent,
                            const wxTreeItemId& item,
                            wxTreeItemIdValue& cookie, int& idx) {
  wxTreeItemIdValue before = nullptr;
  wxTreeItemId child = m_Ctrl->GetFirstChild(parent, cookie);
  for (idx = 0; child.IsOk() && idx < INT_MAX; ++idx) {
    if (child == item) {
      Remember(parent, item, before, idx);
      return true;
    }
    before = cookie;
    child = m_Ctrl->GetNextChild(parent, cookie);
  }
  idx = -1;
  return false;
}

bool qel_CGuiWxTree::IsHiddenRoot(const wxTreeItemId& item) const {
  return m_Ctrl->HasFlag(wxTR_HIDE_ROOT) && item == m_Ctrl->GetRootItem();
}

void qel_CGuiWxTree::TreeGetParent(wxTreeItemId& result,
                                   const wxTreeItemId& item) {
  const bool ok = m_Ctrl != nullptr && item.IsOk();
  result = ok ? m_Ctrl->GetItemParent(item) : wxTreeItemId();
}

int qel_CGuiWxTree::TreeGetChildrenCnt(const wxTreeItemId& item) {
  if (m_Ctrl == nullptr || !item.IsOk()) return 0;
  const size_t cnt = m_Ctrl->GetChildrenCount(item, false);
  return cnt > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(cnt);
}

void qel_CGuiWxTree::TreeGetChildAt(wxTreeItemId& result,
                                    const wxTreeItemId& parent, int idx) {
  if (idx < 0 || idx >= TreeGetChildrenCnt(parent)) {
    result = wxTreeItemId();
    return;
  }
  // Starts from the remembered child when it lies on the way.
  wxTreeItemIdValue cookie = nullptr;
  wxTreeItemIdValue before = nullptr;
  wxTreeItemId child;
  int at = 0;
  if (Recall(parent) && m_Memo.idx <= idx &&
      Replay(parent, m_Memo.item, cookie)) {
    child = m_Memo.item;
    before = m_Memo.cookie;
    at = m_Memo.idx;
  } else {
    child = m_Ctrl->GetFirstChild(parent, cookie);
  }
  for (; child.IsOk() && at < idx; ++at) {
    before = cookie;
    child = m_Ctrl->GetNextChild(parent, cookie);
  }
  Remember(parent, child, before, at);
  result = child;
}

int qel_CGuiWxTree::TreeGetChildIdx(const wxTreeItemId& parent,
                                    const wxTreeItemId& child) {
  if (m_Ctrl == nullptr || !parent.IsOk() || !child.IsOk()) return -1;
  wxTreeItemIdValue cookie = nullptr;
  if (Replay(parent, child, cookie)) return m_Memo.idx;
  if (m_Ctrl->GetItemParent(child) != parent) return -1;
  int idx = -1;
  Locate(parent, child, cookie, idx);
  return idx;
}

void qel_CGuiWxTree::TreeGetFirstChild(wxTreeItemId& result,
                                       const wxTreeItemId& parent) {
  if (m_Ctrl == nullptr || !parent.IsOk()) {
    result = wxTreeItemId();
    return;
  }
  wxTreeItemIdValue cookie = nullptr;
  const wxTreeItemId first = m_Ctrl->GetFirstChild(parent, cookie);
  Remember(parent, first, nullptr, 0);
  result = first;
}

void qel_CGuiWxTree::TreeGetLastChild(wxTreeItemId& result,
                                      const wxTreeItemId& parent) {
  const bool ok = m_Ctrl != nullptr && parent.IsOk();
  result = ok ? m_Ctrl->GetLastChild(parent) : wxTreeItemId();
}

void qel_CGuiWxTree::TreeGetNextSibling(wxTreeItemId& result,
                                        const wxTreeItemId& item) {
  // `result` may be `item`: everything is read into locals first.
  const wxTreeItemId current = item;
  wxTreeItemId next;
  if (m_Ctrl != nullptr && current.IsOk()) {
    // The parent of a live item is live: its children may be read.
    const wxTreeItemId parent = m_Ctrl->GetItemParent(current);
    // The step along the current memo. Its parent is read once it has proved
    // to be the live parent: it stays put along a walk, so the reads need
    // not wait for GetItemParent's answer. Its cookie is advanced in place:
    // a walk carries one cookie from step to step, as a cookie walk does.
    if (current == m_Memo.item && parent == m_Memo.parent && parent.IsOk() &&
        m_Memo.idx > 0) {
      const wxTreeItemIdValue kept = m_Memo.cookie;
      if (m_Ctrl->GetNextChild(m_Memo.parent, m_Memo.cookie) == current) {
        wxTreeItemIdValue cookie = m_Memo.cookie;
        next = m_Ctrl->GetNextChild(m_Memo.parent, cookie);
        if (next.IsOk()) {
          m_Memo.item = next;
          ++m_Memo.idx;
        } else {
          m_Memo = Memo();  // the walk of `parent` reached its end
        }
        result = next;
        return;
      }
      m_Memo.cookie = kept;
    }
    wxTreeItemIdValue cookie = nullptr;
    int idx = -1;
    bool found = Replay(parent, current, cookie);
    if (found)
      idx = m_Memo.idx;
    else
      found = parent.IsOk() && Locate(parent, current, cookie, idx);
    if (found) {
      const wxTreeItemIdValue before = cookie;
      next = m_Ctrl->GetNextChild(parent, cookie);
      Remember(parent, next, before, idx + 1);
    }
  }
  result = next;
}

void qel_CGuiWxTree::TreeGetPrevSibling(wxTreeItemId& result,
                                        const wxTreeItemId& item) {
  const bool ok = m_Ctrl != nullptr && item.IsOk();
  result = ok ? m_Ctrl->GetPrevSibling(item) : wxTreeItemId();
}

bool qel_CGuiWxTree::TreeIsExpanded(const wxTreeItemId& item) {
  if (m_Ctrl == nullptr || !item.IsOk()) return false;
  return IsHiddenRoot(item) || m_Ctrl->IsExpanded(item);
}

void qel_CGuiWxTree::TreeSetExpanded(const wxTreeItemId& item, bool expanded) {
  if (m_Ctrl == nullptr || !item.IsOk() || IsHiddenRoot(item)) return;
  if (expanded)
    m_Ctrl->Expand(item);
  else
    m_Ctrl->Collapse(item);
}

void qel_CGuiWxTree::TreeSetItemHasChildren(const wxTreeItemId& item,
                                            bool hasChildren) {
  if (m_Ctrl != nullptr && item.IsOk())
    m_Ctrl->SetItemHasChildren(item, hasChildren);
}

void qel_CGuiWxTree::TreeDeleteItem(const wxTreeItemId& item) {
  if (m_Ctrl == nullptr || !item.IsOk()) return;
  Forget();
  m_Ctrl->Delete(item);
}

void qel_CGuiWxTree::InsertAt(wxTreeItemId& result, const wxTreeItemId& parent,
                              int idx) {
  Forget();
  if (m_Ctrl == nullptr) {
    result = wxTreeItemId();
  } else if (!parent.IsOk()) {
    const bool empty = !m_Ctrl->GetRootItem().IsOk();
    result = empty ? m_Ctrl->AddRoot(wxString()) : wxTreeItemId();
  } else if (idx < 0 || idx >= TreeGetChildrenCnt(parent)) {
    result = m_Ctrl->AppendItem(parent, wxString());
  } else {
    result = m_Ctrl->InsertItem(parent, static_cast<size_t>(idx), wxString());
  }
}

void qel_CGuiWxTree::TreeInsertItemAt(wxTreeItemId& result,
                                      const wxTreeItemId& parent, int idx) {
  InsertAt(result, parent, idx);
}

void qel_CGuiWxTree::TreeInsertItemBefore(wxTreeItemId& result,
                                          const wxTreeItemId& parent,
                                          const wxTreeItemId& next) {
  InsertAt(result, parent, TreeGetChildIdx(parent, next));
}

qel_CUtilStr qel_CGuiWxTree::TreeGetItemText(const wxTreeItemId& item) {
  if (m_Ctrl == nullptr || !item.IsOk()) return qel_CUtilStr("");
  return qel_GuiInterfEngStrOfWxStr(m_Ctrl->GetItemText(item));
}

void qel_CGuiWxTree::TreeSetItemText(const wxTreeItemId& item,
                                     const qel_CUtilStr& text) {
  if (m_Ctrl != nullptr && item.IsOk())
    m_Ctrl->SetItemText(item, qel_GuiInterfWxStrOfEngStr(text));
}

void qel_CGuiWxTree::TreeSetItemBold(const wxTreeItemId& item, bool bold) {
  if (m_Ctrl != nullptr && item.IsOk()) m_Ctrl->SetItemBold(item, bold);
}

void qel_CGuiWxTree::TreeJumpToItem(const wxTreeItemId& item) {
  if (m_Ctrl == nullptr || !item.IsOk() || IsHiddenRoot(item)) return;
  m_Ctrl->EnsureVisible(item);
  m_Ctrl->SelectItem(item);
}
