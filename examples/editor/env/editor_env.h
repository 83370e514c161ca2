// qel_CEditorEnv: the sample editor's environment, every service of
// qel_CGuiInterfEnv, adapted over the rooms that own each concern:
//   - the project (editor_project.h): paths confined to the project folder,
//     its folders' entries, head chunks (kinds detect on a file's first
//     bytes), the names and marks of tree items;
//   - the chunk store (editor_chunk_store.h): one shared chunk per file,
//     read when first asked for, previews above SizeLimit, compare-and-swap
//     saves, what changed on disk since a file was read;
//   - undo (editor_undo.h; the environment's side in editor_env_undo.cpp):
//     each change as the bytes it removed and inserted, with each
//     document's saved point, which "unsaved" follows;
//   - recovery (editor_recovery.h): unsaved text kept outside the project;
//   - the shell (editor_shell.h): the window as the rooms see it; and the
//     guard (editor_guard.h) every call into a module's code goes through.
// The environment itself holds the kinds, the owners and the views: it
// remembers, through eyes, every node, editing view and panel it was told
// about (editor_viewlist.h, constant time). Several editing views may be
// open at once, one per document, each in a tab of the shell
// (editor_env_edits.cpp); one is the active view, whose document the window
// title names. A file's owner is made when a view of it opens.
//
// A refused path names nothing: look-ups answer null, false or empty, and
// every failed operation leaves its reason in LastError. Saving asks
// (EnvAskYesNo) before replacing a file changed on disk since it was read.
// Headless (self tests, screenshots): prompts give their documented
// default without asking, messages and errors go to the standard streams,
// progress shows nothing.
//
// Ownership: the frame owns the environment and outlives it; the shell, the
// tree and the guard are borrowed; kinds, chunks, owners and the shown
// panel are held by the environment until CloseProject and ReleaseIlks.
//
// Threading: the GUI thread (recovery writes on a thread of its own).
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_ENV_H
#define QEL_EXAMPLES_EDITOR_EDITOR_ENV_H

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/editor_guard.h"
#include "env/editor_detect.h"
#include "env/editor_own.h"
#include "env/editor_shell.h"
#include "project/editor_project.h"
#include "store/editor_chunk_store.h"
#include "store/editor_recovery.h"
#include "undo/editor_undo.h"
#include "env/editor_viewlist.h"
#include "gui/interf/gui_interf_env.h"
#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_module.h"
#include "gui/interf/gui_interf_prop.h"
#include "util/base/util_eye.h"

class qel_CGuiWxTree;
struct stat;
class wxProgressDialog;

class qel_CEditorEnv : public qel_CGuiInterfEnv {
 public:
  // `shell` and `tree` are borrowed and outlive the environment.
  qel_CEditorEnv(qel_CEditorShell* shell, qel_CGuiWxTree* tree);
  // Every call into a module's code goes through `guard` (borrowed, set
  // before the first kind is registered; it outlives the environment's
  // kinds).
  void SetGuard(qel_CEditorCallGuard* guard) { m_Guard = guard; }
  ~qel_CEditorEnv() override;
  qel_CEditorEnv(const qel_CEditorEnv&) = delete;
  qel_CEditorEnv& operator=(const qel_CEditorEnv&) = delete;

  void SetHeadless(bool headless) { m_Headless = headless; }
  // While on, EnvOpenEdit leaves the keyboard where it is: the frame opens
  // the view of an item the user moves to in the tree, and the tree keeps
  // the keys meant for it.
  void SetOpenInBackground(bool on) { m_OpenInBackground = on; }
  bool IsHeadless() const { return m_Headless; }

  // Registers a kind and hands it the environment.
  void AddIlk(qel_CGuiInterfIlk* ilk);
  // Releases every kind (call after CloseProject).
  void ReleaseIlks();

