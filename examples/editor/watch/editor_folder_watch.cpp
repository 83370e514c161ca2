// The watch of the project on disk. Nothing is closed or deleted by a
// change: an open view and its unsaved text stay as they are.
#include "watch/editor_folder_watch.h"

#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/fswatcher.h>
#include <wx/log.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "env/editor_env.h"
#include "project/editor_index.h"
#include "env/editor_lister.h"

namespace {

// Entries of one folder named by events before its check, beyond which the
// whole folder is listed again.
const size_t kNamesMax = 4096;

const int kWatchEvents =
    wxFSW_EVENT_CREATE | wxFSW_EVENT_DELETE | wxFSW_EVENT_RENAME | wxFSW_EVENT_MODIFY;

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A folder's file-system path in the form the watcher reports it in.
std::string KeyOf(wxFileName dir) {
  dir.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
  std::string key = dir.GetPath().utf8_string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

// A folder's file-system path, taken as its bytes: through the toolkit's
// conversion for file names, which keeps bytes that are not UTF-8 (the
// watcher converts back with it), not as UTF-8, which has no name for them.
wxFileName DirOf(const std::string& fsPath) {
  wxFileName dir;
  dir.AssignDir(wxString(fsPath.c_str(), *wxConvFileName));
  return dir;
}

// Whether the toolkit gives `fsPath` back as the same bytes (no watch is
// added on another folder's name).
bool RoundTrips(const std::string& fsPath) {
  const wxCharBuffer back = DirOf(fsPath).GetPath().fn_str();
  std::string want = fsPath;
  while (want.size() > 1 && want.back() == '/') want.pop_back();
  return back.data() != nullptr && want == back.data();
}

}  // namespace

qel_CEditorFolderWatch::qel_CEditorFolderWatch(
    qel_CEditorEnv* env, qel_CEditorIndex* index,
    std::function<void(const wxTreeItemId&)> destroyItem, std::function<void()> changed)
    : m_Env(env), m_Index(index), m_DestroyItem(std::move(destroyItem)),
      m_Changed(std::move(changed)) {}

qel_CEditorFolderWatch::~qel_CEditorFolderWatch() {
  m_Ended = true;
  Stop();
}

void qel_CEditorFolderWatch::ListingEnded() {
  if (!m_Stale.empty() || !m_StaleNames.empty()) ScheduleCheck();
}

void qel_CEditorFolderWatch::End() {
  m_Ended = true;
  Stop();
}

void qel_CEditorFolderWatch::FileRead(const std::string& path) {
  if (m_Headless || m_Ended) return;
  const std::string folder = ParentOf(path);
  if (m_ReadFolders.insert(folder).second) Watch(folder);
}

void qel_CEditorFolderWatch::Listed(const wxTreeItemId& item, const std::string& path) {
  if (m_Headless || m_Ended) return;
  m_ListedItems[path] = item;
  m_ListedPaths[item.GetID()] = path;
  Watch(path);
}

void qel_CEditorFolderWatch::Forget(const wxTreeItemId& item) {
  const auto listed = m_ListedPaths.find(item.GetID());
  if (listed == m_ListedPaths.end()) return;
  const std::string path = listed->second;
  m_ListedPaths.erase(listed);
  const auto at = m_ListedItems.find(path);
  if (at != m_ListedItems.end() && at->second == item) m_ListedItems.erase(at);
  RemoveWatch(path, true);
}

void qel_CEditorFolderWatch::Watch(const std::string& path) {
  if (m_Watched.count(path) != 0) return;
  // Headless runs (self tests, screenshots) watch nothing: they run no
  // event loop that could deliver the watcher's events.
  if (wxEventLoopBase::GetActive() != nullptr) {
    AddWatch(path);
    return;
  }
  // The watcher needs the running event loop. What changed before the
  // watch was added is found by listing the folder once more then.
  CallAfter([this, path] {
    if (m_Ended || (m_ListedItems.count(path) == 0 && m_ReadFolders.count(path) == 0)) return;
    AddWatch(path);
    m_Stale.insert(path);
    ScheduleCheck();
  });
}

void qel_CEditorFolderWatch::AddWatch(const std::string& path) {
  if (m_Watched.count(path) != 0) return;
  const std::string root = m_Env->EnvGetProjectPath().GetChars();
  if (root.empty()) return;
  if (m_Watcher == nullptr) {
    // The toolkit's watcher asserts when the kernel gives it no watch
    // instance (the user's limit, or no descriptor left): that is asked
    // first, and the folder is checked on activation instead.
    const int probe = ::inotify_init1(IN_CLOEXEC);
    if (probe < 0) {
      const std::string reason = std::strerror(errno);
      m_Unwatched.insert(path);
      TellUnwatched("Changes on disk cannot be watched (" + reason +
                    "): folders are checked when the window is activated");
      return;
    }
    ::close(probe);
    wxLogNull quiet;
    m_Watcher = new wxFileSystemWatcher;
    m_Watcher->SetOwner(this);
    Bind(wxEVT_FSWATCHER, &qel_CEditorFolderWatch::OnDiskEvent, this);
  }
  bool added = false;
  if (!RoundTrips(Join(root, path))) {
    m_Unwatched.insert(path);
    TellUnwatched(
        "A folder's name cannot be given to the system's watch: changes in it are checked "
        "only when the window is activated");
    return;
  }
  if (m_Watched.size() < m_Limit) {
    // A refusal (the kernel's limit, a folder gone meanwhile) is answered
    // below, not by a log window.
    wxLogNull quiet;
    added = m_Watcher->Add(DirOf(Join(root, path)), kWatchEvents);
  }
  if (added) {
    m_Watched.insert(path);
    m_Keys[KeyOf(DirOf(Join(root, path)))] = path;
    m_Unwatched.erase(path);
    return;
  }
  // A folder gone meanwhile is no refusal: its parent's check marks it.
  if (!m_Env->EnvIsFolder(path.c_str())) return;
  m_Unwatched.insert(path);
  TellUnwatched(
      "Not every folder can be watched: changes in some folders are checked only when "
      "the window is activated");
}

void qel_CEditorFolderWatch::TellUnwatched(const std::string& text) {
  if (m_ToldUnwatched) return;
  m_ToldUnwatched = true;
  m_Env->EnvSetStatusText(text.c_str());
}

void qel_CEditorFolderWatch::RemoveWatch(const std::string& path, bool kept) {
  if (kept && (m_ListedItems.count(path) != 0 || m_ReadFolders.count(path) != 0)) return;
  m_Unwatched.erase(path);
  if (m_Watched.erase(path) == 0 || m_Watcher == nullptr) return;
  const std::string root = m_Env->EnvGetProjectPath().GetChars();
  const wxFileName dir = DirOf(Join(root, path));
  m_Keys.erase(KeyOf(dir));
  // The watcher forgets a folder that was deleted by itself, and checks
  // (asserts) that what it is told to remove is watched: that refusal is
  // expected here and answered by nothing. One look-up, not a scan of
  // every watched path, so that dropping the items of many folders (a
  // collapse, the tree's filter) costs in proportion to them.
  const wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
  {
    wxLogNull quiet;
    m_Watcher->Remove(dir);
  }
  wxSetAssertHandler(handler);
}

void qel_CEditorFolderWatch::OnDiskEvent(wxFileSystemWatcherEvent& event) {
  if (m_Ended) return;
  const int change = event.GetChangeType();
  if (change == wxFSW_EVENT_WARNING || change == wxFSW_EVENT_ERROR) {
    // Events were lost: every watched folder is listed again.
    for (const auto& listed : m_ListedItems) m_Stale.insert(listed.first);
    m_StaleNames.clear();
  } else if (change != wxFSW_EVENT_MODIFY && change != wxFSW_EVENT_ACCESS &&
             change != wxFSW_EVENT_ATTRIB) {
    // An entry came, went or was renamed: its folder is listed again. A
    // folder the event cannot be traced to has every folder listed again.
    // An entry named in a watched folder has only that entry checked
    // (a folder of 300,000 is not read again for one file), up to a
    // burst's worth; the folder itself (or a name the toolkit cannot give
    // back as bytes) has its folder listed again.
    for (const wxFileName& at : {event.GetPath(), event.GetNewPath()}) {
      if (!at.IsOk() || at.GetFullPath().empty()) continue;
      const auto found = m_Keys.find(KeyOf(at));
      if (found == m_Keys.end()) {
        for (const auto& listed : m_ListedItems) m_Stale.insert(listed.first);
        continue;
      }
      const std::string& folder = found->second;
      const wxCharBuffer name = at.GetFullName().fn_str();
      if (m_Stale.count(folder) != 0) continue;
      std::set<std::string>& names = m_StaleNames[folder];
      if (at.GetFullName().empty() || name.data() == nullptr || *name.data() == '\0' ||
          wxString(name.data(), *wxConvFileName) != at.GetFullName() ||
          names.size() >= kNamesMax) {
        m_StaleNames.erase(folder);
        m_Stale.insert(folder);
      } else {
        names.insert(name.data());
      }
    }
  }
  // Contents changed: only files read hold anything to mark.
  ScheduleCheck();
}

void qel_CEditorFolderWatch::ScheduleCheck() {
  // One check for a burst of events.
  if (m_CheckPending || m_Ended) return;
  m_CheckPending = true;
  CallAfter([this] {
    m_CheckPending = false;
    if (!m_Ended) CheckStale();
  });
}

void qel_CEditorFolderWatch::CheckOnActivation() {
  for (const std::string& path : m_Unwatched)
    if (m_ListedItems.count(path) != 0) m_Stale.insert(path);
  CheckStale();
}

void qel_CEditorFolderWatch::CheckStale() {
  // In slices: thousands of folders to check (an activation with the
  // watch limit reached, a lost event queue, a checkout's burst) take
  // seconds, and the window answers between two slices. A slice checks
  // one folder at least.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_SliceMs);
  std::set<std::string> listing;
  bool more = false;
  size_t checked = 0;
  std::map<std::string, std::set<std::string>> listingNames;
  // A large folder's read goes on over slices: it is finished first.
  if (m_Reading != nullptr) {
    if (m_Env->ListMore(*m_Reading, until)) {
      const std::unique_ptr<qel_CEditorEnv::Reading> read = std::move(m_Reading);
      const auto listed = m_ListedItems.find(m_ReadingPath);
      if (listed != m_ListedItems.end() && listed->second == m_ReadingItem)
        Compare(m_ReadingItem, m_ReadingPath, true, read->Entries());
      ++checked;
      m_SliceChanged = true;
    } else {
      more = true;
    }
  }
  while (!more && (!m_Stale.empty() || !m_StaleNames.empty())) {
    if (checked != 0 && std::chrono::steady_clock::now() > until) {
      more = true;
      break;
    }
    // Whole folders first: a folder listed again needs no entry checked.
    const bool whole = !m_Stale.empty();
    const std::string path = whole ? *m_Stale.begin() : m_StaleNames.begin()->first;
    std::set<std::string> names;
    if (whole) {
      m_Stale.erase(m_Stale.begin());
      m_StaleNames.erase(path);
    } else {
      names = std::move(m_StaleNames.begin()->second);
      m_StaleNames.erase(m_StaleNames.begin());
    }
    const auto listed = m_ListedItems.find(path);
    if (listed == m_ListedItems.end()) continue;  // no item shows it
    // A folder still being listed is checked once its listing has ended
    // (the lister's `listed` callback): its entries are not all in yet.
    if (m_Lister->IsListing(listed->second)) {
      if (whole)
        listing.insert(path);
      else
        listingNames[path].insert(names.begin(), names.end());
      continue;
    }
    const wxTreeItemId item = listed->second;
    if (!whole) {
      RecheckNames(item, path, names);
    } else if (std::unique_ptr<qel_CEditorEnv::Reading> read = m_Env->ListStart(path)) {
      // Read within the slice, or over the next ones (a large folder).
      if (!m_Env->ListMore(*read, until)) {
        m_Reading = std::move(read);
        m_ReadingPath = path;
        m_ReadingItem = item;
        more = true;
        break;
      }
      Compare(item, path, true, read->Entries());
    } else {
      Recheck(item, path);  // it cannot be read: Recheck says why
    }
    ++checked;
    m_SliceChanged = true;
  }
  m_Stale.insert(listing.begin(), listing.end());
  for (auto& folder : listingNames)
    if (m_Stale.count(folder.first) == 0)
      m_StaleNames[folder.first].insert(folder.second.begin(), folder.second.end());
  if (more) {
    // The next slice from a timer, not a posted call: the toolkit runs
    // posted calls until none is left, input waiting, while a timer's
    // event comes after the input already there.
    if (m_SliceTimer == nullptr) {
      m_SliceTimer = new wxTimer(this);
      Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        m_CheckPending = false;
        if (!m_Ended) CheckStale();
      }, m_SliceTimer->GetId());
    }
    m_CheckPending = true;
    m_SliceTimer->StartOnce(1);
    return;
  }
  m_Env->CheckDisk();
  // The status bar's counts once the whole check is over.
  if (m_SliceChanged) m_Changed();
  m_SliceChanged = false;
}

