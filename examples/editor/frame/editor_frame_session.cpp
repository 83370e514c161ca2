// The frame's sessions: File > Recent projects, and the window as it was
// when the project was last closed (its size, the panes' widths, the
// expanded folders, the selected item, the open tabs), kept in the
// user's state folder (qel_CEditorStateStore), never in the project.
//
// A session file is outside input: its paths pass the project's
// confinement and are found in the tree or ignored, its sizes are used
// only when they fit the screen and the window, and folders are expanded
// one at a time once their parent's listing is over, by the lister, in
// slices, so a large project stays usable while its folders fill.
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "frame/editor_frame.h"
#include "frame/editor_tree_filter.h"
#include "state/editor_state_store.h"

namespace {

const int kIdRecentFirst = wxID_HIGHEST + 600;
const int kIdRecentNone = kIdRecentFirst + static_cast<int>(qel_CEditorStateStore::kMaxRecent);
// Sizes past this are no window's.
const long long kMaxSize = 16384;
// How long one restoring step may run before the window takes input again.
const auto kStepBudget = std::chrono::milliseconds(15);

wxString Shown(const std::string& text) {
  const wxString shown = wxString::FromUTF8(text.c_str());
  return shown.empty() ? wxString::From8BitData(text.c_str()) : shown;
}

// The splitter holding `pane`: the nearest one above it.
wxSplitterWindow* SplitterOf(wxWindow* pane) {
  for (wxWindow* up = pane != nullptr ? pane->GetParent() : nullptr; up != nullptr;
       up = up->GetParent())
    if (auto* splitter = dynamic_cast<wxSplitterWindow*>(up)) return splitter;
  return nullptr;
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

void qel_CEditorFrame::AddRecentMenu(wxMenu* file) {
  m_RecentMenu = new wxMenu;
  size_t at = 0;
  file->FindChildItem(wxID_OPEN, &at);
  file->Insert(at + 1, wxID_ANY, "&Recent projects", m_RecentMenu,
               "Open one of the last projects opened");
  RefreshRecent();
  Bind(wxEVT_MENU_OPEN, [this, file](wxMenuEvent& event) {
    if (event.GetMenu() == file) RefreshRecent();
    event.Skip();
  });
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent& event) {
        OpenRecent(static_cast<size_t>(event.GetId() - kIdRecentFirst));
      },
      kIdRecentFirst, kIdRecentNone - 1);
  // The size the window has when it is neither maximized nor minimized:
  // the one a maximized window comes back to.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    if (!IsMaximized() && !IsIconized() && !IsFullScreen()) m_NormalSize = GetSize();
    event.Skip();
  });
  m_RestoreTimer = new wxTimer(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RestoreStep(); }, m_RestoreTimer->GetId());
}

void qel_CEditorFrame::EndSessions() {
  m_Restoring = false;
  m_PanesPending = false;
  delete m_RestoreTimer;  // stops it
  m_RestoreTimer = nullptr;
}

void qel_CEditorFrame::RefreshRecent() {
  if (m_RecentMenu == nullptr) return;
  m_Recent.clear();
  std::string error;
  // Headless runs read nothing of the user's.
  if (!m_Headless) qel_CEditorStateStore::ReadRecent(m_Recent, error);
  while (m_RecentMenu->GetMenuItemCount() > 0)
    m_RecentMenu->Destroy(m_RecentMenu->FindItemByPosition(0));
  for (size_t i = 0; i < m_Recent.size(); ++i) {
    wxString label = Shown(m_Recent[i]);
    label.Replace("&", "&&");
    const wxString key = i < 9 ? wxString::Format("&%d", static_cast<int>(i + 1)) : "1&0";
    const int id = kIdRecentFirst + static_cast<int>(i);
    m_RecentMenu->Append(id, key + " " + label, Shown(m_Recent[i]));
    // A project that is gone is shown greyed.
    std::error_code gone;
    m_RecentMenu->Enable(id, std::filesystem::is_directory(m_Recent[i], gone));
  }
  if (m_Recent.empty()) {
    m_RecentMenu->Append(kIdRecentNone, "(none)");
    m_RecentMenu->Enable(kIdRecentNone, false);
  }
}

bool qel_CEditorFrame::OpenRecent(size_t index) {
  if (index >= m_Recent.size()) return false;
  const std::string project = m_Recent[index];
  std::error_code error;
  if (!std::filesystem::is_directory(project, error)) {
    std::string reason;
    qel_CEditorStateStore::DropRecent(project, reason);
    RefreshRecent();
    m_Env.EnvSetStatusText(
        (Shown(project) + ": no longer a folder; dropped from the recent projects")
            .utf8_string()
            .c_str());
    return false;
  }
  return OpenProject(project);
}

