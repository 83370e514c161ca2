// qel_CGuiTestingEnv: a headless environment for testing kinds and their
// views, implementing every operation of qel_CGuiInterfEnv.
//
// What it does, so that a kind behaves as in an editor and a test can look:
// - Calls: every operation appends one line to Calls(), "<operation>" or
//   "<operation> <first text argument>" (CallCnt counts them by name).
// - Files: the project is a scratch folder the environment creates and
//   removes with its contents when destroyed; WriteFile/ReadFile put and
//   read files there. Project paths are '/'-separated and relative; a path
//   that leaves the project ("..", absolute) names nothing.
// - Chunks: EnvFindChunk gives one shared chunk per file (its bytes when
//   first asked); EnvSaveChunk writes it back and cleans its owner;
//   EnvChunkChanged refreshes the other open views of the file and marks
//   its owner dirty. Chunks inside files ("file#chunk") are not offered.
// - Kinds: the ones given to AddIlk, each with its module's level
//   (specific, general, fallback). DetectIlk gives a file the kind the
//   sample editor gives it, through the same detection (the module host's
//   qel_CGuiModHostDetect): the levels are asked in that order and, within
//   a level, the kinds in the order given; each kind is asked the path
//   (DetectByPath) and the file's first 8192 bytes (DetectByChunk), the path
//   first, except for a file whose first bytes are not UTF-8 text: then the
//   specific kinds are asked the bytes first, and below them every kind is
//   asked the bytes before any is asked the path. A second kind of the same
//   level that claims the file too is a clash, recorded once per pair in
//   Clashes(). EnvFindIlkOfPath asks the paths alone, EnvFindIlkOfChunk the
//   bytes alone, level by level.
// - Views: EnvOpenEdit makes the editing view of the kind DetectIlk gives
//   (by path or by content) in the editor's order (CreateEdit, DepSetOwn,
//   DepSetPath, DepSetChunk, then DepActivate and the owner's OwnActivate)
//   and keeps it open until EnvCloseEdit or CloseAll. A file that cannot
//   be read opens no view: the error "cannot open <path>" goes to Errors().
// - Tree: through the facade given to SetTree; items are known by path once
//   given to AddItem (qel_CGuiTestingFixture does both).
// - Prompts answer from a script (AnswerYes, AnswerText, ...), one answer per
//   prompt in order; with the script empty, the headless default: false.
// - Messages, errors, status, progress, undo groups, icons, command numbers
//   and the clipboard are kept in memory and readable.
//
// Ownership: kinds and shown panels are held by counted references; open
// editing views are ended through DepDestroy by CloseAll and the
// destructor; owners belong to the environment. Windows and the tree facade
// are borrowed.
//
// Threading: the GUI thread.
#ifndef QEL_GUI_TESTING_GUI_TESTING_ENV_H
#define QEL_GUI_TESTING_GUI_TESTING_ENV_H

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gui/interf/gui_interf_env.h"
#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_module.h"
#include "gui/modhost/gui_modhost_detect.h"
#include "gui/testing/gui_testing_own.h"
#include "util/base/util_eye.h"

class qel_CGuiTestingEnv : public qel_CGuiInterfEnv {
 public:
  qel_CGuiTestingEnv();
  // Ends the open views, then removes the scratch project.
  ~qel_CGuiTestingEnv() override;
  qel_CGuiTestingEnv(const qel_CGuiTestingEnv&) = delete;
  qel_CGuiTestingEnv& operator=(const qel_CGuiTestingEnv&) = delete;

