// What a keystroke in the tree's filter field costs on a real project: the
// editor's own frame, shown, opens FOLDER, waits for its name index, then
// types each filter key by key into the field, as a user does.
//
//   qel_bench_filter FOLDER [--modules DIR] [--filters a,ab,abc;x,xy] [--expand PATH]
//
// --expand lists and expands the folder PATH of the project first (a large
// folder the user opened before filtering: its items are dropped by the
// first keystroke).
// For each keystroke it prints the answer (from the field's change to the
// tree showing the first matches: the index's match, the tree's items
// dropped and the first slice inserted, before the window paints again),
// the time until every match kept is in the tree (slices between events),
// and the matches. Each search ends with the field emptied, the whole tree
// filled again as it was (its time is printed too). A search is a list of
// keystrokes; searches are separated by ';'.
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/editor_appbase.h"
#include "frame/editor_frame.h"
#include "gui/interf/gui_interf_tree.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(by, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Runs the toolkit's events until the filter has inserted every match.
void Settle(qel_CEditorFrame* frame) {
  wxGUIEventLoop* loop = static_cast<wxGUIEventLoop*>(wxEventLoopBase::GetActive());
  while (frame->TreeFilter().Pending() > 0) {
    while (loop->Pending()) loop->Dispatch();
    loop->ProcessIdle();
  }
  while (loop->Pending()) loop->Dispatch();
}

bool Run(const std::string& modules, const std::string& folder, const std::string& searches,
         const std::string& expand) {
  auto* frame = new qel_CEditorFrame(false);
  frame->LoadModules({}, modules);
  frame->SetSize(1000, 800);
  frame->Show();
  if (!frame->LoadProject(folder)) return false;
  const Clock::time_point indexing = Clock::now();
  frame->Index().WaitBuilt(24 * 3600 * 1000);
  std::printf("index: %zu names in %.0f ms\n", frame->Index().Count(), Ms(indexing));
  wxTreeCtrl* ctrl = frame->Env().EnvGetTree()->TreeGetTreeCtrl();
  if (!expand.empty()) {
    wxTreeItemId item;
    frame->Env().EnvFindItemOfPath(item, expand.c_str());
    if (!item.IsOk()) return false;
    frame->ListFolder(item);
    ctrl->Expand(item);
    std::printf("expanded %s: %zu items in the tree\n", expand.c_str(),
                static_cast<size_t>(ctrl->GetCount()));
  }
  std::printf("| filter | matches | answer ms | all shown ms | items |\n|---|---|---|---|---|\n");
  double worst = 0;
  std::string worstText;
  std::vector<double> answers;
  for (const std::string& search : Split(searches, ';')) {
    for (const std::string& text : Split(search, ',')) {
      const Clock::time_point start = Clock::now();
      frame->TreeFilter().Field()->SetValue(wxString::FromUTF8(text.c_str()));
      const double answer = Ms(start);
      Settle(frame);
      const double all = Ms(start);
      answers.push_back(answer);
      if (answer > worst) {
        worst = answer;
        worstText = text;
      }
      std::printf("| `%s` | %s | %.1f | %.1f | %zu |\n", text.c_str(),
                  frame->TreeFilter().Note().c_str(), answer, all, static_cast<size_t>(ctrl->GetCount()));
      std::fflush(stdout);
    }
    const Clock::time_point start = Clock::now();
    frame->TreeFilter().Field()->SetValue("");
    const double restore = Ms(start);
    Settle(frame);
    std::printf("| (emptied) | | %.1f | %.1f | %zu |\n", restore, Ms(start), static_cast<size_t>(ctrl->GetCount()));
  }
  std::sort(answers.begin(), answers.end());
  if (!answers.empty())
    std::printf("answer ms median: %.1f, worst: %.1f (`%s`)\n", answers[answers.size() / 2],
                worst, worstText.c_str());
  frame->Shutdown();
  delete frame;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [--modules DIR] [--filters a,ab;x,xy]\n", argv[0]);
    return 2;
  }
  std::string modules = QEL_BENCH_MODULES_DIR;
  // One filter that nearly every name holds, then narrower ones; a folder
  // path; a name's ending.
  std::string filters = "f,f5,f5.,f5.j;d3/d4;*.txt";
  std::string expand;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--modules") modules = argv[i + 1];
    if (arg == "--filters") filters = argv[i + 1];
    if (arg == "--expand") expand = argv[i + 1];
  }
  std::string scratch = (fs::temp_directory_path() / "qel_bench_filter_XXXXXX").string();
  if (::mkdtemp(&scratch[0]) == nullptr) return 1;
  ::setenv("XDG_STATE_HOME", scratch.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
  int code = 0;
  wxApp::SetInstance(new qel_CEditorAppBase);
  int wxArgc = 1;  // the arguments are this program's, not the toolkit's
  if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "wxWidgets cannot start (no display?)\n");
    code = 1;
  } else {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    if (!Run(modules, argv[1], filters, expand)) code = 1;
    wxTheApp->OnExit();
  }
  wxEntryCleanup();
  std::error_code error;
  fs::remove_all(scratch, error);
  return code;
}
