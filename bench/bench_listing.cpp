// How the editor's listing of one large folder costs as the folder fills:
// the editor's own frame, shown, opens a project whose top folder holds N
// empty files and lists it in slices between events, as a user sees it.
//
//   qel_bench_listing [--modules DIR] [N...]   (default 20000 300000)
//
// For each N it makes a project (in a temporary folder of its own, removed
// at the end) whose folder "wide" holds N empty files, opens it, expands
// the folder and samples, every 10 ms from a timer, how many items the
// folder holds. It prints a table row per N: the wall and CPU time of the
// whole listing; per entry: the folder's read alone, the whole listing
// (wall and CPU), and the first and the last 20,000 entries inserted
// (from the samples); and the delay of the timer's events while the
// listing runs, the latency a click sees (an event waits for the slice
// that runs and for the control's layout and paint after it).
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/editor_appbase.h"
#include "frame/editor_frame.h"
#include "gui/interf/gui_interf_tree.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double CpuSeconds() {
  struct rusage usage;
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Sample {
  double at;  // seconds since the project was opened
  size_t items;
};

// The timer's period: its events come this often when nothing delays them.
const int kTickMs = 10;

class Sampler : public wxTimer {
 public:
  Sampler(wxTreeCtrl* ctrl, const wxTreeItemId& folder, Clock::time_point start,
          size_t count, wxEventLoopBase* loop)
      : m_Ctrl(ctrl), m_Folder(folder), m_Start(start), m_Count(count), m_Loop(loop) {}
  void Notify() override {
    const Clock::time_point now = Clock::now();
    if (m_Last != Clock::time_point()) {
      const double gap = std::chrono::duration<double, std::milli>(now - m_Last).count();
      m_Delays.push_back(std::max(0.0, gap - kTickMs));
    }
    m_Last = now;
    m_Samples.push_back({std::chrono::duration<double>(now - m_Start).count(),
                         m_Ctrl->GetChildrenCount(m_Folder, false)});
    if (m_Samples.back().items >= m_Count || now - m_Start > std::chrono::minutes(10))
      m_Loop->Exit();
  }
  std::vector<Sample> m_Samples;
  std::vector<double> m_Delays;

 private:
  wxTreeCtrl* m_Ctrl;
  wxTreeItemId m_Folder;
  Clock::time_point m_Start;
  size_t m_Count;
  wxEventLoopBase* m_Loop;
  Clock::time_point m_Last;
};

// Seconds at which the folder first held `items` items (interpolated).
double TimeAt(const std::vector<Sample>& samples, size_t items) {
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i].items < items) continue;
    if (i == 0) return samples[0].at;  // in before the first sample
    const Sample& a = samples[i - 1];
    const Sample& b = samples[i];
    if (b.items == a.items) return b.at;
    return a.at + (b.at - a.at) * static_cast<double>(items - a.items) /
                      static_cast<double>(b.items - a.items);
  }
  return samples.empty() ? 0 : samples.back().at;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

bool Run(const std::string& modules, size_t count, const fs::path& scratch) {
  const fs::path dir = scratch / ("project-" + std::to_string(count));
  fs::create_directories(dir / "wide");
  std::ofstream(dir / "a.txt").close();
  for (size_t i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "f%07zu.txt", i);
    std::ofstream(dir / "wide" / name).close();
  }
  auto* frame = new qel_CEditorFrame(false);
  frame->LoadModules({}, modules);
  frame->SetSize(1000, 800);
  frame->Show();
  wxTreeCtrl* ctrl = frame->Env().EnvGetTree()->TreeGetTreeCtrl();
  if (!frame->LoadProject(dir.string())) return false;
  wxTreeItemId wide;
  frame->Env().EnvFindItemOfPath(wide, "wide");
  if (!wide.IsOk()) return false;
  // The folder's read alone (names, kinds of entry, the sort), as the
  // listing does it first.
  const Clock::time_point readStart = Clock::now();
  std::vector<qel_CEditorEnv::Entry> entries;
  frame->Env().ListEntries("wide", entries);
  const double read = std::chrono::duration<double>(Clock::now() - readStart).count();
  // Expanded, as a click on its button does: the listing runs in slices
  // from the idle events of the toolkit's own loop; the sampler ends the
  // loop once every entry is in.
  wxGUIEventLoop loop;
  const double cpu0 = CpuSeconds();
  const Clock::time_point start = Clock::now();
  Sampler sampler(ctrl, wide, start, count, &loop);
  sampler.Start(kTickMs);
  ctrl->Expand(wide);
  loop.Run();
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = CpuSeconds() - cpu0;
  sampler.Stop();
  const size_t got = ctrl->GetChildrenCount(wide, false);
  const std::vector<Sample>& samples = sampler.m_Samples;
  // The first item appears once the folder was read; from there on the
  // rate of the first and of the last 20,000 entries shows whether an
  // entry costs more as the folder fills.
  const size_t part = std::min<size_t>(20000, count / 2);
  const double first = TimeAt(samples, 1);
  const double head = TimeAt(samples, part) - first;
  const double tail = wall - TimeAt(samples, count - part);
  const double n = static_cast<double>(count);
  std::printf("| %zu | %.2f | %.2f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f |\n", count,
              wall, cpu, read / n * 1e6, wall / n * 1e6, cpu / n * 1e6,
              head / static_cast<double>(part) * 1e6, tail / static_cast<double>(part) * 1e6,
              Percentile(sampler.m_Delays, 0.5), Percentile(sampler.m_Delays, 0.99));
  if (std::getenv("QEL_BENCH_SAMPLES") != nullptr)
    for (const Sample& sample : sampler.m_Samples) std::printf("  %.3f %zu\n", sample.at, sample.items);
  std::fflush(stdout);
  frame->Shutdown();
  delete frame;
  std::error_code error;
  fs::remove_all(dir, error);
  return got == count;
}

}  // namespace

int main(int argc, char** argv) {
  std::string modules = QEL_BENCH_MODULES_DIR;
  std::vector<size_t> counts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--modules" && i + 1 < argc)
      modules = argv[++i];
    else
      counts.push_back(static_cast<size_t>(std::stoul(arg)));
  }
  if (counts.empty()) counts = {20000, 300000};
  std::printf("| entries | wall s | cpu s | read us/entry | listing us/entry (wall) |"
              " listing us/entry (cpu) | first 20,000 us/entry | last 20,000 us/entry |"
              " event delay p50 ms | event delay p99 ms |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
  std::string scratch = (fs::temp_directory_path() / "qel_bench_listing_XXXXXX").string();
  if (::mkdtemp(&scratch[0]) == nullptr) return 1;
  ::setenv("XDG_STATE_HOME", scratch.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
  int code = 0;
  wxApp::SetInstance(new qel_CEditorAppBase);
  int wxArgc = 1;  // the counts are this program's, not the toolkit's
  if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "wxWidgets cannot start (no display?)\n");
    code = 1;
  } else {
    for (size_t count : counts)
      if (!Run(modules, count, scratch)) code = 1;
    wxTheApp->OnExit();
  }
  wxEntryCleanup();
  std::error_code error;
  fs::remove_all(scratch, error);
  return code;
}
