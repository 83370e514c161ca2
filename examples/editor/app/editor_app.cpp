// The sample editor's entry point.
//
//   qel_editor [FOLDER]                  the editor in a window
//   qel_editor --self-test [FOLDER]      every kind's self test, headless
//   qel_editor --screenshot F.png [...]  a picture of the loaded editor
//   qel_editor --help                    the options (needs no display)
//   qel_editor --version                 the version (needs no display)
//   --module FILE (repeatable)           load this module too (first)
//   --modules DIR                        the modules folder to load
//   --reload                             headless: reload every module once
//   --watch-modules                      reload a module when it is rebuilt
//   --select PATH                        the item selected (README.md)
//   --size-limit BYTES                   larger files open as read-only
//                                        previews (64 MiB)
//
// FOLDER defaults to the shipped sample project (installed or in the source
// tree), DIR to the modules folder beside the executable. A FOLDER that
// cannot be opened, an option that cannot be used, or a size limit that is
// not positive ends the editor with the reason and exit code 2; no other
// project is opened instead. FOLDER is taken byte for byte from the
// command line, so a name that is not UTF-8 opens that folder. The
// counting heap hooks go in before anything else, so that the report can
// tell how many engine objects the loaded project holds and that none is
// left once it and the modules are gone.
//
// Unsaved text an ended session left (a crash, a kill) is offered back in
// a window; headless, the report lists those documents and restores none.
// In a window, the project's last session (window and pane sizes, expanded
// folders, the selected item) comes back, and the project goes first in
// File > Recent projects; headless runs read and write none of that.
//
// Headless, the report lists every module, loaded or refused and why; a
// refused module does not fail the run, a failed self test of a loaded
// kind does (and so does a run where no kind binds any item). A module
// whose code throws is reported with its line as it happens and fails the
// run (exit code 1, after the rest of the report), never through a
// termination.
#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/image.h>
#include <wx/stdpaths.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/editor_appbase.h"
#include "frame/editor_frame.h"
#include "base/editor_heap.h"
#include "editor_text.h"

namespace {

const char kBanner[] =
    "qelcore sample editor\n"
    "  left:   the project tree; each item is bound to the node that its kind\n"
    "          created (qel_CGuiInterfNode on a wxTreeCtrl through the shipped\n"
    "          facade qel_CGuiWxTree)\n"
    "  middle: the editing view of the selected item (a kind's CreateEdit)\n"
    "  right:  its property panel (a kind's CreateProp)\n"
    "  kinds:  from the modules listed below; the sample's own are folders\n"
    "          and text documents (by path), binary chunks (by bytes)\n"
    "  bottom: the status bar, with the modules and tree items loaded\n";

const char kSelfTestHelp[] =
    "self test: each kind's SelfTest creates its node, editing view and panel\n"
    "  and runs their checks on the loaded tree and files: node binding and\n"
    "  positions (text.node ...), what the views show and how edits reach a\n"
    "  chunk (text.edit ...), the panels' values (text.panel ...); env.paths\n"
    "  checks that paths leaving the project name nothing.\n";

// `text` for a message: bytes that are not UTF-8 text as \xNN.
std::string Shown(const std::string& text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const size_t good = qel_EditorTextPrefix(data + at, text.size() - at, false);
    out.append(text, at, good);
    at += good;
    if (at < text.size()) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", data[at++]);
      out += hex;
    }
  }
  return out;
}

