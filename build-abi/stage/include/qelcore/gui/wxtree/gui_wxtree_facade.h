// qel_CGuiWxTree: the tree facade over a wxTreeCtrl that editors ship with.
//
// Implements every operation of qel_CGuiInterfTree on one real control, with
// texts converted through the string bridge (gui_interf_str.h).
//
// Ids. Every id given to an operation is invalid or an item of this
// facade's control; an invalid id, a detached facade, or an item that has no
// place for the request gets the neutral answer: an invalid id is written,
// counts are 0, positions -1, texts empty, and nothing changes. Every
// operation that yields an id writes it, an invalid one included. Positions
// are 0-based.
//
// Cost. On GTK the control is wx's generic tree, whose sibling links are
// found by searching the parent's child array: GetNextSibling and
// GetPrevSibling cost the position of the item. This facade keeps forward
// walks linear, depth-first ones included, by remembering for each parent
// being walked the position and control cookie of the child it handed out
// last (from TreeGetFirstChild, TreeGetNextSibling, TreeGetChildAt or
// TreeGetChildIdx). TreeGetNextSibling for exactly that child steps with
// the cookie in constant time; for any other item it walks the children up
// to the item (cost of the position) and remembers it from there. Asking a
// child for its first child (a leaf included) leaves its parent's memo in
// place, so a walk that goes down into every child and comes back costs
// constant time per step. A parent's memo goes when its walk reaches the
// end; besides the latest one, at most 64 parents' memos are kept (a walk
// left midway under many parents costs one search when it comes back).
// Before every use a memo is checked against the control with one read of
// the parent's children (the child must still be the one that the
// remembered cookie yields under its parent as the control answers it), and
// every memo is forgotten whenever the control deletes any item (the facade
// listens to the control's delete events) and whenever the facade inserts
// one: items inserted, sorted or deleted directly on the control never make
// it answer a stale or deleted item. The check follows only live ids (the
// caller's and their parents), never a memo's own, so a delete event that
// does not reach the facade (a handler bound later that does not skip it)
// cannot make it read a freed item either.
//   TreeGetFirstChild, TreeGetLastChild, TreeGetParent, TreeGetChildrenCnt
//     and the item attributes: constant time.
//   TreeGetNextSibling: constant time along a forward walk, else O(position).
//   TreeGetPrevSibling, TreeGetChildIdx, TreeGetChildAt, TreeInsertItemAt,
//     TreeInsertItemBefore: O(position).
//
// Icons are named: the editor registers each name with AddIcon, and
// TreeSetItemIcon shows icons by name. What the facade needs from the
// control: its images to be the image list the facade installs. AddIcon
// installs it (the control owns it from then on), replacing whatever images
// the control had, bitmap bundles (SetImages) or an image list; every index
// the facade hands the control is one of that list, and names keep their
// indices. When the application changes the control's images afterwards
// (SetImages, SetImageList, AssignImageList, null included), the control
// releases the facade's list and the facade notices at once: until AddIcon
// installs the icons again, it hands out no index (TreeSetItemIcon shows no
// image, GetIconIdx answers -1). Items whose icons were set before keep the
// indices the control holds for them: with an image list the control shows
// nothing for an index it lacks; an application that gives the control
// fewer bundles than those indices sets those items' images itself.
//
// Ownership: the control is borrowed. It must outlive the facade, or the
// facade must be told with Detach before it goes; the facade also detaches
// itself when the control is destroyed first. The facade sets no item data.
//
// Threading: the GUI thread (the thread that owns the control).
#ifndef QEL_GUI_WXTREE_GUI_WXTREE_FACADE_H
#define QEL_GUI_WXTREE_GUI_WXTREE_FACADE_H

#include <wx/bitmap.h>
#include <wx/treebase.h>

#include <map>
#include <unordered_map>
#include <vector>

#include "gui/interf/gui_interf_tree.h"
#include "gui/wxtree/gui_wxtree_api.h"
#include "util/base/util_str.h"

class wxTreeCtrl;
class wxTreeEvent;
class wxWindowDestroyEvent;

class QEL_GUI_WXTREE_API qel_CGuiWxTree : public qel_CGuiInterfTree {
 public:
  // A facade over `ctrl`, borrowed; null gives a detached facade.
  explicit qel_CGuiWxTree(wxTreeCtrl* ctrl = nullptr);
  ~qel_CGuiWxTree() override;
  qel_CGuiWxTree(const qel_CGuiWxTree&) = delete;
  qel_CGuiWxTree& operator=(const qel_CGuiWxTree&) = delete;

  // Shows `ctrl` from now on (null detaches); forgets the memo and the icons.
  void Attach(wxTreeCtrl* ctrl);
  // Forgets the control; every operation answers neutrally until Attach.
  void Detach() { Attach(nullptr); }

  // Registers `bitmap` as icon `name` and answers its index in the
  // control's images, installing the facade's list when the control does not
  // hold it; a name registered again has its image replaced. The first icon
  // fixes the image size; other sizes are scaled to it. -1 (nothing
  // registered) for an invalid bitmap, an empty name, or a detached facade.
  int AddIcon(const qel_CUtilStr& name, const wxBitmap& bitmap);
  // The index of icon `name` in the control's images; -1 when it is not
  // registered or the control no longer holds the facade's list.
  int GetIconIdx(const qel_CUtilStr& name) const;