  // --- Set-up -----------------------------------------------------------
  // Registers a kind (one counted reference) after those of its level given
  // before: `level` is a qel_EGuiInterfPrecedence, as its module declares
  // (any other value reads as general).
  void AddIlk(qel_CGuiInterfIlk* ilk,
              unsigned level = qel_kGuiInterfPrecedenceGeneral);
  // Drops the environment's references to `ilk` (its module is going).
  void RemoveIlk(qel_CGuiInterfIlk* ilk);
  // The windows views and panels are parented to; null: none (headless).
  void SetWindows(wxWindow* main, wxWindow* editParent, wxWindow* propParent);
  // The tree facade (borrowed) and its root item.
  void SetTree(qel_CGuiInterfTree* tree, const wxTreeItemId& root);
  // Tells the environment that `item` shows the resource at `path`, and
  // that `dep` (its node, may be null) is a view of it made by `ilk`.
  void AddItem(const std::string& path, const wxTreeItemId& item,
               qel_CGuiInterfDep* dep, qel_CGuiInterfIlk* ilk);
  // Forgets `item` (its tree item is about to go).
  void RemoveItem(const wxTreeItemId& item);
  // Writes a project file (folders made as needed); false on failure.
  bool WriteFile(const std::string& path, const std::string& bytes);
  // The bytes of a project file; empty when it cannot be read.
  std::string ReadFile(const std::string& path) const;
  // The kind that the sample editor gives the project file or folder at
  // `path` (see Kinds above); null when none claims it or the path leaves
  // the project. Adds no line to Calls().
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectIlk(const std::string& path);
  // Ends every open editing view through DepDestroy (no DepFinish), and
  // forgets the items, the shown panel, the owners and the shared chunks
  // (the tree's items must be gone or going).
  void CloseAll();

  // --- The prompt script ----------------------------------------------
  // The user answers the next prompt with yes (true).
  void AnswerYes() { m_Answers.push_back({true, ""}); }
  // The user answers the next prompt with no (false).
  void AnswerNo() { m_Answers.push_back({false, ""}); }
  // The user enters `text` (EnvAskText, EnvAskPath).
  void AnswerText(const std::string& text) { m_Answers.push_back({true, text}); }
  // The user cancels the next prompt (answered as no).
  void AnswerCancel() { AnswerNo(); }
  // Answers of the script not used yet.
  int AnswersLeft() const { return static_cast<int>(m_Answers.size()); }
  // EnvProgressStep answers false (cancel) once `done` reaches `step`; 0:
  // never.
  void CancelProgressAt(int step) { m_CancelAt = step; }

  // --- What happened --------------------------------------------------
  // One line per environment call, in order: the operation's name and its
  // text argument, if any.
  const std::vector<std::string>& Calls() const { return m_Calls; }
  // Lines of Calls() for `operation` (with or without an argument).
  int CallCnt(const std::string& operation) const;
  // Empties Calls().
  void ClearCalls() { m_Calls.clear(); }
  // "<title>: <text>" of every EnvShowMessage, and every EnvReportError.
  const std::vector<std::string>& Messages() const { return m_Messages; }
  // The text of every EnvReportError.
  const std::vector<std::string>& Errors() const { return m_Errors; }
  // One line per pair of kinds of one level that claimed the same
  // resource, in the sample editor's words: "kinds 'A' and 'B' (both
  // general) claim <path>; 'A', loaded first, gets it".
  const std::vector<std::string>& Clashes() const { return m_Detect.ClashLines(); }
  // The open editing views that are still alive, in opening order.
  std::vector<qel_CGuiInterfDep*> OpenEdits() const;
  // The property panel shown now, borrowed; null when none.
  qel_CGuiInterfProp* ShownProp() const { return m_Prop; }
  // The owner of `path` if one was made; null otherwise.
  qel_CGuiTestingOwn* OwnOf(const std::string& path) const;
  // Nesting depth of undo groups now, and the labels of the done ones.
  int UndoDepth() const { return m_UndoDepth; }
  // The labels of the completed groups that EnvUndo can take back, oldest
  // first.
  const std::vector<std::string>& UndoGroups() const { return m_Undo; }

