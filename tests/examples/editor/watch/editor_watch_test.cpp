// While the editor runs, every folder its tree has listed is watched: an
// entry another program deletes is marked gone (never-read files too), one
// it creates appears in name order, bound like a listed one, a file read
// that changed is marked, and an unsaved document whose file vanished
// keeps its text and its changes. A folder that cannot be watched is
// checked when the window is activated, and the status bar says so. The
// tests run the editor's own frame, with a window, and its event loop until
// the tree shows the change (or a generous limit passes).
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/statusbr.h>
#include <wx/stc/stc.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "frame/editor_frame.h"
#include "examples/editor_test_files.h"
#include "examples/editor_test_frame.h"
#include "gui/interf/gui_interf_node.h"

using namespace qel_test;

namespace {

class EditorWatch : public testing::Test {
 protected:
  void SetUp() override {
    m_Base = qel_TestMakeScratch("qel_editor_watch_");
    ASSERT_FALSE(m_Base.empty());
    m_Project = m_Base / "project";
    fs::create_directories(m_Project / "sub" / "deeper");
    qel_TestWriteAll(m_Project / "a.txt", "alpha\n");
    qel_TestWriteAll(m_Project / "doc.txt", "loaded\n");
    qel_TestWriteAll(m_Project / "m.txt", "middle\n");
    qel_TestWriteAll(m_Project / "sub/b.txt", "beta\n");
    qel_TestWriteAll(m_Project / "sub/deeper/c.txt", "gamma\n");
    // With a window: a headless frame watches nothing.
    m_Frame = new qel_CEditorFrame(false);
    m_Frame->LoadModules({}, QEL_EDITOR_MODULES_DIR);
  }
  void TearDown() override {
    // Unsaved documents are the test's own: nothing asks about them.
    qel_TestEndEditor(m_Frame, m_Base);
  }

  // Opens the project with every folder listed, and runs the event loop
  // until their watches are in.
  void Load() {
    ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
    m_Frame->ListAll();
    ASSERT_TRUE(RunUntil([this] {
      return m_Frame->FolderWatch().IsWatched("") && m_Frame->FolderWatch().IsWatched("sub") &&
             m_Frame->FolderWatch().IsWatched("sub/deeper");
    }));
  }

  // Runs the event loop (the watcher's events, posted calls, idle work)
  // until `done`; false when a generous limit passed first.
  bool RunUntil(const std::function<bool()>& done) {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      while (loop.Pending()) loop.Dispatch();
      wxTheApp->ProcessPendingEvents();
      wxTheApp->ProcessIdle();
      loop.DispatchTimeout(20);
    }
    return true;
  }

  qel_CEditorEnv& Env() { return m_Frame->Env(); }
  wxTreeCtrl* Ctrl() { return Env().EnvGetTree()->TreeGetTreeCtrl(); }
  wxTreeItemId Item(const std::string& path) {
    wxTreeItemId item;
    Env().EnvFindItemOfPath(item, path.c_str());
    return item;
  }
  // The texts of the children of the folder at `path`, in order.
  std::vector<std::string> Children(const std::string& path) {
    std::vector<std::string> texts;
    const wxTreeItemId item = Item(path);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = Ctrl()->GetFirstChild(item, cookie); child.IsOk();
         child = Ctrl()->GetNextChild(item, cookie))
      texts.push_back(Ctrl()->GetItemText(child).utf8_string());
    return texts;
  }
  std::string Text(const std::string& path) {
    const wxTreeItemId item = Item(path);
    return item.IsOk() ? Ctrl()->GetItemText(item).utf8_string() : "(none)";
  }
  wxStyledTextCtrl* TextCtrlOf(qel_CGuiInterfDep* dep) {
    auto* panel = dynamic_cast<wxWindow*>(dep);
    if (panel == nullptr) return nullptr;
    for (wxWindow* child : panel->GetChildren())
      if (auto* text = dynamic_cast<wxStyledTextCtrl*>(child)) return text;
    return nullptr;
  }

  fs::path m_Base;
  fs::path m_Project;
  qel_CEditorFrame* m_Frame = nullptr;
};

