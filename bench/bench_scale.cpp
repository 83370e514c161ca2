// The editor on a large project, as a user meets it: the editor's own
// frame, shown, over an existing project folder, driven through the paths
// a user takes all day, with the window's responsiveness measured.
//
//   qel_bench_scale [--modules DIR] [--rounds N] [--watch-limit N] [--all]
//                   [--burst N] [--show FOLDER]... PROJECT [PATH...]
//
// A timer ticks every 10 ms while each step runs; a step's "stall" is the
// longest gap between two ticks beyond the period: how long a click would
// have waited. The steps: opening the project; the tree's filter and Quick
// open queried while the name index builds; expanding every folder of the
// top three levels (the watches counted); with --all, every folder listed
// (as a headless run does); the window's activation and a lost event
// queue (every folder checked again); files made and removed in each
// folder expanded (--burst N of them, 1 by default; each step until every
// folder shows it, the counts printed); the items of each FOLDER shown
// (--show, a project path); revealing each PATH given (as Quick open's
// Enter does); then N rounds of the day's churn (collapse and expand,
// filter and clear), with the engine heap's live blocks, the resident size
// and the longest stalls of the filter and of its clearing after each
// tenth. It
// prints one line a step: wall ms, the stall in ms, the resident size.
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/editor_appbase.h"
#include "base/editor_heap.h"
#include "frame/editor_frame.h"
#include "frame/editor_quick_dialog.h"
#include "gui/interf/gui_interf_tree.h"
#include "project/editor_index.h"
#include "watch/editor_folder_watch.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const int kTickMs = 10;

long RssKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// The longest gap between ticks while it runs.
class Ticker : public wxTimer {
 public:
  void Notify() override {
    const Clock::time_point now = Clock::now();
    if (m_Last != Clock::time_point())
      m_Max = std::max(m_Max,
                       std::chrono::duration<double, std::milli>(now - m_Last).count() - kTickMs);
    m_Last = now;
  }
  void Begin() {
    m_Max = 0;
    m_Last = Clock::now();
    Start(kTickMs);
  }
  // Runs `check` (the bench's own look at the tree) with its time left
  // out of the gap being measured.
  bool Exclude(const std::function<bool()>& check) {
    const Clock::time_point start = Clock::now();
    const bool result = check();
    if (m_Last != Clock::time_point()) m_Last += Clock::now() - start;
    return result;
  }
  double End() {
    Notify();
    Stop();
    return m_Max;
  }

 private:
  Clock::time_point m_Last;
  double m_Max = 0;
};

// Runs the event loop until `done()` or `limitMs`.
bool Pump(const std::function<bool()>& done, int limitMs) {
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (Clock::now() > until) return false;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop->Pending()) loop->Dispatch();
    wxTheApp->ProcessPendingEvents();
    loop->ProcessIdle();
    ::usleep(1000);
  }
  return true;
}

void Step(Ticker& ticker, const char* name, const std::function<void()>& action,
          const std::function<bool()>& done = [] { return true; }, int limitMs = 600000) {
  ticker.Begin();
  const Clock::time_point start = Clock::now();
  action();
  // The bench's looks at the tree are not the window's work: their time
  // is left out, and they come at most every 50 ms.
  Clock::time_point looked;
  const bool ended = Pump([&] {
    if (Clock::now() - looked < std::chrono::milliseconds(50)) return false;
    const bool over = ticker.Exclude(done);
    looked = Clock::now();
    return over;
  }, limitMs);
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  Pump([] { return false; }, 30);
  const double stall = ticker.End();
  std::printf("%-34s %9.0f ms  stall %7.0f ms  rss %7ld KiB%s\n", name, wall, stall, RssKiB(),
              ended ? "" : "  (limit reached)");
  std::fflush(stdout);
}

void Folders(wxTreeCtrl* ctrl, const wxTreeItemId& item, int depth,
             std::vector<wxTreeItemId>& out) {
  if (depth == 0) return;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = ctrl->GetFirstChild(item, cookie); child.IsOk();
       child = ctrl->GetNextChild(item, cookie))
    if (ctrl->ItemHasChildren(child)) {
      out.push_back(child);
      Folders(ctrl, child, depth - 1, out);
    }
}

qel_CEditorQuickDialog* QuickOf(wxWindow* frame) {
  for (wxWindow* child : frame->GetChildren())
    if (auto* quick = dynamic_cast<qel_CEditorQuickDialog*>(child)) return quick;
  return nullptr;
}

