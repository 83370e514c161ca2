// The frame's tabs (editor_frame_tabs.h): one per open editing view in the
// middle pane, the preview tab, closing and reopening, the tabs' menu.
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/editor_frame_tabs.h"
#include "env/editor_env.h"
#include "frame/editor_tabs.h"
#include "gui/interf/gui_interf_dep.h"
#include "project/editor_rekey.h"

namespace {

// The commands of a tab's context menu.
enum { kIdTabClose = wxID_HIGHEST + 700, kIdTabCloseOthers, kIdTabCloseSaved };

// The name a tab shows for the document at `path` ("" is the project).
wxString NameOf(const std::string& path, bool dirty) {
  std::string name = path.empty() ? std::string("(project)") : path.substr(path.rfind('/') + 1);
  if (dirty) name = "*" + name;
  // Names that are not UTF-8 show their bytes as U+FFFD.
  const wxString shown = wxString::FromUTF8(name.c_str());
  return shown.empty() ? wxString::From8BitData(name.c_str()) : shown;
}

}  // namespace

qel_CEditorFrameTabs::qel_CEditorFrameTabs(Host& host, qel_CEditorEnv& env, wxWindow* editArea,
                                           wxStaticText* hint)
    : m_Host(host), m_Env(env), m_EditArea(editArea), m_EditHint(hint),
      m_Tabs(new qel_CEditorTabs(editArea)) {
  m_Tabs->Hide();
  // The user's clicks on the tabs: each selects its item; a close button
  // (or a middle click) asks first, once the toolkit's click is over.
  m_Tabs->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent&) {
    if (!m_Tabs->IsQuiet()) OnTabChanged();
  });
  m_Tabs->Bind(wxEVT_AUINOTEBOOK_TAB_RIGHT_UP, [this](wxAuiNotebookEvent& event) {
    if (event.GetSelection() >= 0) OnTabMenu(static_cast<size_t>(event.GetSelection()));
  });
  m_Tabs->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, [this](wxAuiNotebookEvent& event) {
    if (m_Tabs->IsQuiet()) return;
    event.Veto();
    wxWindow* page = m_Tabs->GetPage(static_cast<size_t>(event.GetSelection()));
    m_Host.TabsWindow()->CallAfter([this, page] { OnTabClose(page); });
  });
}

void qel_CEditorFrameTabs::Place(qel_CGuiInterfDep* edit, const std::string& path) {
  if (edit == nullptr) {
    m_Tabs->ClearNext();
    return;
  }
  m_Tabs->Add(edit, path, m_PlacePreview, m_PlaceAt);
  UpdateLabels();
}

void qel_CEditorFrameTabs::Unplace(const qel_CGuiInterfDep* edit) {
  if (!m_Tabs->Remove(edit)) m_Tabs->ClearNext();
  UpdateLabels();
}

void qel_CEditorFrameTabs::Show(const qel_CGuiInterfDep* edit) {
  const int index = m_Tabs->IndexOf(edit);
  if (index >= 0) m_Tabs->ShowTab(static_cast<size_t>(index));
}

void qel_CEditorFrameTabs::UpdateLabels() {
  if (m_Host.TabsShut()) return;
  for (size_t i = 0; i < m_Tabs->GetPageCount(); ++i) {
    const std::string path = m_Tabs->PathAt(i);
    const bool dirty = m_Env.IsDirtyPath(path);
    // An edited document keeps its tab.
    if (dirty) m_Tabs->Pin(i);
    const wxString label = NameOf(path, dirty);
    if (m_Tabs->GetPageText(i) != label) m_Tabs->SetPageText(i, label);
    const wxString tip = wxString::FromUTF8(path.c_str()) +
                         (m_Tabs->IsPreviewAt(i) ? " (preview)" : "");
    m_Tabs->SetPageToolTip(i, tip);
  }
  const bool any = m_Tabs->GetPageCount() > 0;
  if (m_Tabs->IsShown() != any) {
    m_Tabs->Show(any);
    m_EditHint->Show(!any);
    m_EditArea->Layout();
  }
}

qel_SEditorTabSet qel_CEditorFrameTabs::Set() const {
  qel_SEditorTabSet set;
  for (size_t i = 0; i < m_Tabs->GetPageCount(); ++i) {
    qel_SEditorTabSet::Tab tab;
    tab.path = m_Tabs->PathAt(i);
    tab.preview = m_Tabs->IsPreviewAt(i);
    set.tabs.push_back(tab);
  }
  set.active = m_Tabs->GetSelection();
  return set;
}

