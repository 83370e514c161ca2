// The testing kit's environment: what a kind's code meets through it.
// Project paths stay inside the scratch folder, files and shared chunks
// behave like the editor's, prompts follow the script, views are opened in
// the editor's order and ended through DepDestroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/testing/gui_testing_env.h"

namespace {

// Each row pairs a path with what EnvResolvePath makes of it. The same row then decides whether
// WriteFile may succeed, so resolving and writing have to agree about what lies inside the
// project.
TEST(TestingEnvPaths, APathThatLeavesTheProjectNamesNothing) {
  qel_CGuiTestingEnv env;
  const std::string root = env.EnvGetProjectPath().GetChars();
  ASSERT_FALSE(root.empty());
  struct Case {
    const char* path;
    std::string resolved;  // empty: refused
  };
  // "./a//b.txt" loses its dot and its doubled slash. "a/../b" is refused although it would end up
  // inside the root again: a ".." is not folded away.
  const std::vector<Case> cases = {
      {"a/b.txt", root + "/a/b.txt"}, {"./a//b.txt", root + "/a/b.txt"},
      {"", root},                     {"a/../b", ""},
      {"..", ""},                     {"/etc/passwd", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(env.EnvResolvePath(c.path).GetChars(), c.resolved);
    // The project root itself resolves but is a folder, so writing to "" fails just like the
    // refused paths. Only the first two rows write a file.
    EXPECT_EQ(env.WriteFile(c.path, "x"), !c.resolved.empty() &&
                                              c.resolved != root);
  }
  EXPECT_EQ(env.EnvReadFile("../outside"), nullptr);
  EXPECT_FALSE(env.EnvPathExists("/"));
}

TEST(TestingEnvFiles, FilesFoldersAndSharedChunks) {
  qel_CGuiTestingEnv env;
  ASSERT_TRUE(env.WriteFile("docs/b.txt", "bee"));
  ASSERT_TRUE(env.WriteFile("docs/a.txt", "ay"));
  EXPECT_TRUE(env.EnvIsFolder("docs"));
  EXPECT_FALSE(env.EnvIsFolder("docs/a.txt"));
  qel_CUtilArray<qel_CUtilStr> names;
  names.InsertBack("kept");
  env.EnvListFolder(names, "docs");
  ASSERT_EQ(names.GetCnt(), 3);  // appended, sorted
  EXPECT_STREQ(names[1].GetChars(), "a.txt");
  EXPECT_STREQ(names[2].GetChars(), "b.txt");

  qel_CUtilPtr<qel_CUtilSnkChunk> chunk = env.EnvFindChunk("docs/a.txt");
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(env.EnvFindChunk("./docs/a.txt"), chunk);  // one per file
  EXPECT_STREQ(env.EnvGetChunkPath(chunk).GetChars(), "docs/a.txt");
  EXPECT_NE(env.EnvReadFile("docs/a.txt"), chunk);     // a fresh one
  chunk->SetData("changed", 7);
  env.EnvChunkChanged(chunk, nullptr);
  qel_CGuiTestingOwn* own = env.OwnOf("docs/a.txt");
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->OwnIsDirty());
  EXPECT_STREQ(own->OwnGetDepLabel(nullptr, false, true).GetChars(), "a.txt *");
  EXPECT_TRUE(env.EnvSaveChunk(chunk));
  EXPECT_FALSE(own->OwnIsDirty());
  EXPECT_EQ(env.ReadFile("docs/a.txt"), "changed");

  EXPECT_FALSE(env.EnvRenamePath("docs/a.txt", "docs/b.txt"));  // no overwrite
  EXPECT_EQ(env.ReadFile("docs/b.txt"), "bee");
  EXPECT_TRUE(env.EnvRenamePath("docs/a.txt", "docs/c.txt"));
  EXPECT_FALSE(env.EnvPathExists("docs/a.txt"));
  EXPECT_EQ(env.EnvGetOwnOfPath("missing.txt"), nullptr);
  // A folder is no file: nothing to read, no chunk, no exception.
  EXPECT_EQ(env.ReadFile("docs"), "");
  EXPECT_EQ(env.EnvReadFile("docs"), nullptr);
  EXPECT_EQ(env.EnvFindChunk("docs"), nullptr);
}

// Three answers are queued for four prompts. The first three prompts use them up in order, and the
// fourth finds none and gets false.
TEST(TestingEnvScript, PromptsAnswerInOrderThenTheHeadlessDefault) {
  qel_CGuiTestingEnv env;
  env.AnswerYes();
  env.AnswerText("new.txt");
  env.AnswerCancel();
  qel_CUtilStr text("untouched");
  EXPECT_TRUE(env.EnvAskYesNo("Save?", "Save it?"));
  EXPECT_TRUE(env.EnvAskText(text, "Name:", "old.txt"));
  EXPECT_STREQ(text.GetChars(), "new.txt");
  EXPECT_FALSE(env.EnvAskPath(text, "Where?", true));
  EXPECT_STREQ(text.GetChars(), "new.txt");  // a cancel writes nothing
  EXPECT_FALSE(env.EnvAskYesNo("Again?", ""));  // script empty: headless
  EXPECT_EQ(env.AnswersLeft(), 0);

  // Step 2 is below the planned cancel at 3 and goes on; step 3 reaches it and answers false.
  env.CancelProgressAt(3);
  env.EnvProgressBegin("Scanning", 5);
  EXPECT_TRUE(env.EnvProgressStep(2));
  EXPECT_FALSE(env.EnvProgressStep(3));
  env.EnvProgressEnd();

  // Asking for no ids yields -1. A block of three covers first to first + 2, so the next request
  // starts at first + 3.
  EXPECT_EQ(env.EnvAllocCmdIds(0), -1);
  const int first = env.EnvAllocCmdIds(3);
  EXPECT_EQ(env.EnvAllocCmdIds(1), first + 3);

  // Nested groups count as one: only the outermost end closes the group, and it keeps the outer
  // name.
  env.EnvUndoBegin("outer");
  env.EnvUndoBegin("inner");
  env.EnvUndoEnd();
  EXPECT_FALSE(env.EnvCanUndo());  // the outer group is still open
  env.EnvUndoEnd();
  EXPECT_EQ(env.UndoGroups(), std::vector<std::string>{"outer"});
  EXPECT_TRUE(env.EnvUndo());
  EXPECT_TRUE(env.EnvCanRedo());

  EXPECT_FALSE(env.EnvClipboardHasText());
  EXPECT_TRUE(env.EnvClipboardSetText("clip"));
  EXPECT_TRUE(env.EnvClipboardGetText(text));
  EXPECT_STREQ(text.GetChars(), "clip");

  env.EnvShowMessage("Title", "Body");
  env.EnvReportError("Broken");
  EXPECT_EQ(env.Messages(), std::vector<std::string>{"Title: Body"});
  EXPECT_EQ(env.Errors(), std::vector<std::string>{"Broken"});
  // The call log holds what went through the environment's interface, in order. Filling the script
  // is not recorded, so the first entry is the first prompt, with its title.
  EXPECT_EQ(env.CallCnt("EnvAskYesNo"), 2);
  EXPECT_EQ(env.Calls().front(), "EnvAskYesNo Save?");
}

// A kind whose editing view writes down what it is told.
std::vector<std::string> g_Log;

// Each override but DepFinish appends to g_Log, so a test can compare the whole order of calls at
// once. Clearing `finish` makes the view refuse to close.
class LogEdit : public qel_CGuiInterfDep {
 public:
  bool finish = true;
  void DepSetOwn(qel_CGuiInterfOwn* own) override {
    g_Log.push_back(own != nullptr ? "DepSetOwn" : "DepSetOwn null");
  }
  void DepSetPath(const qel_CUtilStr& path) override {
    g_Log.push_back(std::string("DepSetPath ") + path.GetChars());
  }
  void DepSetChunk(qel_CUtilSnkChunk* chunk) override {
    g_Log.push_back(chunk != nullptr ? "DepSetChunk" : "DepSetChunk null");
  }
  void DepActivate() override { g_Log.push_back("DepActivate"); }
  bool DepFinish() override { return finish; }
  // The view frees itself here, so a pointer to it is dead once the environment has ended the
  // view.
  void DepDestroy() override {
    g_Log.push_back("DepDestroy");
    delete this;
  }
};

class LogIlk : public qel_CGuiInterfIlk {
 public:
  // Matches ".log" anywhere in the path. For "a.txt" it answers null, which is why opening that
  // path gives no view.
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByPath(const qel_CUtilStr& path) override {
    return std::string(path.GetChars()).find(".log") != std::string::npos
               ? this
               : nullptr;
  }
  qel_CGuiInterfDep* CreateEdit() override {
    g_Log.push_back("CreateEdit");
    return new LogEdit;
  }
};

TEST(TestingEnvViews, OpenedInTheEditorsOrderAndEndedThroughDepDestroy) {
  g_Log.clear();
  qel_CGuiTestingEnv env;
  qel_CUtilPtr<qel_CGuiInterfIlk> ilk(new LogIlk);
  env.AddIlk(ilk);
  env.WriteFile("a.log", "one");
  env.WriteFile("b.log", "two");
  qel_CGuiInterfDep* a = env.EnvOpenEdit("a.log");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(g_Log, (std::vector<std::string>{"CreateEdit", "DepSetOwn",
                                             "DepSetPath a.log", "DepSetChunk",
                                             "DepActivate"}));
  EXPECT_EQ(env.EnvGetActiveDep(), a);
  EXPECT_EQ(env.EnvGetIlkOfDep(a), ilk);
  g_Log.clear();
  EXPECT_EQ(env.EnvOpenEdit("a.log"), a);  // found, activated, not made again
  EXPECT_EQ(g_Log, std::vector<std::string>{"DepActivate"});
  EXPECT_EQ(env.EnvOpenEdit("a.txt"), nullptr);  // no kind edits it

  qel_CGuiInterfDep* b = env.EnvOpenEdit("b.log");
  // The cast holds because LogIlk::CreateEdit makes nothing but LogEdit objects.
  static_cast<LogEdit*>(b)->finish = false;
  EXPECT_FALSE(env.EnvCloseEdit(b));  // it refused to finish
  EXPECT_TRUE(env.EnvCloseEdit(a));
  // The view behind `a` has deleted itself by now; only its address is still passed on, to show
  // that it is no longer known.
  EXPECT_FALSE(env.EnvCloseEdit(a));  // not open any more
  EXPECT_EQ(env.OpenEdits(), std::vector<qel_CGuiInterfDep*>{b});
  g_Log.clear();
  // `b` still has finish == false, yet CloseAll ends it: unlike EnvCloseEdit, it does not stop at
  // a refusal.
  env.CloseAll();
  EXPECT_EQ(g_Log, std::vector<std::string>{"DepDestroy"});
  EXPECT_TRUE(env.OpenEdits().empty());
}

}  // namespace