  // --- Modules coming and going (editor_env_modules.cpp) --------------
  // Whether an object's class is a given module's: its code goes with the
  // module, so the object must be gone first.
  using ModuleTest = qel_CEditorShell::ModuleTest;
  // Makes `ilks` the registered kinds, in detection order, with the
  // precedence level of each in `levels` (a qel_EGuiInterfPrecedence; a
  // kind without one is general); a kind not registered before is handed
  // the environment. Detection asks the kinds level by level, from the
  // most specific down, and in the given order within a level.
  void SetIlks(const qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks,
               const std::vector<unsigned>& levels);
  // One line per pair of kinds of one level that both claimed a resource,
  // in the order they were met: "kinds 'A' and 'B' (both <level>) claim
  // <path>; 'A', loaded first, gets it". Each pair is reported once, also
  // to stderr when first met.
  const std::vector<std::string>& ClashLines() const { return m_Detect.ClashLines(); }
  // The project paths of files of the module's kinds with unsaved changes.
  // The open editing view, when it is the module's and has changes, is
  // flushed first so that what it shows counts.
  std::vector<std::string> DirtyPathsOf(const ModuleTest& of);
  // The project paths of every document with unsaved changes, in path
  // order; the open editing view is flushed first, so what it shows counts.
  std::vector<std::string> DirtyPaths();
  // Saves the owners of `paths`; false when one is still dirty afterwards.
  bool SavePaths(const std::vector<std::string>& paths);
  // Drops the unsaved changes of `paths`: their chunks and views take the
  // files' bytes again and their owners are clean.
  void DiscardPaths(const std::vector<std::string>& paths);
  // Ends the editing view (it may not refuse) and the panel when they, or
  // their kinds, are the module's.
  void CloseModuleViews(const ModuleTest& of);
  // Forgets the owners whose kind is the module's and the module's kinds:
  // the environment holds nothing of the module afterwards. Call once its
  // views are closed and its nodes released, and its files saved.
  void DropModuleIlks(const ModuleTest& of);

  // --- Calls into modules' code (editor_env_modules.cpp) --------------
  // Runs `call`, the operation `op` of the module code behind `object` (a
  // kind, node, view or panel) of kind `ilk`, under the modules' guard
  // (qel_CEditorModules::Guard): false when it threw, and the caller then
  // answers as a refusal would.
  bool Guard(const void* object, const qel_CGuiInterfIlk* ilk, const char* op,
             qel_CEditorCallRef call);
  // The same for a dependent the environment was told about (AddDep): its
  // kind is looked up. `dep` may be null (no kind).
  bool GuardDep(qel_CGuiInterfDep* dep, const char* op, qel_CEditorCallRef call);
  // Whether `ilk` is a kind of a failed module: it is asked for nothing new.
  bool IsFailedIlk(const qel_CGuiInterfIlk* ilk) const;
  // Ends the editing view `dep` (DepDestroy) of kind `ilk` (null: looked
  // up); a view that throws there and is a window is destroyed as one.
  void EndView(qel_CGuiInterfDep* dep, const qel_CGuiInterfIlk* ilk = nullptr);

  // --- Recovery (editor_env_recovery.cpp) ------------------------------
  // The project's recovery: what ended sessions left (Recovered), the
  // records of this session. Drop a document's record with Removed(path)
  // when its unsaved text is discarded.
  qel_CEditorRecovery& Recovery() { return m_Recovery; }
  // The document at the normal path `normal` changed (an owner heard of
  // it): its text is kept for recovery a second or two later, pending
  // edits of its editing view included.
  void DocumentChanged(const std::string& normal) { m_Recovery.Changed(normal); }
  // Why the recovered document `doc` conflicts with its file: "changed on
  // disk since it was read", "gone from disk"; empty when it does not.
  std::string ConflictOf(const qel_SEditorRecovered& doc);
  // One line per recovered document, "  <path>" with " (conflict: <why>)";
  // empty when there is none.
  std::string RecoveredText();
  // Opens every recovered document with its recovered text, unsaved: the
  // file on disk is never written. A document whose file changed on disk
  // since its text was read is marked "conflict" (a save asks before it
  // replaces the file); one whose file is gone keeps its text unsaved
  // until it is saved (which writes the file again) or discarded. Answers
  // how many were restored.
  int RestoreRecovered();
  // Removes what the ended sessions left.
  void DiscardRecovered() { m_Recovery.DiscardRecovered(); }