bool qel_CEditorFrame::SaveSession() {
  const std::string project = m_Env.EnvGetProjectPath().GetChars();
  if (m_Headless || m_Shut || project.empty()) return false;
  qel_SEditorSession session;
  session.project = project;
  const wxSize size = IsMaximized() ? m_NormalSize : GetSize();
  session.width = size.x > 0 ? size.x : 0;
  session.height = size.y > 0 ? size.y : 0;
  session.maximized = IsMaximized();
  wxSplitterWindow* outer = SplitterOf(m_Ctrl);
  wxSplitterWindow* inner = SplitterOf(m_EditArea);
  if (outer != nullptr && inner != nullptr && outer->IsSplit() && inner->IsSplit()) {
    session.treeWidth = outer->GetSashPosition();
    session.panelWidth =
        inner->GetSize().x - inner->GetSashPosition() - inner->GetSashSize();
  }
  // A filtered tree shows matches: the tree kept is the one before it.
  if (m_TreeFilter->IsFiltered()) {
    const qel_SEditorTreeFilter& before = m_TreeFilter->State();
    session.expanded = before.expanded;
    session.hasSelected = before.selected || !before.picked.empty();
    session.selected = !before.picked.empty() ? before.picked : before.selection;
  } else {
    session.expanded = ExpandedPaths();
    wxTreeItemId selected;
    m_Env.EnvGetSelection(selected);
    session.hasSelected = selected.IsOk();
    if (selected.IsOk()) session.selected = m_Env.EnvGetPathOfItem(selected).GetChars();
  }
  // A restore still under way: what it has not reached yet stays kept.
  if (m_Restoring && m_Restore.project == project) {
    std::set<std::string> kept(session.expanded.begin(), session.expanded.end());
    for (size_t i = m_RestoreAt; i < m_Restore.expanded.size(); ++i)
      if (kept.insert(m_Restore.expanded[i]).second)
        session.expanded.push_back(m_Restore.expanded[i]);
    std::sort(session.expanded.begin(), session.expanded.end());
    session.hasSelected = m_Restore.hasSelected;
    session.selected = m_Restore.selected;
  }
  if (session.expanded.size() > qel_SEditorSession::kMaxExpanded)
    session.expanded.resize(qel_SEditorSession::kMaxExpanded);
  // The tabs in order, the active one and the preview tab; a restore not
  // over yet has not opened its tabs.
  if (m_Restoring && m_Restore.project == project) {
    session.tabs = m_Restore.tabs;
    session.active = m_Restore.active;
    session.preview = m_Restore.preview;
  } else {
    const qel_SEditorTabSet tabs = m_FrameTabs->Set();
    for (size_t i = 0; i < tabs.tabs.size() && i < qel_SEditorSession::kMaxTabs; ++i) {
      session.tabs.push_back(tabs.tabs[i].path);
      if (tabs.tabs[i].preview) session.preview = tabs.tabs[i].path;
      if (static_cast<int>(i) == tabs.active) session.active = tabs.tabs[i].path;
    }
  }
  std::string error;
  if (qel_CEditorStateStore::WriteSession(session, error)) return true;
  m_Env.EnvSetStatusText(error.c_str());
  return false;
}

bool qel_CEditorFrame::BeginSession() {
  const std::string project = m_Env.EnvGetProjectPath().GetChars();
  if (m_Headless || m_Shut || project.empty()) return false;
  m_Restoring = false;
  m_PanesPending = false;
  m_RestoreTimer->Stop();
  // A damaged list is said, then replaced.
  std::string recentError, error;
  std::vector<std::string> before;
  if (qel_CEditorStateStore::ReadRecent(before, recentError))
    qel_CEditorStateStore::AddRecent(project, recentError);
  else
    qel_CEditorStateStore::AddRecent(project, error);
  RefreshRecent();
  qel_SEditorSession session;
  bool found = false;
  if (!qel_CEditorStateStore::ReadSession(project, session, found, error)) {
    // One line, the session's reason first: neither stops the start.
    if (found || !recentError.empty())
      m_Env.EnvSetStatusText((found ? error : recentError).c_str());
    return false;
  }
  if (!recentError.empty()) m_Env.EnvSetStatusText(recentError.c_str());
  // The window: a size that fits no screen is ignored, a larger one than
  // this screen's is cut to it.
  int index = wxDisplay::GetFromWindow(this);
  const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index))
                          .GetClientArea();
  const wxSize least = GetMinSize();
  const bool fits = session.width >= std::max(least.x, 200) && session.width <= kMaxSize &&
                    session.height >= std::max(least.y, 150) && session.height <= kMaxSize;
  if (IsMaximized() && !session.maximized) Maximize(false);
  if (fits) {
    const wxSize size(std::min<int>(static_cast<int>(session.width), area.width),
                      std::min<int>(static_cast<int>(session.height), area.height));
    SetSize(size);
    m_NormalSize = size;
  }
  if (session.maximized) Maximize(true);
  m_Restore = session;
  m_RestoreAt = 0;
  m_RestoredFolders = {""};
  m_PanesPending = session.treeWidth > 0 || session.panelWidth > 0;
  m_Restoring = true;
  m_RestoreTimer->Start(50);
  RestoreStep();
  return true;
}