// What another program does in listed folders, and what the tree shows
// once the watch has reported it; each case starts from a fresh project.
TEST_F(EditorWatch, ChangesByAnotherProgramShowInTheTree) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> act;
    std::string folder;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"a never-read file deleted", [](const fs::path& p) { fs::remove(p / "a.txt"); }, "",
       {"a.txt  [gone]", "doc.txt", "m.txt", "sub"}},
      {"a file deleted two folders down",
       [](const fs::path& p) { fs::remove(p / "sub/deeper/c.txt"); }, "sub/deeper",
       {"c.txt  [gone]"}},
      {"a file created goes in name order",
       [](const fs::path& p) { qel_TestWriteAll(p / "sub/c.txt", "new"); }, "sub",
       {"b.txt", "c.txt", "deeper"}},
      {"a file created before every other",
       [](const fs::path& p) { qel_TestWriteAll(p / "0.txt", "new"); }, "",
       {"0.txt", "a.txt", "doc.txt", "m.txt", "sub"}},
      {"a file renamed: the old name goes, the new one comes",
       [](const fs::path& p) { fs::rename(p / "m.txt", p / "n.txt"); }, "",
       {"a.txt", "doc.txt", "m.txt  [gone]", "n.txt", "sub"}},
      {"a file moved between listed folders",
       [](const fs::path& p) { fs::rename(p / "sub/b.txt", p / "sub/deeper/b.txt"); },
       "sub/deeper", {"b.txt", "c.txt"}},
      {"a folder created, with a file in it",
       [](const fs::path& p) {
         fs::create_directory(p / "new");
         qel_TestWriteAll(p / "new/x.txt", "x");
       },
       "", {"a.txt", "doc.txt", "m.txt", "new", "sub"}},
      {"a listed folder deleted with what it held",
       [](const fs::path& p) { fs::remove_all(p / "sub"); }, "sub",
       {"b.txt  [gone]", "deeper  [gone]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    c.act(m_Project);
    EXPECT_TRUE(RunUntil([&] { return Children(c.folder) == c.shown; }));
    EXPECT_EQ(Children(c.folder), c.shown);
    // Every item shown is bound to a node, as a listing binds it.
    for (const std::string& text : c.shown) {
      if (text.find("  [") != std::string::npos) continue;
      const std::string path = c.folder.empty() ? text : c.folder + "/" + text;
      EXPECT_NE(qel_CGuiInterfNode::NodeOfTreeItemId(Env().EnvGetTree(), Item(path)),
                nullptr)
          << path;
    }
    // A folder that appeared is listed and watched when looked into.
    if (Item("new").IsOk()) {
      m_Frame->ListFolder(Item("new"));
      EXPECT_EQ(Children("new"), std::vector<std::string>{"x.txt"});
      EXPECT_TRUE(RunUntil([this] { return m_Frame->FolderWatch().IsWatched("new"); }));
      qel_TestWriteAll(m_Project / "new/y.txt", "y");
      EXPECT_TRUE(RunUntil(
          [this] { return Children("new") == std::vector<std::string>{"x.txt", "y.txt"}; }));
    }
    // The next case: a fresh project in a fresh frame.
    TearDown();
    SetUp();
  }
}

TEST_F(EditorWatch, AnEntryThatComesBackLosesItsMark) {
  Load();
  const wxTreeItemId before = Item("a.txt");
  fs::remove(m_Project / "a.txt");
  ASSERT_TRUE(RunUntil([this] { return Text("a.txt") == "a.txt  [gone]"; }));
  qel_TestWriteAll(m_Project / "a.txt", "again\n");
  EXPECT_TRUE(RunUntil([this] { return Text("a.txt") == "a.txt"; })) << Text("a.txt");
  // Its old item, taken back.
  EXPECT_TRUE(Item("a.txt") == before);
  // One item, not a second one beside the first.
  EXPECT_EQ(Children(""), (std::vector<std::string>{"a.txt", "doc.txt", "m.txt", "sub"}));
}

// A storm of names that come and go leaves nothing behind once it is over:
// gone items of files never opened are dropped, a document keeps its item
// and its mark, and a listed folder that went goes with its entries.
TEST_F(EditorWatch, GoneItemsOfFilesNeverOpenedAreDroppedAfterTheBurst) {
  Load();
  ASSERT_NE(Env().EnvFindChunk("doc.txt"), nullptr);
  for (int i = 0; i < 300; ++i) {
    const fs::path temp = m_Project / ("storm" + std::to_string(i) + ".tmp");
    qel_TestWriteAll(temp, "x");
    if (i % 10 == 0) {
      // Let some of them be listed before they go.
      int spins = 0;
      RunUntil([&] { return ++spins > 3; });
    }
    fs::remove(temp);
  }
  fs::remove(m_Project / "a.txt");
  fs::remove(m_Project / "doc.txt");
  fs::remove_all(m_Project / "sub");
  const std::vector<std::string> left = {"doc.txt  [gone]", "m.txt"};
  EXPECT_TRUE(RunUntil([&] { return Children("") == left; }));
  EXPECT_EQ(Children(""), left);
  EXPECT_EQ(Env().MarkOf("a.txt"), "");
  EXPECT_EQ(Env().MarkOf("sub/b.txt"), "");
  EXPECT_FALSE(Item("sub").IsOk());
  // A name that comes back afterwards is listed anew.
  qel_TestWriteAll(m_Project / "a.txt", "again\n");
  EXPECT_TRUE(RunUntil([this] { return Text("a.txt") == "a.txt"; })) << Text("a.txt");
}

