// The frame's watch of the project's files on disk: folders holding files
// read into chunks are watched; a change there has the environment mark
// the items of files changed on disk or gone.
#include <wx/filename.h>
#include <wx/fswatcher.h>

#include "editor_frame.h"

void qel_CEditorFrame::WatchFolderOf(const std::string& path) {
  // Headless runs (self tests, screenshots) watch nothing: they run no
  // event loop that could deliver the watcher's events.
  if (m_Headless || m_Shut) return;
  const std::string root = m_Env.EnvGetProjectPath().GetChars();
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? root : root + "/" + path.substr(0, slash);
  if (root.empty() || !m_Watched.insert(folder).second) return;
  // The watcher needs the running event loop: folders are added from it.
  CallAfter([this, folder] {
    if (m_Shut || m_Watched.count(folder) == 0) return;
    if (m_Watcher == nullptr) {
      m_Watcher = new wxFileSystemWatcher;
      m_Watcher->SetOwner(this);
      Bind(wxEVT_FSWATCHER, &qel_CEditorFrame::OnDiskEvent, this);
    }
    wxFileName dir;
    dir.AssignDir(wxString::FromUTF8(folder.c_str()));
    m_Watcher->Add(dir, wxFSW_EVENT_CREATE | wxFSW_EVENT_DELETE | wxFSW_EVENT_RENAME |
                            wxFSW_EVENT_MODIFY);
  });
}

void qel_CEditorFrame::OnDiskEvent(wxFileSystemWatcherEvent&) {
  // One check for a burst of events.
  if (m_CheckPending) return;
  m_CheckPending = true;
  CallAfter([this] {
    m_CheckPending = false;
    if (!m_Shut) m_Env.CheckDisk();
  });
}

void qel_CEditorFrame::StopWatching() {
  if (m_Watcher != nullptr) {
    Unbind(wxEVT_FSWATCHER, &qel_CEditorFrame::OnDiskEvent, this);
    delete m_Watcher;
    m_Watcher = nullptr;
  }
  m_Watched.clear();
}