  // --- qel_CGuiInterfEnv ------------------------------------------------
  wxWindow* EnvGetMainWnd() override;
  wxWindow* EnvGetEditParentWnd() override;
  wxWindow* EnvGetPropParentWnd() override;
  void EnvSetStatusText(const qel_CUtilStr& text) override;
  qel_CUtilStr EnvGetStatusText() override;
  void EnvShowMessage(const qel_CUtilStr& title,
                      const qel_CUtilStr& text) override;
  void EnvReportError(const qel_CUtilStr& text) override;
  qel_CGuiInterfTree* EnvGetTree() override;
  void EnvGetRootItem(wxTreeItemId& result) override;
  void EnvGetSelection(wxTreeItemId& result) override;
  void EnvSetSelection(const wxTreeItemId& item) override;
  qel_CGuiInterfNode* EnvGetSelectedNode() override;
  void EnvFindItemOfPath(wxTreeItemId& result,
                         const qel_CUtilStr& path) override;
  qel_CUtilStr EnvGetPathOfItem(const wxTreeItemId& item) override;
  void EnvRefreshItem(const wxTreeItemId& item) override;
  qel_CGuiInterfOwn* EnvGetOwnOfPath(const qel_CUtilStr& path) override;
  qel_CGuiInterfOwn* EnvGetOwnOfDep(qel_CGuiInterfDep* dep) override;
  qel_CGuiInterfDep* EnvOpenEdit(const qel_CUtilStr& path) override;
  bool EnvCloseEdit(qel_CGuiInterfDep* dep) override;
  qel_CGuiInterfDep* EnvGetActiveDep() override;
  void EnvActivateDep(qel_CGuiInterfDep* dep) override;
  void EnvShowProp(qel_CGuiInterfProp* prop) override;
  void EnvGetIlkArray(qel_CUtilPtrArray<qel_CGuiInterfIlk>& result) override;
  qel_CUtilPtr<qel_CGuiInterfIlk> EnvFindIlkOfPath(
      const qel_CUtilStr& path) override;
  qel_CUtilPtr<qel_CGuiInterfIlk> EnvFindIlkOfChunk(
      qel_CUtilSnkChunk* chunk) override;
  qel_CGuiInterfIlk* EnvGetIlkOfDep(qel_CGuiInterfDep* dep) override;
  qel_CUtilStr EnvGetProjectPath() override;
  qel_CUtilStr EnvResolvePath(const qel_CUtilStr& path) override;
  bool EnvPathExists(const qel_CUtilStr& path) override;
  bool EnvIsFolder(const qel_CUtilStr& path) override;
  void EnvListFolder(qel_CUtilArray<qel_CUtilStr>& result,
                     const qel_CUtilStr& path) override;
  qel_CUtilPtr<qel_CUtilSnkChunk> EnvReadFile(const qel_CUtilStr& path) override;
  bool EnvWriteFile(const qel_CUtilStr& path, qel_CUtilSnkChunk* chunk) override;
  bool EnvRenamePath(const qel_CUtilStr& from, const qel_CUtilStr& to) override;
  void EnvFileChanged(const qel_CUtilStr& path) override;
  qel_CUtilPtr<qel_CUtilSnkChunk> EnvFindChunk(const qel_CUtilStr& path) override;
  qel_CUtilStr EnvGetChunkPath(qel_CUtilSnkChunk* chunk) override;
  void EnvListChunks(qel_CUtilArray<qel_CUtilStr>& result,
                     const qel_CUtilStr& path) override;
  void EnvChunkChanged(qel_CUtilSnkChunk* chunk,
                       qel_CGuiInterfDep* source) override;
  bool EnvSaveChunk(qel_CUtilSnkChunk* chunk) override;
  bool EnvRegisterIcon(const qel_CUtilStr& name,
                       const qel_CUtilStr& file) override;
  int EnvGetIconIdx(const qel_CUtilStr& name) override;
  int EnvAllocCmdIds(int count) override;
  void EnvUndoBegin(const qel_CUtilStr& label) override;
  void EnvUndoEnd() override;
  bool EnvCanUndo() override;
  bool EnvCanRedo() override;
  bool EnvUndo() override;
  bool EnvRedo() override;
  bool EnvClipboardSetText(const qel_CUtilStr& text) override;
  bool EnvClipboardGetText(qel_CUtilStr& result) override;
  bool EnvClipboardHasText() override;
  bool EnvAskYesNo(const qel_CUtilStr& title,
                   const qel_CUtilStr& question) override;
  bool EnvAskText(qel_CUtilStr& result, const qel_CUtilStr& prompt,
                  const qel_CUtilStr& initial) override;
  bool EnvAskPath(qel_CUtilStr& result, const qel_CUtilStr& prompt,
                  bool forSave) override;
  void EnvProgressBegin(const qel_CUtilStr& title, int total) override;
  bool EnvProgressStep(int done) override;
  void EnvProgressEnd() override;