// Only files read hold anything to mark: a change to a never-read file
// shows nothing, one to a file read shows "changed on disk".
TEST_F(EditorWatch, ChangedFilesAreMarkedWhenTheyWereRead) {
  Load();
  ASSERT_NE(Env().EnvFindChunk("doc.txt"), nullptr);
  qel_TestWriteAll(m_Project / "a.txt", "changed by another program\n");
  qel_TestWriteAll(m_Project / "doc.txt", "changed by another program\n");
  EXPECT_TRUE(RunUntil([this] { return Text("doc.txt") == "doc.txt  [changed on disk]"; }))
      << Text("doc.txt");
  EXPECT_EQ(Text("a.txt"), "a.txt");
}

TEST_F(EditorWatch, AnUnsavedDocumentWhoseFileVanishedKeepsItsText) {
  Load();
  wxStyledTextCtrl* text = TextCtrlOf(Env().EnvOpenEdit("sub/b.txt"));
  ASSERT_NE(text, nullptr);
  text->AppendText("mine");
  qel_CGuiInterfOwn* own = Env().EnvGetOwnOfPath("sub/b.txt");
  ASSERT_NE(own, nullptr);
  ASSERT_TRUE(own->OwnIsDirty());
  fs::remove(m_Project / "sub/b.txt");
  ASSERT_TRUE(RunUntil([this] { return Text("sub/b.txt") == "b.txt  [gone]"; }))
      << Text("sub/b.txt");
  // The view, its text and its changes are all still there.
  EXPECT_EQ(TextCtrlOf(Env().EnvGetActiveDep()), text);
  EXPECT_EQ(text->GetText().utf8_string(), "beta\nmine");
  EXPECT_TRUE(Env().EnvGetOwnOfPath("sub/b.txt")->OwnIsDirty());
  EXPECT_TRUE(Ctrl()->IsBold(Item("sub/b.txt")));
  EXPECT_FALSE(fs::exists(m_Project / "sub/b.txt"));
}

// A folder whose watch is refused (as by the kernel's limit) is checked on
// the window's activation, and the status bar says so.
TEST_F(EditorWatch, AFolderThatCannotBeWatchedIsCheckedOnActivation) {
  m_Frame->FolderWatch().LimitForTests(1);
  ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
  m_Frame->ListAll();
  ASSERT_TRUE(RunUntil([this] { return m_Frame->FolderWatch().IsWatched(""); }));
  // The posted additions of the others have run (and were refused).
  EXPECT_TRUE(RunUntil([this] {
    return m_Frame->GetStatusBar()->GetStatusText(0).Find("checked only") != wxNOT_FOUND;
  }));
  EXPECT_FALSE(m_Frame->FolderWatch().IsWatched("sub"));
  EXPECT_NE(m_Frame->GetStatusBar()->GetStatusText(0).Find(
                "changes in some folders are checked only when the window is activated"),
            wxNOT_FOUND)
      << m_Frame->GetStatusBar()->GetStatusText(0);
  fs::remove(m_Project / "sub/b.txt");
  qel_TestWriteAll(m_Project / "sub/a.txt", "new");
  m_Frame->FolderWatch().CheckOnActivation();
  EXPECT_EQ(Children("sub"), (std::vector<std::string>{"a.txt", "b.txt  [gone]", "deeper"}));
}