void qel_CEditorFrame::ApplyPanes() {
  wxSplitterWindow* outer = SplitterOf(m_Ctrl);
  wxSplitterWindow* inner = SplitterOf(m_EditArea);
  if (outer == nullptr || inner == nullptr || !outer->IsSplit() || !inner->IsSplit()) return;
  const long long least = outer->GetMinimumPaneSize();
  const long long tree = m_Restore.treeWidth;
  // Each pane keeps at least its minimum width, or the width is ignored.
  if (tree >= least && tree <= outer->GetSize().x - 2 * least - outer->GetSashSize())
    outer->SetSashPosition(static_cast<int>(tree));
  const long long panel = m_Restore.panelWidth;
  const long long room = inner->GetSize().x - inner->GetSashSize();
  if (panel >= inner->GetMinimumPaneSize() && panel <= room - inner->GetMinimumPaneSize())
    inner->SetSashPosition(static_cast<int>(room - panel));
}

void qel_CEditorFrame::RestoreStep() {
  const std::string project = m_Env.EnvGetProjectPath().GetChars();
  if (m_Shut) return;
  if ((!m_Restoring && !m_PanesPending) || project != m_Restore.project) {
    m_Restoring = false;
    m_PanesPending = false;
    m_RestoreTimer->Stop();
    return;
  }
  // The panes once the window has its size on screen.
  if (m_PanesPending && IsShownOnScreen()) {
    m_PanesPending = false;
    ApplyPanes();
  }
  const auto until = std::chrono::steady_clock::now() + kStepBudget;
  const std::vector<std::string>& folders = m_Restore.expanded;
  while (m_RestoreAt < folders.size() && std::chrono::steady_clock::now() < until) {
    const std::string& path = folders[m_RestoreAt];
    // Only below a folder this restore expanded, once its listing is
    // over: looking the path up then lists nothing at once.
    if (m_RestoredFolders.count(ParentOf(path)) == 0) {
      ++m_RestoreAt;
      continue;
    }
    wxTreeItemId parent;
    m_Env.EnvFindItemOfPath(parent, ParentOf(path).c_str());
    if (parent.IsOk() && m_Lister->IsListing(parent)) break;
    ++m_RestoreAt;
    wxTreeItemId item;
    if (parent.IsOk() && m_Env.EnvResolvePath(path.c_str()).GetLen() > 0)
      m_Env.EnvFindItemOfPath(item, path.c_str());
    if (!item.IsOk() || !m_Ctrl->ItemHasChildren(item)) continue;
    m_Ctrl->Expand(item);
    m_RestoredFolders.insert(path);
  }
  if (m_RestoreAt < folders.size()) return;
  // The panes may wait for the window to be shown; the rest is done.
  if (!m_PanesPending) m_RestoreTimer->Stop();
  if (!m_Restoring) return;
  m_Restoring = false;
  // Then the tabs, those whose files are gone left out; the active one's
  // item is selected.
  qel_SEditorTabSet tabs;
  for (const std::string& path : m_Restore.tabs) {
    if (m_Env.EnvResolvePath(path.c_str()).GetLen() == 0 || !m_Env.EnvPathExists(path.c_str()))
      continue;
    if (path == m_Restore.active) tabs.active = static_cast<int>(tabs.tabs.size());
    tabs.tabs.push_back({path, path == m_Restore.preview});
  }
  // The preview tab the start opened gives way to the tabs kept.
  if (!tabs.tabs.empty()) m_FrameTabs->DropCleanPreview();
  m_FrameTabs->OpenTabs(tabs);
  if (tabs.active >= 0 && m_Env.EditOf(m_Restore.active) != nullptr) return;
  // Else the selected item, with its document open.
  if (m_Restore.hasSelected && m_Env.EnvResolvePath(m_Restore.selected.c_str()).GetLen() > 0) {
    wxTreeItemId item;
    m_Env.EnvFindItemOfPath(item, m_Restore.selected.c_str());
    if (item.IsOk()) {
      m_Ctrl->EnsureVisible(item);
      Reselect(m_Restore.selected);
    }
  }
}