  // Inline: the item binding asks for the control once per child it reads.
  wxTreeCtrl* TreeGetTreeCtrl() override { return m_Ctrl; }
  void TreeGetParent(wxTreeItemId& result, const wxTreeItemId& item) override;
  int TreeGetChildrenCnt(const wxTreeItemId& item) override;
  // Out-of-range positions write an invalid id.
  void TreeGetChildAt(wxTreeItemId& result, const wxTreeItemId& parent,
                      int idx) override;
  // -1 when `child` is invalid or not a child of `parent`.
  int TreeGetChildIdx(const wxTreeItemId& parent,
                      const wxTreeItemId& child) override;
  void TreeGetFirstChild(wxTreeItemId& result,
                         const wxTreeItemId& parent) override;
  void TreeGetLastChild(wxTreeItemId& result,
                        const wxTreeItemId& parent) override;
  // Reads `item` before writing `result`: both may be one object.
  void TreeGetNextSibling(wxTreeItemId& result,
                          const wxTreeItemId& item) override;
  void TreeGetPrevSibling(wxTreeItemId& result,
                          const wxTreeItemId& item) override;
  bool TreeIsExpanded(const wxTreeItemId& item) override;
  // A hidden root (wxTR_HIDE_ROOT) is always expanded and left alone.
  void TreeSetExpanded(const wxTreeItemId& item, bool expanded) override;
  void TreeSetItemHasChildren(const wxTreeItemId& item,
                              bool hasChildren) override;
  // The control deletes the item's data and sends its delete events.
  void TreeDeleteItem(const wxTreeItemId& item) override;
  // A position below 0 or past the last child appends at the end. With an
  // invalid parent and an empty control the new item becomes the root.
  void TreeInsertItemAt(wxTreeItemId& result, const wxTreeItemId& parent,
                        int idx) override;
  // Appends at the end when `next` is invalid or not a child of `parent`.
  void TreeInsertItemBefore(wxTreeItemId& result, const wxTreeItemId& parent,
                            const wxTreeItemId& next) override;
  qel_CUtilStr TreeGetItemText(const wxTreeItemId& item) override;
  void TreeSetItemText(const wxTreeItemId& item,
                       const qel_CUtilStr& text) override;
  // Unknown or empty names show no image, as does every name while the
  // control does not hold the facade's list; an empty `selectedIcon` shows
  // the normal icon when the item is selected.
  void TreeSetItemIcon(const wxTreeItemId& item, const qel_CUtilStr& icon,
                       const qel_CUtilStr& selectedIcon) override;
  void TreeSetItemBold(const wxTreeItemId& item, bool bold) override;
  void TreeJumpToItem(const wxTreeItemId& item) override;

 private:
  // The last child handed out under one parent: `item` is the child of
  // `parent` that the control yields for `cookie` (the cookie as it was
  // before that step).
  struct Memo {
    wxTreeItemId parent;
    wxTreeItemId item;
    wxTreeItemIdValue cookie = nullptr;
    int idx = -1;
  };

  // Remembers `item`, yielded from `cookie` at position `idx` of `parent`.
  void Remember(const wxTreeItemId& parent, const wxTreeItemId& item,
                wxTreeItemIdValue cookie, int idx);
  // Remember for another parent than the current memo's, or for the end.
  void RememberOther(const wxTreeItemId& parent, const wxTreeItemId& item,
                     wxTreeItemIdValue cookie, int idx);
  // Forgets every memo.
  void Forget();
  // Keeps the current memo among the others (dropping them all when full).
  void Stash();
  // Makes the memo of `parent`, if one is kept, the current one.
  bool Recall(const wxTreeItemId& parent);
  // Whether `item` is the remembered child of `parent` and the control still
  // yields it from the remembered cookie; then writes the cookie that follows
  // it. `parent` must be a live item (given by the caller, or the control's
  // parent of a live item); the memo's own ids are only compared.
  bool Replay(const wxTreeItemId& parent, const wxTreeItemId& item,
              wxTreeItemIdValue& cookie);
  // Walks the children of `parent` up to `item`; on success remembers it and
  // writes the cookie that follows it and its position.
  bool Locate(const wxTreeItemId& parent, const wxTreeItemId& item,
              wxTreeItemIdValue& cookie, int& idx);
  class IconList;
  // Drops the icons and lets go of the installed list (the control keeps it).
  void ForgetIcons();
  // Installs a list of every registered icon on the control; false when the
  // control did not take it.
  bool InstallIcons();
  // Inserts a child of `parent` at `idx` (clamped) and writes it.
  void InsertAt(wxTreeItemId& result, const wxTreeItemId& parent, int idx);
  bool IsHiddenRoot(const wxTreeItemId& item) const;
  void OnCtrlDestroy(wxWindowDestroyEvent& event);
  void OnItemDelete(wxTreeEvent& event);

  wxTreeCtrl* m_Ctrl = nullptr;
  static constexpr size_t kMaxOtherMemos = 64;
  // The memo of the parent used last, and those of other parents by id.
  Memo m_Memo;
  std::unordered_map<void*, Memo> m_Others;
  // The installed list (owned by the control), null when the control does
  // not hold it; the registered icons in index order; their names.
  IconList* m_IconList = nullptr;
  std::vector<wxBitmap> m_IconBitmaps;
  std::map<qel_CUtilStr, int> m_Icons;
};

#endif
