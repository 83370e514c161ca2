// A killed editor loses none of the text typed more than a couple of
// seconds before: an editor in a window of its own process types into a
// document of a scratch project, is killed with SIGKILL once its text is
// kept, and is started again. Every process gets the test's own HOME and
// XDG_STATE_HOME; the typist gets a display of its own, so that its clicks
// and keys never reach the windows of tests running beside it.
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "frame/editor_frame.h"
#include "examples/editor_test_files.h"
#include "examples/editor_test_frame.h"

extern char** environ;

using namespace qel_test;

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

// Starts `argv` (found on PATH) with the variables `set` replacing those
// of this process, its output and errors into `log`, and the handle
// `keep` (when not -1) open as handle 9; the process id, or -1.
pid_t Spawn(const std::vector<std::string>& argv, const Env& set, const fs::path& log,
            int keep = -1) {
  std::vector<std::string> env;
  for (char** at = environ; *at != nullptr; ++at) {
    const std::string entry = *at;
    bool replaced = false;
    for (const auto& var : set) replaced = replaced || entry.rfind(var.first + "=", 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  for (const auto& var : set) env.push_back(var.first + "=" + var.second);
  std::vector<char*> args;
  std::vector<char*> envp;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (keep >= 0) posix_spawn_file_actions_adddup2(&actions, keep, 9);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// A virtual display of the test's own, on a free display number; ended
// with the object.
class OwnDisplay {
 public:
  explicit OwnDisplay(const fs::path& log) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    m_Pid = Spawn({"Xvfb", "-displayfd", "9", "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", "-noreset"},
                  {}, log, fds[1]);
    ::close(fds[1]);
    // Xvfb writes the display number once it accepts clients.
    std::string number;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (m_Pid > 0 && number.find('\n') == std::string::npos &&
           std::chrono::steady_clock::now() < limit) {
      struct pollfd ready = {fds[0], POLLIN, 0};
      if (::poll(&ready, 1, 200) <= 0) continue;
      char buffer[32];
      const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
      if (got <= 0) break;
      number.append(buffer, static_cast<size_t>(got));
    }
    ::close(fds[0]);
    if (number.find('\n') != std::string::npos) m_Name = ":" + number.substr(0, number.find('\n'));
  }
  ~OwnDisplay() {
    if (m_Pid <= 0) return;
    ::kill(m_Pid, SIGTERM);
    ::waitpid(m_Pid, nullptr, 0);
  }
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;
  // ":N"; empty when the display could not be started.
  const std::string& Name() const { return m_Name; }

 private:
  pid_t m_Pid = -1;
  std::string m_Name;
};

// Whether some record below `state` holds `text` (written records only).
bool Kept(const fs::path& state, const std::string& text) {
  std::error_code error;
  for (fs::recursive_directory_iterator it(state, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    // A hidden name is a record being written: killed then, it never lands.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".rec") == 0 && name[0] != '.' &&
        qel_TestReadAll(it->path()).find(text) != std::string::npos)
      return true;
  }
  return false;
}

TEST(EditorRecoveryCrash, AKilledEditorsTextIsOfferedBackAndTheProjectIsUntouched) {
  const fs::path base = qel_TestMakeScratch("qel_editor_crash_");
  ASSERT_FALSE(base.empty());
  const fs::path project = base / "project";
  const fs::path home = base / "home";
  const fs::path state = base / "state";
  fs::create_directories(project / "docs");
  fs::create_directories(home);
  qel_TestWriteAll(project / "README.md", "# a project\n");
  qel_TestWriteAll(project / "todo.txt", "buy milk\n");
  qel_TestWriteAll(project / "docs" / "notes.md", "# notes\n");
  const Snapshot before = Take(project);
  const std::string typed = "recovered words";

  const Env env = {{"HOME", home.string()}, {"XDG_STATE_HOME", state.string()}};

  // Typed, kept, killed.
  OwnDisplay display(base / "xvfb.log");
  ASSERT_FALSE(display.Name().empty()) << qel_TestReadAll(base / "xvfb.log");
  Env typistEnv = env;
  typistEnv.emplace_back("DISPLAY", display.Name());
  typistEnv.emplace_back("WAYLAND_DISPLAY", "");
  const pid_t typist = Spawn({QEL_RECOVERY_TYPIST, project.string(), "todo.txt", typed},
                             typistEnv, base / "typist.log");
  ASSERT_GT(typist, 0);
  bool kept = false;
  bool exited = false;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!kept && !exited && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kept = Kept(state, "buy milk\n" + typed);
    int status = 0;
    exited = ::waitpid(typist, &status, WNOHANG) == typist;
  }
  if (!exited) {
    ::kill(typist, SIGKILL);
    ::waitpid(typist, nullptr, 0);
  }
  ASSERT_TRUE(kept) << "the typist's output:\n" << qel_TestReadAll(base / "typist.log");
  EXPECT_EQ(Take(project), before) << "nothing is written into the project";

  // The real editor, headless: it reports the document, restores nothing
  // and removes nothing.
  const Snapshot kill = Take(state);
  const pid_t editor =
      Spawn({QEL_EDITOR_EXE, "--self-test", project.string()}, env, base / "editor.log");
  ASSERT_GT(editor, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(editor, &status, 0), editor);
  const std::string report = qel_TestReadAll(base / "editor.log");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  EXPECT_NE(report.find("recovered documents: 1, not restored (headless)"), std::string::npos)
      << report;
  EXPECT_NE(report.find("\n  todo.txt\n"), std::string::npos) << report;
  EXPECT_EQ(Take(state), kill);
  EXPECT_EQ(Take(project), before);

  // Started again in a window: the text is offered back and restored unsaved.
  const char* oldState = std::getenv("XDG_STATE_HOME");
  const std::string saved = oldState != nullptr ? oldState : "";
  ::setenv("XDG_STATE_HOME", state.c_str(), 1);
  {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    auto* frame = new qel_CEditorFrame(false);
    frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
    ASSERT_TRUE(frame->LoadProject(project.string()));
    {
      wxTEST_DIALOG(EXPECT_EQ(frame->OfferRecovery(), 1),
                    wxExpectModal<wxMessageDialog>(wxID_YES));
    }
    EXPECT_EQ(BytesOf(frame->Env().EnvFindChunk("todo.txt")), "buy milk\n" + typed);
    EXPECT_TRUE(frame->Env().IsDirtyPath("todo.txt"));
    EXPECT_EQ(Take(project), before);
    // A clean end removes what is kept.
    qel_TestEndEditor(frame, fs::path());
    EXPECT_FALSE(Kept(state, typed));
  }
  if (oldState != nullptr)
    ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
  std::error_code error;
  fs::remove_all(base, error);
}

}  // namespace