qel_CGuiInterfDep* qel_CEditorFrameTabs::OpenTab(const std::string& path, bool preview,
                                             size_t keptAt) {
  std::string normal;
  if (!qel_CEditorPaths::Normalise(path, normal)) normal = path;
  if (m_Env.EditOf(normal) != nullptr) return m_Env.EnvOpenEdit(normal.c_str());
  size_t at = keptAt;
  if (preview) {
    // The preview tab is reused: its view goes and the new one takes its
    // place. A view that refuses to close keeps its tab, kept open.
    const int old = m_Tabs->PreviewIndex();
    if (old >= 0) {
      qel_CGuiInterfDep* dep = m_Tabs->DepAt(static_cast<size_t>(old));
      at = static_cast<size_t>(old);
      if (dep == nullptr) {
        m_Tabs->RemoveAt(at);
      } else if (!m_Env.EnvCloseEdit(dep)) {
        m_Tabs->Pin(at);
        ++at;
      }
    }
  }
  m_PlacePreview = preview;
  m_PlaceAt = at;
  qel_CGuiInterfDep* edit = m_Env.EnvOpenEdit(normal.c_str());
  m_PlacePreview = false;
  m_PlaceAt = static_cast<size_t>(-1);
  UpdateLabels();
  return edit;
}

void qel_CEditorFrameTabs::DropCleanPreview() {
  const int shown = m_Tabs->PreviewIndex();
  if (shown < 0 || m_Env.IsDirtyPath(m_Tabs->PathAt(static_cast<size_t>(shown)))) return;
  qel_CGuiInterfDep* dep = m_Tabs->DepAt(static_cast<size_t>(shown));
  if (dep == nullptr)
    m_Tabs->RemoveAt(static_cast<size_t>(shown));
  else
    m_Env.EnvCloseEdit(dep);
}

int qel_CEditorFrameTabs::OpenTabs(const qel_SEditorTabSet& tabs) {
  int opened = 0;
  std::string active;
  for (size_t i = 0; i < tabs.tabs.size(); ++i) {
    const qel_SEditorTabSet::Tab& tab = tabs.tabs[i];
    const bool had = m_Env.EditOf(tab.path) != nullptr;
    // Opened behind whatever has the keyboard; the active one comes last.
    m_Env.SetOpenInBackground(true);
    qel_CGuiInterfDep* edit = OpenTab(tab.path, tab.preview && m_Tabs->PreviewIndex() < 0);
    m_Env.SetOpenInBackground(false);
    if (edit != nullptr && !had) ++opened;
    if (edit != nullptr && static_cast<int>(i) == tabs.active) active = tab.path;
  }
  const int index = active.empty() ? -1 : m_Tabs->IndexOfPath(active);
  if (index >= 0) ActivateTab(static_cast<size_t>(index));
  return opened;
}

void qel_CEditorFrameTabs::ActivateTab(size_t index) {
  if (index >= m_Tabs->GetPageCount()) return;
  const std::string path = m_Tabs->PathAt(index);
  m_Tabs->ShowTab(index);
  wxTreeItemId item;
  m_Env.EnvFindItemOfPath(item, path.c_str());
  if (!item.IsOk()) {
    // Its item is gone from the tree (its file vanished): the tab is
    // active all the same, with no panel.
    m_Env.EnvOpenEdit(path.c_str());
    m_Env.EnvShowProp(nullptr);
    return;
  }
  // Selecting its item opens its views: the tab comes to the front.
  if (m_Host.TabsTree()->GetSelection() == item)
    m_Host.TabsShowItem(item);
  else
    m_Env.EnvSetSelection(item);
}

void qel_CEditorFrameTabs::OnTabChanged() {
  const int index = m_Tabs->GetSelection();
  if (index >= 0) ActivateTab(static_cast<size_t>(index));
}