void qel_CEditorFolderWatch::Reset() {
  // Every listed folder is added again as the tree is filled anew; the
  // folders of files read stay watched.
  const std::set<std::string> read = m_ReadFolders;
  Stop();
  if (m_Headless || m_Ended) return;
  m_ReadFolders = read;
  for (const std::string& path : read) Watch(path);
}

void qel_CEditorFolderWatch::Stop() {
  if (m_SliceTimer != nullptr) {
    m_SliceTimer->Stop();
    delete m_SliceTimer;
    m_SliceTimer = nullptr;
  }
  m_CheckPending = false;
  if (m_GoneTimer != nullptr) {
    m_GoneTimer->Stop();
    delete m_GoneTimer;
    m_GoneTimer = nullptr;
  }
  m_GoneBursts.clear();
  if (m_Watcher != nullptr) {
    Unbind(wxEVT_FSWATCHER, &qel_CEditorFolderWatch::OnDiskEvent, this);
    delete m_Watcher;
    m_Watcher = nullptr;
  }
  m_ReadFolders.clear();
  m_ListedItems.clear();
  m_ListedPaths.clear();
  m_Watched.clear();
  m_Keys.clear();
  m_Unwatched.clear();
  m_Stale.clear();
  m_StaleNames.clear();
  m_Reading.reset();
  m_SliceChanged = false;
  m_ToldUnwatched = false;
}
