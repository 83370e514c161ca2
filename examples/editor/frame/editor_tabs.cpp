#include "frame/editor_tabs.h"

#include <wx/aui/tabart.h>
#include <wx/dc.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

// The tabs as the toolkit draws them, the preview tab's caption in italics.
class PreviewArt : public wxAuiGenericTabArt {
 public:
  explicit PreviewArt(const qel_CEditorTabs* tabs) : m_Tabs(tabs) {}

  wxAuiTabArt* Clone() override {
    auto* art = new PreviewArt(m_Tabs);
    art->SetNormalFont(m_normalFont);
    art->SetSelectedFont(m_selectedFont);
    art->SetMeasuringFont(m_measuringFont);
    return art;
  }

  void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
               int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect,
               int* xExtent) override {
    if (!m_Tabs->IsPreviewPage(page.window)) {
      wxAuiGenericTabArt::DrawTab(dc, wnd, page, inRect, closeButtonState, outTabRect,
                                  outButtonRect, xExtent);
      return;
    }
    const wxFont normal = m_normalFont;
    const wxFont selected = m_selectedFont;
    m_normalFont = normal.Italic();
    m_selectedFont = selected.Italic();
    wxAuiGenericTabArt::DrawTab(dc, wnd, page, inRect, closeButtonState, outTabRect,
                                outButtonRect, xExtent);
    m_normalFont = normal;
    m_selectedFont = selected;
  }

 private:
  const qel_CEditorTabs* m_Tabs;
};

}  // namespace

struct qel_CEditorTabs::Quiet {
  explicit Quiet(qel_CEditorTabs* tabs) : m_Tabs(tabs) { ++m_Tabs->m_Quiet; }
  ~Quiet() { --m_Tabs->m_Quiet; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;
  qel_CEditorTabs* m_Tabs;
};

qel_CEditorTabs::qel_CEditorTabs(wxWindow* parent)
    : wxAuiNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                    wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                        wxAUI_NB_CLOSE_ON_ALL_TABS | wxAUI_NB_MIDDLE_CLICK_CLOSE) {
  SetArtProvider(new PreviewArt(this));
}

wxWindow* qel_CEditorTabs::NextPage() {
  if (m_Next == nullptr) {
    m_Next = new wxPanel(this);
    m_Next->Hide();
    m_Next->SetSizer(new wxBoxSizer(wxVERTICAL));
  }
  return m_Next;
}

void qel_CEditorTabs::ClearNext() {
  if (m_Next != nullptr) m_Next->DestroyChildren();
}

void qel_CEditorTabs::Add(qel_CGuiInterfDep* dep, const std::string& path, bool preview,
                          size_t at) {
  wxWindow* page = NextPage();
  m_Next = nullptr;
  // A view that is a window of the page fills it.
  wxWindow* wnd = dynamic_cast<wxWindow*>(dep);
  if (wnd != nullptr && wnd->GetParent() == page) page->GetSizer()->Add(wnd, 1, wxEXPAND);
  Tab tab;
  tab.page = page;
  tab.dep = dep;
  tab.raw = dep;
  tab.path = path;
  tab.preview = preview;
  m_Tabs.push_back(tab);
  Quiet quiet(this);
  const size_t count = GetPageCount();
  const wxString name = wxString::FromUTF8(path.substr(path.rfind('/') + 1).c_str());
  InsertPage(at < count ? at : count, page, name, true);
  page->Show();
  page->Layout();
}

bool qel_CEditorTabs::Remove(const qel_CGuiInterfDep* dep) {
  const int index = IndexOf(dep);
  return index >= 0 && RemoveAt(static_cast<size_t>(index));
}

bool qel_CEditorTabs::RemoveAt(size_t index) {
  if (index >= GetPageCount()) return false;
  wxWindow* page = GetPage(index);
  for (auto it = m_Tabs.begin(); it != m_Tabs.end(); ++it)
    if (it->page == page) {
      m_Tabs.erase(it);
      break;
    }
  Quiet quiet(this);
  DeletePage(index);
  return true;
}

const qel_CEditorTabs::Tab* qel_CEditorTabs::TabAt(size_t index) const {
  if (index >= GetPageCount()) return nullptr;
  const wxWindow* page = GetPage(index);
  for (const Tab& tab : m_Tabs)
    if (tab.page == page) return &tab;
  return nullptr;
}

int qel_CEditorTabs::IndexOf(const qel_CGuiInterfDep* dep) const {
  if (dep == nullptr) return -1;
  for (size_t i = 0; i < GetPageCount(); ++i) {
    const Tab* tab = TabAt(i);
    if (tab != nullptr && tab->raw == dep) return static_cast<int>(i);
  }
  return -1;
}

int qel_CEditorTabs::IndexOfPath(const std::string& path) const {
  for (size_t i = 0; i < GetPageCount(); ++i) {
    const Tab* tab = TabAt(i);
    if (tab != nullptr && tab->path == path) return static_cast<int>(i);
  }
  return -1;
}

qel_CGuiInterfDep* qel_CEditorTabs::DepAt(size_t index) const {
  const Tab* tab = TabAt(index);
  return tab != nullptr ? static_cast<qel_CGuiInterfDep*>(tab->dep) : nullptr;
}

std::string qel_CEditorTabs::PathAt(size_t index) const {
  const Tab* tab = TabAt(index);
  return tab != nullptr ? tab->path : std::string();
}

bool qel_CEditorTabs::IsPreviewAt(size_t index) const {
  const Tab* tab = TabAt(index);
  return tab != nullptr && tab->preview;
}

int qel_CEditorTabs::PreviewIndex() const {
  for (size_t i = 0; i < GetPageCount(); ++i)
    if (IsPreviewAt(i)) return static_cast<int>(i);
  return -1;
}

void qel_CEditorTabs::Pin(size_t index) {
  Tab* tab = TabAt(index);
  if (tab == nullptr || !tab->preview) return;
  tab->preview = false;
  Refresh();
}

void qel_CEditorTabs::SetPathAt(size_t index, const std::string& path) {
  Tab* tab = TabAt(index);
  if (tab != nullptr) tab->path = path;
}

void qel_CEditorTabs::ShowTab(size_t index) {
  if (index >= GetPageCount() || static_cast<int>(index) == GetSelection()) return;
  Quiet quiet(this);
  ChangeSelection(index);
}

bool qel_CEditorTabs::IsPreviewPage(const wxWindow* page) const {
  for (const Tab& tab : m_Tabs)
    if (tab.page == page) return tab.preview;
  return false;
}