class qel_CEditorApp : public qel_CEditorAppBase {
 public:
  // The folder argument as given, before the toolkit converts it (a name
  // that is not UTF-8 would not survive that): the one argument that is no
  // option and no option's value. False when there is more than one.
  static bool TakeFolderArg(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      // The selected path's bytes too: a name that is not UTF-8 selects
      // that entry.
      if (arg == "--select" && i + 1 < argc) {
        s_SelectArg.given = true;
        s_SelectArg.bytes = argv[i + 1];
      } else if (arg.compare(0, 9, "--select=") == 0) {
        s_SelectArg.given = true;
        s_SelectArg.bytes = arg.substr(9);
      }
      if (arg == "--screenshot" || arg == "--module" || arg == "--modules" ||
          arg == "--select" || arg == "--size-limit") {
        ++i;  // its value
      } else if (arg.empty() || arg[0] != '-') {
        if (s_FolderArg.given) return false;
        s_FolderArg.given = true;
        s_FolderArg.bytes = arg;
      }
    }
    return true;
  }

  // Whether the command line asks for the usage, which main prints before
  // the toolkit starts, so that it needs no display.
  static bool WantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
      if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0)
        return true;
    return false;
  }
  // Whether the command line asks for the version, printed like the usage.
  static bool WantsVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
      if (std::strcmp(argv[i], "--version") == 0) return true;
    return false;
  }
  // Whether a display is named: the toolkit cannot start without one, and
  // its own message ("Unable to initialize ...") does not say what to do.
  static bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
  }
  // The usage as the toolkit's parser would print it.
  static std::string Usage(int argc, char** argv) {
    wxCmdLineParser parser(argc, argv);
    parser.AddSwitch("h", "help", "show this help message", wxCMD_LINE_OPTION_HELP);
    parser.AddSwitch("", "verbose", "generate verbose log messages");
    parser.AddSwitch("", "version", "print the version and exit");
    AddOptions(parser);
    return parser.GetUsageString().utf8_string();
  }

  void OnInitCmdLine(wxCmdLineParser& parser) override {
    wxApp::OnInitCmdLine(parser);
    parser.AddSwitch("", "version", "print the version and exit");
    AddOptions(parser);
  }
  static void AddOptions(wxCmdLineParser& parser) {
    parser.AddSwitch("", "self-test", "run every kind's self test and exit");
    parser.AddOption("", "screenshot", "save a PNG of the loaded editor and exit");
    parser.AddOption("", "module", "load this module file too (repeatable)",
                     wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_MULTIPLE);
    parser.AddOption("", "modules", "the modules folder (default: beside the executable)");
    parser.AddSwitch("", "reload", "headless: reload every module once, then test");
    parser.AddSwitch("", "watch-modules", "reload a module when its file changes");
    parser.AddOption("", "select", "the project path selected at start (default README.md)");
    parser.AddOption("", "size-limit",
                     "files larger than this many bytes open as read-only previews",
                     wxCMD_LINE_VAL_NUMBER);
    parser.AddParam("project folder", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
  }
  // An option the parser rejects (its message and the usage are printed)
  // ends the editor with exit code 2, as the editor's own refusals do.
  bool OnCmdLineError(wxCmdLineParser& parser) override {
    s_Failed = true;
    return wxApp::OnCmdLineError(parser);
  }
  bool OnCmdLineParsed(wxCmdLineParser& parser) override {
    const std::string exe = wxStandardPaths::Get().GetExecutablePath().utf8_string();
    m_SelfTest = parser.Found("self-test");
    parser.Found("screenshot", &m_Screenshot);
    for (const wxCmdLineArg& arg : parser.GetArguments())
      if (arg.GetKind() == wxCMD_LINE_OPTION && arg.GetLongName() == "module")
        m_ModuleFiles.push_back(arg.GetStrVal().utf8_string());
    wxString folder;
    if (parser.Found("modules", &folder))
      m_ModulesFolder = folder.utf8_string();
    else
      m_ModulesFolder = qel_CEditorModules::DefaultFolder(exe);
    m_Reload = parser.Found("reload");
    m_ReloadOnChange = parser.Found("watch-modules");
    wxString select;
    m_SelectGiven = parser.Found("select", &select);
    if (m_SelectGiven) m_Select = s_SelectArg.given ? s_SelectArg.bytes : select.utf8_string();
    long limit = 0;
    if (parser.Found("size-limit", &limit)) {
      if (limit <= 0) {
        std::fprintf(stderr, "qel_editor: --size-limit must be a positive number of bytes\n");
        s_Failed = true;
        return false;
      }
      m_SizeLimit = limit;
    }
    m_Project = s_FolderArg.given ? s_FolderArg.bytes : DefaultProject(exe);
    return wxApp::OnCmdLineParsed(parser);
  }

  bool OnInit() override {
    if (!wxApp::OnInit()) return false;
#ifdef NDEBUG
    // A release build never stops the user with a toolkit assertion box:
    // the assertion goes to the standard error stream and the editor goes on.
    wxSetAssertHandler(LogAssert);
#endif
    wxInitAllImageHandlers();
    m_Frame = new qel_CEditorFrame(Headless());
    if (m_SizeLimit > 0) m_Frame->Env().SetSizeLimit(m_SizeLimit);
    m_Frame->LoadModules(m_ModuleFiles, m_ModulesFolder);
    if (!m_Frame->LoadProject(m_Project)) {
      std::fprintf(stderr, "qel_editor: cannot open the project folder %s: %s\n",
                   Shown(m_Project).c_str(), m_Frame->Env().LastError().c_str());
      m_Frame->Destroy();
      s_Failed = true;
      return false;
    }
    if (!Headless()) {
      // The project's last session (its window, folders and selection),
      // unless --select names the item.
      const bool restored = m_Frame->BeginSession();
      m_Frame->Show();
      if (!restored || m_SelectGiven) m_Frame->SelectPath(m_Select);
      m_Frame->ReloadOnChange(m_ReloadOnChange);
      m_Frame->TellModulesNotLoaded();
      m_Frame->OfferRecovery();
    }
    return true;
  }

  static void LogAssert(const wxString& file, int line, const wxString& func,
                        const wxString& cond, const wxString& msg) {
    std::fprintf(stderr, "qel_editor: toolkit assertion at %s:%d in %s: %s %s\n",
                 file.utf8_str().data(), line, func.utf8_str().data(),
                 cond.utf8_str().data(), msg.utf8_str().data());
  }

  int OnRun() override { return Headless() ? RunHeadless() : wxApp::OnRun(); }
  // Whether the command line or the project folder could not be used.
  static bool Failed() { return s_Failed; }

 private:
  bool Headless() const { return m_SelfTest || !m_Screenshot.empty(); }

  // The installed sample project beside the executable's prefix when there
  // is one, else the source tree's.
  static std::string DefaultProject(const std::string& exe) {
    const std::filesystem::path installed =
        (std::filesystem::path(exe).parent_path() / QEL_EDITOR_PROJECT_REL)
            .lexically_normal();
    std::error_code error;
    return std::filesystem::is_directory(installed, error) ? installed.string()
                                                           : QEL_EDITOR_SAMPLE_PROJECT;
  }

  // Lets the toolkit lay out and paint what is pending.
  static void Settle() {
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  }

  int RunHeadless() {
    std::printf("%s\nproject: %s\n%s", kBanner, Shown(m_Project).c_str(),
                m_Frame->ModulesText().c_str());
    ReportRecovered();
    int failures = 0;
    if (!m_Screenshot.empty()) {
      m_Frame->Show();
      m_Frame->SelectPath(m_Select);
      // The picture shows the tree once its folders are in: their listing
      // runs in slices between events (at most 10 s here).
      const wxLongLong until = wxGetLocalTimeMillis() + 10000;
      while (m_Frame->IsListing() && wxGetLocalTimeMillis() < until) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
      }
      Settle();
      m_Frame->Update();
      Settle();
      const bool saved = m_Frame->SaveScreenshot(m_Screenshot);
      // What the picture shows: the item really selected, if any.
      wxTreeItemId item;
      m_Frame->Env().EnvGetSelection(item);
      const std::string selected =
          item.IsOk() ? Shown(m_Frame->Env().EnvGetPathOfItem(item).GetChars()) : "";
      const std::string what =
          !item.IsOk() ? "nothing selected"
          : selected.empty() ? "the project folder selected"
                             : selected + " selected";
      std::printf("screenshot: %s %s\n", m_Screenshot.utf8_str().data(),
                  saved ? ("saved (" + what + ")").c_str() : "FAILED");
      if (!saved) ++failures;
    }
    if (m_Reload) Reload();
    if (m_SelfTest) failures += SelfTest();
    m_Frame->Shutdown();
    const long after = qel_CEditorHeap::LiveBlocks();
    std::printf("live engine heap blocks after unload: %ld%s\n", after,
                after != 0 ? qel_CEditorHeap::LiveText().c_str() : "");
    if (after != 0) ++failures;
    // Each failure's line was written as it happened.
    const size_t failed = m_Frame->Modules().Failures().size();
    if (failed > 0)
      std::printf("FAIL: %zu module %s (the lines above say which and why)\n", failed,
                  failed == 1 ? "failure" : "failures");
    failures += static_cast<int>(failed);
    m_Frame->Destroy();
    std::printf("%s\n", failures == 0 ? "result: PASS" : "result: FAIL");
    return failures == 0 ? 0 : 1;
  }

  // What ended sessions left of the project, read only: headless, nothing
  // is restored or removed.
  void ReportRecovered() {
    qel_CEditorEnv& env = m_Frame->Env();
    const size_t count = env.Recovery().Recovered().size();
    if (count == 0) {
      std::printf("recovered documents: none\n");
      return;
    }
    std::printf("recovered documents: %zu, not restored (headless), kept in %s\n%s", count,
                Shown(env.Recovery().Folder()).c_str(), Shown(env.RecoveredText()).c_str());
  }

  // Reloads every module as Modules > Reload does; what was held back or
  // refused shows in the lines printed after.
  void Reload() {
    const int loaded = m_Frame->Modules().LoadedCnt();
    const int reloaded = m_Frame->Modules().ReloadAll();
    std::printf("\nreload: %d of %d modules reloaded\n%s", reloaded, loaded,
                m_Frame->ModulesText().c_str());
  }

  int SelfTest() {
    std::printf("\n%s\n", kSelfTestHelp);
    qel_CUtilSet<qel_CUtilStr> results;
    m_Frame->RunSelfTests(results);
    int failures = 0;
    for (int i = 0; i < results.GetCnt(); ++i) {
      const std::string line = results.GetAt(i).GetChars();
      std::printf("  %s\n", line.c_str());
      if (line.find(": FAIL") != std::string::npos) ++failures;
    }
    int total = 0;
    int bound = 0;
    m_Frame->CountItems(total, bound);
    std::printf("tree items: %d, bound to a node: %d\n", total, bound);
    if (bound == 0) std::printf("FAIL: no loaded kind bound any item\n");
    std::printf("live engine heap blocks while loaded: %ld\n",
                qel_CEditorHeap::LiveBlocks());
    if (bound == 0) ++failures;
    return failures;
  }

  struct FolderArg {
    bool given = false;
    std::string bytes;
  };
  static FolderArg s_FolderArg;
  static FolderArg s_SelectArg;
  static bool s_Failed;

  bool m_SelfTest = false;
  bool m_Reload = false;
  bool m_ReloadOnChange = false;
  wxString m_Screenshot;
  std::vector<std::string> m_ModuleFiles;
  std::string m_ModulesFolder;
  std::string m_Select = "README.md";
  bool m_SelectGiven = false;
  long m_SizeLimit = 0;
  std::string m_Project;
  qel_CEditorFrame* m_Frame = nullptr;
};