  // Makes `dir` the project; false when it is not a folder (LastError
  // says why).
  bool OpenProject(const std::string& dir);
  // The project folder's handle (-1 without a project); owned by the
  // environment, valid until CloseProject.
  int ProjectFd() const { return m_Project.Fd(); }
  // Closes every editing view (none may refuse) and clears the panel.
  void CloseViews();
  // The open editing view of the normal path `normal`; null when none.
  qel_CGuiInterfDep* EditOf(const std::string& normal) const;
  // Closes the editing views of `normal` and of the paths below it (none
  // may refuse), and the panel when it shows one of them.
  void CloseEditsUnder(const std::string& normal);
  // Closes the views, forgets views, owners, chunks and undo, and leaves no
  // project (the frame empties the tree first).
  void CloseProject();
  // Checks that paths leaving the project name nothing, for every service
  // that takes a path; adds "env.paths: ok" or its failures.
  void SelfTest(qel_CUtilSet<qel_CUtilStr>& results);

  // Remembers that `dep` shows the resource at `path`, of kind `ilk`
  // (borrowed, may be null); constant time (editor_viewlist.h).
  void AddDep(qel_CGuiInterfDep* dep, const std::string& path,
              qel_CGuiInterfIlk* ilk);
  // The owner of the file at `path`, created on first use; null for a path
  // outside the project.
  qel_CEditorOwn* MakeOwn(const std::string& path, qel_CGuiInterfIlk* ilk);
  // Saves every dirty owner; false when one failed.
  bool SaveAll();
  // editor_env_saveas.cpp. Save As: writes the text of the document at
  // `from` (what its views show) as the file at project path `to`, inside
  // the project and through its confinement, compare-and-swap as every
  // save. An existing file at `to` is replaced only when `replace`; else
  // false with `exists` (may be null) set. Refused (false, SaveAsError says
  // why): a folder, a preview of a file above the size limit, a `to` open
  // in a tab or unsaved, a path leading out. The document at `from` is
  // left as it was: the caller has it follow the new file.
  bool SaveDocumentAs(const std::string& from, const std::string& to, bool replace,
                      bool* exists);
  const std::string& SaveAsError() const { return m_SaveAsError; }
  // Whether an owner has unsaved changes.
  bool AnyDirty();
  // Whether the owner of the normal project path `normal` has unsaved
  // changes; a look-up of owners only, the path is not checked.
  bool IsDirtyPath(const std::string& normal) const;
  // The owner of `normal` turned dirty or clean: its tree item, the panel
  // showing it and the window title show it.
  void DirtyChanged(const std::string& normal);
  // The normal project path of the active editing view; empty when none.
  const std::string& EditPath() const { return m_EditPath; }
  // The undo history, for the frame and for tests.
  qel_CEditorUndo& History() { return m_History; }

  // One entry of a project folder as the tree shows it.
  using Entry = qel_CEditorProject::Entry;
  // The entries of the folder `folder` that stay inside, sorted by name
  // (qel_CEditorProject::List); false when it cannot be read.
  bool ListEntries(const std::string& folder, std::vector<Entry>& entries) {
    return m_Project.List(folder, entries);
  }
  // The same in parts (qel_CEditorProject::ListStart and ListMore).
  using Reading = qel_CEditorProject::Reading;
  std::unique_ptr<Reading> ListStart(const std::string& folder) {
    return m_Project.ListStart(folder);
  }
  bool ListMore(Reading& reading, std::chrono::steady_clock::time_point until) {
    return m_Project.ListMore(reading, until);
  }
  // While `entries` of `folder` are inserted into the tree, EnvIsFolder
  // answers from them (qel_CEditorProject::UseListing); null ends it.
  void UseListing(const std::string* folder, const std::vector<Entry>* entries) {
    m_Project.UseListing(folder, entries);
  }
  // A new chunk, not shared, of the first `max` bytes of the file at
  // `path`, for detection; null when it cannot be read.
  qel_CUtilPtr<qel_CUtilSnkChunk> HeadChunk(const std::string& path, int max) {
    return m_Project.HeadChunk(path, max);
  }
  // Kinds that detect by bytes see this many of a file's first bytes.
  static const int kHeadBytes = 8192;
  // The kind of the entry at `path` (`folder`: it is a folder), asked
  // level by level (SetIlks); within a level the first kind that claims
  // the entry, by its path or by its first bytes, gets it. A kind is asked
  // the path first, and the bytes after; a folder by path only. For a file
  // whose first bytes are not UTF-8 text, a kind is asked the bytes first,
  // and below the specific level every kind's claim of the bytes comes
  // before any claim by name, so that a general kind that knows the name
  // (text) does not take bytes it could not show.
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectIlk(const std::string& path, bool folder);
  // Files larger than this many bytes open as read-only previews.
  void SetSizeLimit(long long bytes) { m_Store.SetSizeLimit(bytes); }
  long long SizeLimit() const { return m_Store.SizeLimit(); }
  // Whether the shared chunk of `path` is a preview of a larger file.
  bool IsPreview(const std::string& path) const;
  // Whether the file at `path` may be changed (it is inside, writable and
  // no preview); false with the reason in LastError.
  bool CanModify(const std::string& path);
  // Marks the items of files read into chunks that changed on disk since
  // ("changed on disk") or are gone ("gone"), and clears the mark of those
  // that are as read again; answers how many are marked. The folder watch
  // calls it when a change is reported and when the window is activated.
  int CheckDisk();
  // Shows `mark` ("changed on disk", "gone") after the name of the item of
  // the normal path `normal`; "" shows the name alone. The folder watch
  // marks entries gone that no file was read of.
  void MarkPath(const std::string& normal, const std::string& mark);
  // The same for `item`, known to show `normal` (no look-up of the item:
  // a walk of its siblings, which a folder's check would do for each of
  // thousands of entries).
  void MarkPath(const std::string& normal, const std::string& mark, const wxTreeItemId& item);
  // The mark shown on the item of `normal`; empty when none.
  std::string MarkOf(const std::string& normal) const { return m_Project.MarkOf(normal); }
  // Whether the folder at `normal` is gone (qel_CEditorProject::IsFolderGone).
  bool IsFolderGone(const std::string& normal) const;
  // Whether the normal path `normal`, or a path below it, is a document:
  // a file read into a chunk, one with an owner, or the open view's.
  bool HoldsDocument(const std::string& normal) const;
  // Forgets the marks of `normal` and of every path below it (their items
  // are gone).
  void ForgetMarks(const std::string& normal);
  // The reason of the last failed file operation.
  const std::string& LastError() const { return m_Project.LastError(); }