void qel_CEditorFrameTabs::OnTreeClick(wxMouseEvent& event) {
  event.Skip();
  wxTreeCtrl* tree = m_Host.TabsTree();
  int flags = 0;
  const wxTreeItemId item = tree->HitTest(event.GetPosition(), flags);
  if (!item.IsOk() || item != tree->GetSelection() || (flags & wxTREE_HITTEST_ONITEM) == 0)
    return;
  // The selected item clicked again, its tab closed meanwhile: it shows
  // again (no selection change tells).
  m_Host.TabsWindow()->CallAfter([this, tree, item] {
    if (m_Host.TabsShut() || tree->GetSelection() != item) return;
    if (m_Env.EditPath() != std::string(m_Env.EnvGetPathOfItem(item).GetChars()))
      m_Host.TabsShowItem(item);
  });
}

void qel_CEditorFrameTabs::OnTabClose(wxWindow* page) {
  const int index = m_Tabs->FindPage(page);
  if (index >= 0) CloseTab(static_cast<size_t>(index));
}

void qel_CEditorFrameTabs::PinActive() {
  const int index = m_Tabs->IndexOfPath(m_Env.EditPath());
  if (index >= 0) m_Tabs->Pin(static_cast<size_t>(index));
  UpdateLabels();
}

void qel_CEditorFrameTabs::NextTab(int step) {
  const int count = static_cast<int>(m_Tabs->GetPageCount());
  if (count == 0) return;
  const int from = std::max(0, m_Tabs->GetSelection());
  ActivateTab(static_cast<size_t>(((from + step) % count + count) % count));
}

bool qel_CEditorFrameTabs::CloseTab(size_t index) {
  if (index >= m_Tabs->GetPageCount()) return false;
  const std::string path = m_Tabs->PathAt(index);
  return CloseTabs({path}, "closing " + path);
}

bool qel_CEditorFrameTabs::CloseTabs(const std::vector<std::string>& paths,
                                 const std::string& action) {
  if (paths.empty()) return true;
  const int selected = m_Tabs->GetSelection();
  const std::string active = selected >= 0 ? m_Tabs->PathAt(static_cast<size_t>(selected)) : "";
  // What the open views show counts as the documents'.
  std::vector<std::string> unsaved;
  for (const std::string& dirty : m_Env.DirtyPaths())
    if (std::find(paths.begin(), paths.end(), dirty) != paths.end()) unsaved.push_back(dirty);
  bool discarded = false;
  if (!m_Host.TabsAskToDrop(unsaved, action, &discarded)) return false;
  bool all = true;
  std::vector<std::string> dropped;
  for (const std::string& path : paths) {
    const int index = m_Tabs->IndexOfPath(path);
    if (index < 0) continue;
    qel_CGuiInterfDep* dep = m_Tabs->DepAt(static_cast<size_t>(index));
    if (dep != nullptr && !m_Env.EnvCloseEdit(dep)) {
      // It keeps its tab, and its text.
      m_Env.EnvSetStatusText(("Not closing " + path + ": its view refused").c_str());
      all = false;
      continue;
    }
    if (dep == nullptr) m_Tabs->RemoveAt(static_cast<size_t>(index));
    if (std::find(unsaved.begin(), unsaved.end(), path) != unsaved.end()) dropped.push_back(path);
    m_Closed.erase(std::remove(m_Closed.begin(), m_Closed.end(), path), m_Closed.end());
    m_Closed.push_back(path);
  }
  if (discarded) m_Env.DiscardPaths(dropped);
  UpdateLabels();
  // The neighbour the notebook shows now is the active tab, with its item.
  if (!active.empty() && m_Tabs->IndexOfPath(active) < 0) {
    if (m_Tabs->GetPageCount() > 0)
      OnTabChanged();
    else
      m_Env.EnvShowProp(nullptr);
  }
  return all;
}

bool qel_CEditorFrameTabs::CloseOtherTabs(size_t index) {
  if (index >= m_Tabs->GetPageCount()) {
    m_Env.EnvSetStatusText("no tab is open");
    return false;
  }
  const std::string keep = m_Tabs->PathAt(index);
  std::vector<std::string> others;
  for (const std::string& path : Set().Paths())
    if (path != keep) others.push_back(path);
  ActivateTab(index);
  return CloseTabs(others, "closing the tabs other than " + keep);
}

bool qel_CEditorFrameTabs::CloseSavedTabs() {
  std::vector<std::string> saved;
  for (const std::string& path : Set().Paths())
    if (!m_Env.IsDirtyPath(path)) saved.push_back(path);
  return CloseTabs(saved, "closing the saved tabs");
}