int Run(const std::string& modules, const std::string& project,
        const std::vector<std::string>& reveal, const std::vector<std::string>& show,
        int rounds, long watchLimit, bool listAll, int burst) {
  auto* frame = new qel_CEditorFrame(false);
  if (watchLimit >= 0) frame->FolderWatch().LimitForTests(static_cast<size_t>(watchLimit));
  frame->LoadModules({}, modules);
  frame->SetSize(1000, 800);
  frame->Show();
  wxTreeCtrl* ctrl = frame->Env().EnvGetTree()->TreeGetTreeCtrl();
  Ticker ticker;
  bool opened = false;
  Step(ticker, "open project", [&] { opened = frame->LoadProject(project); });
  if (!opened) return 1;
  Step(ticker, "filter 'f1' while indexing", [&] { frame->TreeFilter().Field()->ChangeValue("f1"); });
  Step(ticker, "filter shown", [&] { frame->TreeFilter().Field()->SetValue("f17"); },
       [&] { return frame->TreeFilter().Pending() == 0; });
  Step(ticker, "filter cleared", [&] { frame->TreeFilter().Clear(); });
  Step(ticker, "quick open 'f99'", [&] {
    frame->ShowQuickOpen();
    if (auto* quick = QuickOf(frame)) quick->Field()->SetValue("f99");
  });
  Step(ticker, "index built", [] {}, [&] { return frame->Index().WaitBuilt(1); });
  std::vector<wxTreeItemId> folders;
  wxTreeItemId root;
  frame->Env().EnvGetRootItem(root);
  Folders(ctrl, root, 1, folders);
  Step(ticker, "expand level 1", [&] {
    for (const wxTreeItemId& item : folders) ctrl->Expand(item);
  });
  folders.clear();
  Folders(ctrl, root, 3, folders);
  Step(ticker, "expand levels 1-3", [&] {
    for (const wxTreeItemId& item : folders) ctrl->Expand(item);
  }, [&] { return true; });
  size_t watched = 0;
  for (const wxTreeItemId& item : folders)
    if (frame->FolderWatch().IsWatched(frame->Env().EnvGetPathOfItem(item).GetChars()))
      ++watched;
    else
      std::printf("not watched: %s\n", frame->Env().EnvGetPathOfItem(item).GetChars());
  std::printf("folders expanded %zu, watched %zu, status: %s\n", folders.size(), watched,
              frame->GetStatusBar()->GetStatusText().utf8_string().c_str());
  if (listAll) {
    Step(ticker, "every folder listed", [&] { frame->ListAll(); });
    Pump([] { return false; }, 2000);  // the posted watches
    std::printf("status: %s\n", frame->GetStatusBar()->GetStatusText().utf8_string().c_str());
  }
  auto checked = [&] { return !frame->FolderWatch().IsChecking(); };
  Step(ticker, "activation", [&] { frame->FolderWatch().CheckOnActivation(); }, checked);
  Step(ticker, "events lost (queue overflow)", [&] {
    wxFileSystemWatcherEvent lost(wxFSW_EVENT_WARNING, wxFSW_WARNING_OVERFLOW);
    frame->FolderWatch().ProcessEvent(lost);
  }, checked);
  // A checkout's burst: new files in each folder expanded, then removed;
  // each step ends once every folder shows it: the files, then them marked
  // gone, then their items dropped once the folder is quiet.
  const std::string top = frame->Env().EnvGetProjectPath().GetChars();
  std::vector<std::string> paths;
  for (const wxTreeItemId& item : folders)
    paths.emplace_back(frame->Env().EnvGetPathOfItem(item).GetChars());
  // Folders whose item shows `name` (not marked gone; with `marked`, with
  // a mark too), out of `paths`.
  auto showing = [&](const std::string& name, bool marked = false) {
    size_t count = 0;
    for (const wxTreeItemId& item : folders) {
      if (!item.IsOk()) continue;
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = ctrl->GetFirstChild(item, cookie); child.IsOk();
           child = ctrl->GetNextChild(item, cookie))
        if (marked ? ctrl->GetItemText(child).StartsWith(name + " ")
                   : ctrl->GetItemText(child) == name) {
          ++count;
          break;
        }
    }
    return count;
  };
  auto nameOf = [](int i) { return "zz_new" + std::to_string(i) + ".txt"; };
  const std::string first = nameOf(0);
  const std::string last = nameOf(burst - 1);
  Step(ticker, "new files in each folder", [&] {
    for (const std::string& path : paths)
      for (int i = 0; i < burst; ++i) std::ofstream(fs::path(top) / path / nameOf(i)).close();
  }, [&] { return showing(first) == paths.size() && showing(last) == paths.size(); }, 60000);
  std::printf("folders showing the new files: %zu of %zu\n",
              std::min(showing(first), showing(last)), paths.size());
  Step(ticker, "those files removed", [&] {
    for (const std::string& path : paths)
      for (int i = 0; i < burst; ++i) fs::remove(fs::path(top) / path / nameOf(i));
  }, [&] { return showing(first) == 0 && showing(last) == 0; }, 60000);
  std::printf("folders still showing them: %zu\n", std::max(showing(first), showing(last)));
  Step(ticker, "their items dropped", [] {}, [&] {
    return showing(first, true) == 0 && showing(last, true) == 0;
  }, 60000);
  for (const std::string& path : show) {
    wxTreeItemId item;
    if (frame->RevealPath(path)) frame->Env().EnvFindItemOfPath(item, path.c_str());
    if (!item.IsOk()) {
      std::printf("%s: no item\n", path.c_str());
      continue;
    }
    ctrl->Expand(item);
    Pump([] { return false; }, 500);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = ctrl->GetFirstChild(item, cookie); child.IsOk();
         child = ctrl->GetNextChild(item, cookie))
      std::printf("  %s/%s\n", path.c_str(), ctrl->GetItemText(child).utf8_string().c_str());
  }
  std::printf("status: %s\n", frame->GetStatusBar()->GetStatusText().utf8_string().c_str());
  for (const std::string& path : reveal)
    Step(ticker, ("reveal " + path.substr(0, 24)).c_str(), [&] { frame->RevealPath(path); });
  long heap0 = qel_CEditorHeap::LiveBlocks();
  frame->Env().EnvGetRootItem(root);
  double filterStall = 0;
  double clearStall = 0;
  for (int round = 0; round < rounds; ++round) {
    // The filter may refill the tree: its items are found again.
    folders.clear();
    frame->Env().EnvGetRootItem(root);
    Folders(ctrl, root, 3, folders);
    for (const wxTreeItemId& item : folders) ctrl->Collapse(item);
    for (const wxTreeItemId& item : folders) ctrl->Expand(item);
    // The filter's and its clearing's stalls, the longest of the rounds.
    ticker.Begin();
    frame->TreeFilter().Field()->SetValue("f3");
    Pump([&] { return frame->TreeFilter().Pending() == 0; }, 60000);
    Pump([] { return false; }, 30);
    filterStall = std::max(filterStall, ticker.End());
    ticker.Begin();
    frame->TreeFilter().Clear();
    Pump([] { return false; }, 30);
    clearStall = std::max(clearStall, ticker.End());
    if ((round + 1) % std::max(1, rounds / 10) == 0)
      std::printf("round %4d: live blocks %ld (%+ld), rss %ld KiB, stall: filter %.0f ms, "
                  "cleared %.0f ms\n",
                  round + 1, qel_CEditorHeap::LiveBlocks(),
                  qel_CEditorHeap::LiveBlocks() - heap0, RssKiB(), filterStall, clearStall);
  }
  Step(ticker, "close project", [&] { frame->UnloadProject(); });
  frame->Shutdown();
  delete frame;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string modules = QEL_BENCH_MODULES_DIR;
  std::string project;
  std::vector<std::string> reveal;
  std::vector<std::string> show;
  int rounds = 20;
  long watchLimit = -1;
  bool listAll = false;
  int burst = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--modules" && i + 1 < argc)
      modules = argv[++i];
    else if (arg == "--watch-limit" && i + 1 < argc)
      watchLimit = std::stol(argv[++i]);
    else if (arg == "--show" && i + 1 < argc)
      show.push_back(argv[++i]);
    else if (arg == "--burst" && i + 1 < argc)
      burst = std::max(1, std::stoi(argv[++i]));
    else if (arg == "--all")
      listAll = true;
    else if (arg == "--rounds" && i + 1 < argc)
      rounds = std::stoi(argv[++i]);
    else if (project.empty())
      project = arg;
    else
      reveal.push_back(arg);
  }
  if (project.empty()) {
    std::fprintf(stderr,
                 "usage: qel_bench_scale [--modules DIR] [--rounds N] [--watch-limit N] [--all] "
                 "[--burst N] [--show FOLDER]... PROJECT [PATH...]\n");
    return 2;
  }
  qel_CEditorHeap::Install();
  std::string scratch = (fs::temp_directory_path() / "qel_bench_scale_XXXXXX").string();
  if (::mkdtemp(&scratch[0]) == nullptr) return 1;
  ::setenv("XDG_STATE_HOME", scratch.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
  ::setenv("XDG_DATA_HOME", scratch.c_str(), 1);
  int code = 0;
  wxApp::SetInstance(new qel_CEditorAppBase);
  int wxArgc = 1;
  if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "wxWidgets cannot start (no display?)\n");
    code = 1;
  } else {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    code = Run(modules, project, reveal, show, rounds, watchLimit, listAll, burst);
    wxTheApp->OnExit();
  }
  wxEntryCleanup();
  std::error_code error;
  fs::remove_all(scratch, error);
  return code;
}