// Without a watch instance (here: no descriptor left for one) the folders
// are checked on activation and the status bar says why; no assertion box.
TEST_F(EditorWatch, NoWatchInstanceIsToldInTheStatusBar) {
  ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
  m_Frame->ListAll();
  struct rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
  int highest = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
    highest = std::max(highest, std::atoi(entry.path().filename().c_str()));
  struct rlimit small = old;
  small.rlim_cur = static_cast<rlim_t>(highest) + 8;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &small), 0);
  std::vector<int> fillers;
  for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fillers.push_back(fd);
  const bool told = RunUntil([this] {
    return m_Frame->GetStatusBar()->GetStatusText(0).Find("cannot be watched") != wxNOT_FOUND;
  });
  for (int fd : fillers) ::close(fd);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
  EXPECT_TRUE(told) << m_Frame->GetStatusBar()->GetStatusText(0);
  EXPECT_NE(m_Frame->GetStatusBar()->GetStatusText(0).Find("Too many open files"), wxNOT_FOUND);
  EXPECT_FALSE(m_Frame->FolderWatch().IsWatched(""));
  // A folder that could not be opened then is not taken for gone.
  EXPECT_EQ(Children(""), (std::vector<std::string>{"a.txt", "doc.txt", "m.txt", "sub"}));
  // The folders are still checked, on activation.
  fs::remove(m_Project / "a.txt");
  // (once the folder's listing has ended).
  EXPECT_TRUE(RunUntil([this] {
    m_Frame->FolderWatch().CheckOnActivation();
    return Text("a.txt") == "a.txt  [gone]";
  })) << Text("a.txt");
}

// A folder's watch goes with its item: a tree filled anew watches only
// what it has listed again.
TEST_F(EditorWatch, AWatchEndsWithItsFolderItem) {
  Load();
  m_Frame->RebuildTree();  // only the expanded top folder is listed again
  EXPECT_TRUE(RunUntil([this] { return m_Frame->FolderWatch().IsWatched(""); }));
  EXPECT_FALSE(m_Frame->FolderWatch().IsWatched("sub"));
  EXPECT_FALSE(m_Frame->FolderWatch().IsWatched("sub/deeper"));
  m_Frame->ListFolder(Item("sub"));
  EXPECT_TRUE(RunUntil([this] { return m_Frame->FolderWatch().IsWatched("sub"); }));
}

}  // namespace

// A folder's name is its bytes on disk: one that is not UTF-8 (and the
// folders below it) is watched like any other, with no note about folders
// left unwatched, and what changes in it shows.
TEST_F(EditorWatch, AFolderWhoseNameIsNotUtf8IsWatched) {
  const std::string odd = "bad\xff\xfe";
  fs::create_directories(m_Project / odd / "in");
  qel_TestWriteAll(m_Project / odd / "x.txt", "x");
  ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
  m_Frame->ListAll();
  ASSERT_TRUE(RunUntil([&] {
    return m_Frame->FolderWatch().IsWatched(odd) && m_Frame->FolderWatch().IsWatched(odd + "/in");
  })) << m_Frame->GetStatusBar()->GetStatusText(0);
  EXPECT_EQ(m_Frame->GetStatusBar()->GetStatusText(0).Find("watched"), wxNOT_FOUND)
      << m_Frame->GetStatusBar()->GetStatusText(0);
  qel_TestWriteAll(m_Project / odd / "in" / "new.txt", "new");
  fs::remove(m_Project / odd / "x.txt");
  EXPECT_TRUE(RunUntil([&] {
    return Children(odd + "/in") == std::vector<std::string>{"new.txt"} &&
           Text(odd + "/x.txt").find("[gone]") != std::string::npos;
  })) << Text(odd + "/x.txt");
  // A file whose own name is not UTF-8, made and removed: the event names
  // it, and it is found by its bytes (shown with U+FFFD).
  const std::string name = "caf\xe9.txt";
  qel_TestWriteAll(m_Project / odd / "in" / name, "e");
  EXPECT_TRUE(RunUntil([&] {
    return Children(odd + "/in") == std::vector<std::string>{"caf\xEF\xBF\xBD.txt", "new.txt"};
  })) << Children(odd + "/in").size();
  EXPECT_TRUE(Item(odd + "/in/" + name).IsOk());
  fs::remove(m_Project / odd / "in" / name);
  EXPECT_TRUE(RunUntil(
      [&] { return Text(odd + "/in/" + name).find("[gone]") != std::string::npos; }))
      << Text(odd + "/in/" + name);
}