qel_CEditorApp::FolderArg qel_CEditorApp::s_FolderArg;
qel_CEditorApp::FolderArg qel_CEditorApp::s_SelectArg;
bool qel_CEditorApp::s_Failed = false;

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(qel_CEditorApp);

int main(int argc, char** argv) {
  if (qel_CEditorApp::WantsHelp(argc, argv)) {
    std::fputs(qel_CEditorApp::Usage(argc, argv).c_str(), stdout);
    return 0;
  }
  if (qel_CEditorApp::WantsVersion(argc, argv)) {
    std::printf("qel_editor %s\n", QEL_EDITOR_VERSION);
    return 0;
  }
  if (!qel_CEditorApp::HasDisplay()) {
    std::fprintf(stderr,
                 "qel_editor: no display (DISPLAY is not set); run it under Xvfb: "
                 "scripts/run-editor.sh, or xvfb-run -a qel_editor ...\n");
    return 2;
  }
  qel_CEditorHeap::Install();
  if (!qel_CEditorApp::TakeFolderArg(argc, argv)) {
    std::fprintf(stderr, "qel_editor: one project folder at most\n");
    return 2;
  }
  const int code = wxEntry(argc, argv);
  if (qel_CEditorApp::Failed()) return 2;
  return qel_CEditorAppBase::HadUnhandled() ? 1 : code;
}