 private:
  struct Answer {
    bool ok;
    std::string text;
  };
  struct View {  // a view the environment knows: open edit or item's node
    std::unique_ptr<qel_CUtilEye<qel_CGuiInterfDep>> dep;
    std::string path;
    qel_CUtilPtr<qel_CGuiInterfIlk> ilk;
    bool edit;
  };

  void Rec(const char* operation, const qel_CUtilStr& arg = qel_CUtilStr());
  // The normal form of a project path ("a/b"), or false when it leaves the
  // project.
  static bool Normal(const std::string& path, std::string& normal);
  // The absolute file-system path, or empty.
  std::string Abs(const std::string& path) const;
  const View* ViewOf(qel_CGuiInterfDep* dep) const;
  // What the operations of the same names answer, without a Calls() line:
  // the environment's own use of them is not the caller's.
  std::string PathOfItem(const wxTreeItemId& item) const;
  std::string PathOfChunk(qel_CUtilSnkChunk* chunk) const;
  qel_CUtilPtr<qel_CUtilSnkChunk> Read(const std::string& normal) const;
  qel_CUtilPtr<qel_CUtilSnkChunk> Shared(const std::string& normal);
  qel_CGuiModHostDetect::Kinds Kinds() const { return {m_Ilks, m_IlkLevels}; }
  qel_CUtilPtr<qel_CGuiInterfIlk> Detect(const std::string& normal);
  qel_CGuiTestingOwn* OwnFor(const std::string& normal);
  // DepActivate, then the owner's OwnActivate, as the editor does.
  void Activate(qel_CGuiInterfDep* dep);
  bool Take(Answer& answer);

  std::string m_Project;
  std::vector<std::string> m_Calls;
  std::vector<std::string> m_Messages;
  std::vector<std::string> m_Errors;
  std::string m_Status;
  wxWindow* m_MainWnd = nullptr;
  wxWindow* m_EditWnd = nullptr;
  wxWindow* m_PropWnd = nullptr;
  qel_CGuiInterfTree* m_Tree = nullptr;
  wxTreeItemId m_Root;
  wxTreeItemId m_Selection;
  std::vector<std::pair<std::string, wxTreeItemId>> m_Items;
  std::vector<View> m_Views;
  qel_CUtilEye<qel_CGuiInterfDep> m_Active;
  qel_CUtilPtr<qel_CGuiInterfProp> m_Prop;
  qel_CUtilPtrArray<qel_CGuiInterfIlk> m_Ilks;  // level by level
  std::vector<unsigned> m_IlkLevels;            // the level of each of m_Ilks
  qel_CGuiModHostDetect m_Detect;
  std::map<std::string, std::unique_ptr<qel_CGuiTestingOwn>> m_Owns;
  std::map<std::string, qel_CUtilPtr<qel_CUtilSnkChunk>> m_Chunks;
  std::map<std::string, int> m_Icons;
  int m_NextCmd = 20000;
  int m_UndoDepth = 0;
  std::string m_UndoLabel;
  std::vector<std::string> m_Undo;
  std::vector<std::string> m_Redo;
  bool m_HasClip = false;
  std::string m_Clip;
  std::deque<Answer> m_Answers;
  int m_CancelAt = 0;
};

#endif
