// The named icons of qel_CGuiWxTree: the facade's own image list, installed
// on the control, and what happens when the application changes the
// control's images.
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include "gui/wxtree/gui_wxtree_facade.h"

// The facade's list. The control owns it (AssignImageList); whatever the
// application does to the control's images (SetImages, SetImageList,
// AssignImageList, null included) makes the control delete it, and the
// deletion tells the facade that its indices no longer hold. A pointer
// comparison could not: a new list often gets the old one's address.
class qel_CGuiWxTree::IconList final : public wxImageList {
 public:
  IconList(qel_CGuiWxTree* owner, const wxSize& size)
      : wxImageList(size.x, size.y, true, 1), m_Owner(owner) {}
  ~IconList() override {
    if (m_Owner != nullptr) m_Owner->m_IconList = nullptr;
  }
  void Disown() { m_Owner = nullptr; }

 private:
  qel_CGuiWxTree* m_Owner;
};

void qel_CGuiWxTree::ForgetIcons() {
  if (m_IconList != nullptr) m_IconList->Disown();
  m_IconList = nullptr;
  m_IconBitmaps.clear();
  m_Icons.clear();
}

bool qel_CGuiWxTree::InstallIcons() {
  auto* list = new IconList(this, m_IconBitmaps.front().GetSize());
  for (const wxBitmap& bitmap : m_IconBitmaps) list->Add(bitmap);
  // Bundles take precedence over any list: without clearing them the
  // control would keep drawing the application's bundles.
  m_Ctrl->SetImages(wxVector<wxBitmapBundle>());
  m_Ctrl->AssignImageList(list);
  m_IconList = list;
  if (list->GetImageCount() != static_cast<int>(m_IconBitmaps.size()) ||
      m_Ctrl->GetImageList() != list) {
    list->Disown();
    m_IconList = nullptr;
    return false;
  }
  return true;
}

int qel_CGuiWxTree::AddIcon(const qel_CUtilStr& name, const wxBitmap& bitmap) {
  if (m_Ctrl == nullptr || !bitmap.IsOk() || name.GetLen() == 0) return -1;
  const wxSize size = m_IconBitmaps.empty() ? bitmap.GetSize()
                                            : m_IconBitmaps.front().GetSize();
  wxBitmap fitted = bitmap;
  if (bitmap.GetSize() != size)
    fitted = wxBitmap(bitmap.ConvertToImage().Rescale(size.x, size.y,
                                                      wxIMAGE_QUALITY_HIGH));
  if (!fitted.IsOk()) return -1;
  const auto known = m_Icons.find(name);
  const bool added = known == m_Icons.end();
  const int idx =
      added ? static_cast<int>(m_IconBitmaps.size()) : known->second;
  if (added) {
    m_IconBitmaps.push_back(fitted);
    m_Icons[name] = idx;
  } else {
    m_IconBitmaps[static_cast<size_t>(idx)] = fitted;
  }
  // Into the installed list, or the whole set anew (the application took
  // the control's images, or this is the first icon).
  bool shown = false;
  if (m_IconList != nullptr)
    shown = added ? m_IconList->Add(fitted) == idx
                  : m_IconList->Replace(idx, fitted);
  if (!shown) shown = InstallIcons();
  return shown ? idx : -1;
}

int qel_CGuiWxTree::GetIconIdx(const qel_CUtilStr& name) const {
  if (m_IconList == nullptr) return -1;
  const auto known = m_Icons.find(name);
  return known != m_Icons.end() ? known->second : -1;
}

void qel_CGuiWxTree::TreeSetItemIcon(const wxTreeItemId& item,
                                     const qel_CUtilStr& icon,
                                     const qel_CUtilStr& selectedIcon) {
  if (m_Ctrl == nullptr || !item.IsOk()) return;
  m_Ctrl->SetItemImage(item, GetIconIdx(icon), wxTreeItemIcon_Normal);
  m_Ctrl->SetItemImage(item, GetIconIdx(selectedIcon), wxTreeItemIcon_Selected);
}