bool qel_CEditorFrameTabs::CloseActive() {
  const int index = m_Tabs->GetSelection();
  if (index < 0) {
    m_Env.EnvSetStatusText("no tab is open");
    return false;
  }
  return CloseTab(static_cast<size_t>(index));
}

bool qel_CEditorFrameTabs::ReopenClosedTab() {
  while (!m_Closed.empty()) {
    const std::string path = m_Closed.back();
    m_Closed.pop_back();
    // One open again meanwhile comes to the front.
    if (m_Env.EditOf(path) == nullptr && !m_Env.EnvPathExists(path.c_str())) {
      m_Env.EnvSetStatusText(("cannot reopen " + path + ": it is gone").c_str());
      continue;
    }
    if (OpenTab(path, false) == nullptr) return false;
    const int index = m_Tabs->IndexOfPath(path);
    if (index >= 0) ActivateTab(static_cast<size_t>(index));
    return true;
  }
  m_Env.EnvSetStatusText("no closed tab to reopen");
  return false;
}

void qel_CEditorFrameTabs::FollowTabs(const qel_SEditorTabSet& before, const std::string& from,
                                  const std::string& to) {
  const auto moved = [&](const std::string& path, std::string& now) {
    if (!qel_EditorIsAtOrBelow(path, from)) return false;
    now = to + path.substr(from.size());
    return true;
  };
  for (std::string& closed : m_Closed) moved(closed, closed);
  std::string active;
  for (size_t i = 0; i < before.tabs.size(); ++i) {
    std::string now;
    const qel_SEditorTabSet::Tab& tab = before.tabs[i];
    if (static_cast<int>(i) == before.active) active = moved(tab.path, now) ? now : tab.path;
    if (!moved(tab.path, now) || m_Env.EditOf(now) != nullptr) continue;
    // Behind whatever has the keyboard, at the place it had.
    m_Env.SetOpenInBackground(true);
    OpenTab(now, tab.preview && m_Tabs->PreviewIndex() < 0, i);
    m_Env.SetOpenInBackground(false);
  }
  // The active tab's document is the environment's again.
  if (!active.empty() && m_Env.EditOf(active) != nullptr && m_Env.EditPath() != active) {
    m_Env.SetOpenInBackground(true);
    m_Env.EnvOpenEdit(active.c_str());
    m_Env.SetOpenInBackground(false);
  }
  UpdateLabels();
}

void qel_CEditorFrameTabs::FillTabMenu(size_t index, wxMenu& menu) {
  menu.Append(kIdTabClose, "&Close\tCtrl+W", "Close this tab; asks first when it is unsaved");
  menu.Append(kIdTabCloseOthers, "Close &others", "Close every tab but this one");
  menu.Append(kIdTabCloseSaved, "Close &saved", "Close the tabs without unsaved changes");
  menu.Enable(kIdTabCloseOthers, m_Tabs->GetPageCount() > 1);
  bool anySaved = false;
  for (const std::string& path : Set().Paths()) anySaved |= !m_Env.IsDirtyPath(path);
  menu.Enable(kIdTabCloseSaved, anySaved);
  menu.Enable(kIdTabClose, index < m_Tabs->GetPageCount());
}

std::vector<std::string> qel_CEditorFrameTabs::TabMenuLabels(size_t index) {
  wxMenu menu;
  FillTabMenu(index, menu);
  std::vector<std::string> labels;
  for (const wxMenuItem* item : menu.GetMenuItems())
    labels.push_back(item->GetItemLabelText().utf8_string() +
                     (item->IsEnabled() ? "" : " (disabled)"));
  return labels;
}

void qel_CEditorFrameTabs::OnTabMenu(size_t index) {
  if (index >= m_Tabs->GetPageCount()) return;
  wxMenu menu;
  FillTabMenu(index, menu);
  const int cmd = m_Host.TabsWindow()->GetPopupMenuSelectionFromUser(menu);
  // The tab is found again by its document: the menu's time may have
  // changed the tabs.
  const std::string path = m_Tabs->PathAt(index);
  m_Host.TabsWindow()->CallAfter([this, cmd, path] {
    const int at = m_Tabs->IndexOfPath(path);
    if (m_Host.TabsShut() || at < 0) return;
    if (cmd == kIdTabClose) CloseTab(static_cast<size_t>(at));
    if (cmd == kIdTabCloseOthers) CloseOtherTabs(static_cast<size_t>(at));
    if (cmd == kIdTabCloseSaved) CloseSavedTabs();
  });
}