// With the watch limit reached, the folders left over are checked on
// activation in slices (here one folder a slice, a large one read over
// several): the first at once, the others while the window's event loop
// runs on (a timer started before the check fires before its end), until
// every change shows.
TEST_F(EditorWatch, UnwatchedFoldersAreCheckedInSlices) {
  std::vector<std::string> folders;
  for (int i = 0; i < 20; ++i) {
    folders.push_back("s" + std::to_string(10 + i));
    fs::create_directories(m_Project / folders.back());
    qel_TestWriteAll(m_Project / folders.back() / "old.txt", "old");
  }
  // The last folder is read over several slices.
  for (int i = 0; i < 300; ++i)
    qel_TestWriteAll(m_Project / folders.back() / ("x" + std::to_string(100 + i) + ".txt"), "x");
  m_Frame->FolderWatch().LimitForTests(1);
  m_Frame->FolderWatch().SliceForTests(0);
  ASSERT_TRUE(m_Frame->LoadProject(m_Project.string()));
  m_Frame->ListAll();
  ASSERT_TRUE(RunUntil([this] {
    return m_Frame->GetStatusBar()->GetStatusText(0).Find("checked only") != wxNOT_FOUND;
  }));
  for (const std::string& folder : folders) fs::remove(m_Project / folder / "old.txt");
  fs::remove(m_Project / folders.back() / "x250.txt");
  const std::vector<std::string> gone{"old.txt  [gone]"};
  const std::vector<std::string> old{"old.txt"};
  std::vector<std::string> lastWhenTicked;
  wxTimer tick;
  tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { lastWhenTicked = Children(folders.back()); });
  tick.StartOnce(1);
  m_Frame->FolderWatch().CheckOnActivation();
  EXPECT_EQ(Children(folders.front()), gone);
  EXPECT_EQ(Text(folders.back() + "/old.txt"), "old.txt");
  EXPECT_TRUE(RunUntil([&] {
    return std::all_of(folders.begin(), folders.end() - 1,
                       [&](const std::string& folder) { return Children(folder) == gone; }) &&
           Text(folders.back() + "/old.txt") == "old.txt  [gone]" &&
           Text(folders.back() + "/x250.txt") == "x250.txt  [gone]";
  })) << Text(folders.back() + "/old.txt");
  EXPECT_EQ(Text(folders.back() + "/x251.txt"), "x251.txt");
  ASSERT_FALSE(lastWhenTicked.empty());
  EXPECT_EQ(lastWhenTicked.front(), "old.txt") << "the timer waited for the whole check";
}

// In a folder of many entries, each change an event names is looked up on
// its own and placed by name among the others: the folder's items stay in
// name order, bound, a removed entry goes once the folder is quiet, the
// name index follows, and a save's temporary file never shows.
TEST_F(EditorWatch, ChangesInALargeFolderKeepItsNameOrder) {
  std::vector<std::string> names;
  fs::create_directory(m_Project / "big");
  for (int i = 0; i < 300; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.txt", i);
    names.push_back(name);
    qel_TestWriteAll(m_Project / "big" / name, "x\n");
  }
  Load();
  ASSERT_TRUE(RunUntil([this] {
    return m_Frame->FolderWatch().IsWatched("big") && m_Frame->Index().WaitBuilt(1);
  }));
  // The editor's own save: its temporary file comes and goes in the folder.
  wxStyledTextCtrl* text = TextCtrlOf(Env().EnvOpenEdit("big/f100.txt"));
  ASSERT_NE(text, nullptr);
  text->AppendText("typed\n");
  ASSERT_TRUE(Env().EnvSaveChunk(Env().EnvFindChunk("big/f100.txt")));
  fs::create_directory(m_Project / "big/f000a");
  for (const char* made : {"a.txt", "f050b.txt", "f299z.txt", "g.txt"})
    qel_TestWriteAll(m_Project / "big" / made, "new\n");
  fs::remove(m_Project / "big/f200.txt");
  std::vector<std::string> shown = names;
  shown.insert(shown.begin() + 200, "f200.txt  [gone]");
  shown.erase(shown.begin() + 201);
  for (const char* made : {"a.txt", "f000a", "f050b.txt", "f299z.txt", "g.txt"})
    shown.insert(std::upper_bound(shown.begin(), shown.end(), std::string(made)), made);
  EXPECT_TRUE(RunUntil([&] { return Children("big") == shown; }));
  EXPECT_EQ(Children("big"), shown);
  for (const char* made : {"a.txt", "f000a", "f050b.txt", "f299z.txt", "g.txt"}) {
    const std::string path = "big/" + std::string(made);
    EXPECT_NE(qel_CGuiInterfNode::NodeOfTreeItemId(Env().EnvGetTree(), Item(path)), nullptr)
        << path;
    EXPECT_TRUE(m_Frame->Index().Contains(path)) << path;
  }
  EXPECT_FALSE(m_Frame->Index().Contains("big/f200.txt"));
  shown.erase(std::find(shown.begin(), shown.end(), "f200.txt  [gone]"));
  EXPECT_TRUE(RunUntil([&] { return Children("big") == shown; }));
  EXPECT_EQ(Children("big"), shown);
}