  // --- The tree's file operations (editor_env_fileops.cpp) ------------
  // The project's confined paths; valid until CloseProject.
  const qel_CEditorPaths& Paths() const { return m_Project.Paths(); }
  // The entry at the normal path `normal` as a listing gives it; false
  // when there is none inside.
  bool EntryOf(const std::string& normal, Entry& entry) const {
    return m_Project.EntryOf(normal, entry);
  }
  // Before the entry at `normal` moves or goes: every view showing it, or
  // something below it, hands its pending edits to its chunk.
  void FlushUnder(const std::string& normal);
  // The documents at or below `normal` with unsaved changes (views
  // flushed first), in path order.
  std::vector<std::string> DirtyUnder(const std::string& normal);
  // After the entry at `from` moved to `to`: the views below `from` are
  // closed, and everything kept by path (owners and their unsaved state,
  // chunks, undo, recovery records, marks) follows to `to`.
  void FollowMove(const std::string& from, const std::string& to);
  // The kind that owns the document at `normal` now (its owner's); null
  // when it has no owner.
  qel_CGuiInterfIlk* OwnerIlkOf(const std::string& normal) const;
  // After the entry at `normal` went (or took another kind): its views
  // close and what is kept by path at or below it is forgotten. Only for
  // entries without unsaved changes (DirtyUnder is empty).
  void ForgetUnder(const std::string& normal);

  // The name on disk of the entry an item stands for, when its text is not
  // that name (names that are not UTF-8 are shown with U+FFFD, entries that
  // cannot be read carry a mark); the lister sets it, item deletion forgets.
  void SetItemName(const wxTreeItemId& item, const std::string& name);
  // The name of the entry that `item` stands for.
  std::string NameOfItem(const wxTreeItemId& item);
  void ForgetItem(const wxTreeItemId& item);

  // --- qel_CGuiInterfEnv ---------------------------------------------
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
  // Opens the editing view of `path` in a new tab, or finds the one open,
  // and makes it the active one; it takes the keyboard (DepActivate) unless
  // SetOpenInBackground is on.
  qel_CGuiInterfDep* EnvOpenEdit(const qel_CUtilStr& path) override;
  // Closes an open editing view (DepFinish may refuse, then DepDestroy) and
  // its tab; the other views stay.
  bool EnvCloseEdit(qel_CGuiInterfDep* dep) override;
  qel_CGuiInterfDep* EnvGetActiveDep() override;
  void EnvActivateDep(qel_CGuiInterfDep* dep) override;
  // The caller has initialised the panel (PropInit).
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
  // The normal form of a project path that stays inside; false otherwise.
  bool Normal(const qel_CUtilStr& path, std::string& normal) const;
  // After a rename of `from` to `to`: everything kept by path under `from`
  // (owners, chunks, undo bytes, read states, marks) moves under `to`.
  void MovePaths(const std::string& from, const std::string& to);
  // Recovery's snapshot: the unsaved text of `path` and the state of its
  // file when read; false when it has no unsaved changes.
  bool RecoverySnapshot(const std::string& path, std::string& text,
                        qel_SEditorFileState& state);
  // Re-shows `chunk` in every view of `path` except `source`.
  void RefreshViews(const std::string& path, qel_CGuiInterfDep* source);
  // The history learns that `normal` is open for editing in `edit`, and
  // its text `chunk` when the document is clean and may be changed.
  void OpenInHistory(const std::string& normal, qel_CUtilSnkChunk* chunk,
                     qel_CGuiInterfDep* edit);
  // Records the change of `chunk`, the shared chunk of `path`, in the
  // history; the first change of a clean document takes the file's bytes
  // as the text before it. False when the chunk holds the text the
  // history knew (nothing moved).
  bool RecordChange(qel_CUtilSnkChunk* chunk, const std::string& path);
  // The owner of `path` is dirty unless the history is at its saved point.
  void FollowHistory(const std::string& path);
  // Undo or redo: the open view's pending edits are recorded first, then
  // the documents the step touched are shown with their new text.
  bool StepHistory(bool undo);
  // Says in the status bar when the memory limit dropped old steps.
  void TellDropped();
  // editor_env_edits.cpp. Whether an open editing view shows `normal` or a
  // path below it.
  bool HoldsEditUnder(const std::string& normal) const;
  // Has the open editing views that are the module's (or of its kinds)
  // hand over their pending edits (DepFlush); only the dirty ones when
  // `dirtyOnly`.
  void FlushEdits(const ModuleTest& of, bool dirtyOnly);
  // Forgets the open view at `at` in m_Edits (not ending it); EndEdit also
  // ends it (DepFinish, which may not refuse, and DepDestroy) and drops its
  // tab.
  void ForgetEdit(size_t at);
  void EndEdit(size_t at);
  // Makes `edit` the active view, with the keyboard unless
  // SetOpenInBackground is on.
  void Activate(qel_CGuiInterfDep* edit);

  qel_CEditorShell* m_Shell;
  qel_CEditorCallGuard* m_Guard = nullptr;
  qel_CGuiWxTree* m_Tree;
  bool m_Headless = false;
  bool m_OpenInBackground = false;
  // The rooms the environment adapts: the project folder, its files as
  // chunks (borrowing the project), and the undo history below.
  qel_CEditorProject m_Project;
  qel_CEditorChunkStore m_Store;
  qel_CGuiModHostDetect::Kinds Kinds() const { return {m_Ilks, m_IlkLevels}; }

  qel_CUtilPtrArray<qel_CGuiInterfIlk> m_Ilks;
  std::vector<unsigned> m_IlkLevels;  // the level of each of m_Ilks
  qel_CEditorDetect m_Detect{*this};
  qel_CEditorViewList m_Views;
  std::map<std::string, std::unique_ptr<qel_CEditorOwn>> m_Owns;
  // The open editing views in the order they opened, one per document:
  // each watched, with its address kept to find its tab once it is gone.
  struct OpenEdit {
    qel_CUtilEye<qel_CGuiInterfDep> dep;
    qel_CGuiInterfDep* raw = nullptr;
    std::string path;
  };
  std::vector<OpenEdit> m_Edits;
  // The active editing view (the tab shown) and its path.
  qel_CUtilEye<qel_CGuiInterfDep> m_Edit;
  std::string m_EditPath;
  std::string m_SaveAsError;
  qel_CUtilEye<qel_CGuiInterfDep> m_Active;
  qel_CUtilPtr<qel_CGuiInterfProp> m_Prop;
  int m_NextCmdId;
  int m_SaveCmd = -1;  // the owners' "Save" item
  qel_CEditorUndo m_History;
  bool m_Applying = false;
  wxProgressDialog* m_Progress = nullptr;
  // Last: its worker ends first, while the environment it reads lives.
  qel_CEditorRecovery m_Recovery;
};

#endif
