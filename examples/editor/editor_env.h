// qel_CEditorEnv: the sample editor's environment, every service of
// qel_CGuiInterfEnv implemented on the editor's frame, tree and project
// folder.
//
// Paths: project paths pass qel_CEditorPaths; a refused path names nothing,
// so look-ups answer null, false or empty and no file outside the project
// is touched. Writes are atomic: the bytes go to a temporary file next to
// the target, which then replaces it; a failed write leaves the old file.
//
// Chunks: every file is one chunk, named after its project path; the
// environment keeps each chunk it hands out in a cache, so every holder of
// a path shares one chunk. "file#chunk" names nothing (files here hold no
// inner chunks). Undo records the bytes of each chunk before a change.
//
// Views: the environment remembers, through eyes, every node, editing view
// and panel it was told about (the path and kind each one shows), to answer
// the by-dependent look-ups and to refresh the other views of a changed
// chunk. One editing view is open at a time, in the frame's middle area.
//
// Headless (self tests, screenshots): prompts give their documented
// default without asking, messages and errors go to the standard streams,
// progress shows nothing.
//
// Ownership: the frame owns the environment and outlives it; kinds, chunks,
// owners and the shown panel are held by the environment until CloseProject
// and ReleaseIlks.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_ENV_H
#define QEL_EXAMPLES_EDITOR_EDITOR_ENV_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor_own.h"
#include "editor_paths.h"
#include "editor_viewlist.h"
#include "gui/interf/gui_interf_env.h"
#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_prop.h"
#include "util/base/util_eye.h"

class qel_CEditorFrame;
class qel_CGuiWxTree;
class wxProgressDialog;

class qel_CEditorEnv : public qel_CGuiInterfEnv {
 public:
  // `frame` and `tree` are borrowed and outlive the environment.
  qel_CEditorEnv(qel_CEditorFrame* frame, qel_CGuiWxTree* tree);
  ~qel_CEditorEnv() override;
  qel_CEditorEnv(const qel_CEditorEnv&) = delete;
  qel_CEditorEnv& operator=(const qel_CEditorEnv&) = delete;

  void SetHeadless(bool headless) { m_Headless = headless; }
  bool IsHeadless() const { return m_Headless; }

  // Registers a kind and hands it the environment.
  void AddIlk(qel_CGuiInterfIlk* ilk);
  // Releases every kind (call after CloseProject).
  void ReleaseIlks();

  // Makes `dir` the project; false when it is not a folder.
  bool OpenProject(const std::string& dir);
  // Closes the editing view (it may not refuse) and clears the panel.
  void CloseViews();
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
  // Whether an owner has unsaved changes.
  bool AnyDirty();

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
  qel_CGuiInterfDep* EnvOpenEdit(const qel_CUtilStr& path) override;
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
  // A change group: the bytes of each changed chunk before and after.
  struct UndoChange {
    qel_CUtilPtr<qel_CUtilSnkChunk> chunk;
    std::vector<unsigned char> before;
    std::vector<unsigned char> after;
  };
  struct UndoGroup {
    std::string label;
    std::vector<UndoChange> changes;
  };

  // The normal form of a project path that stays inside; false otherwise.
  bool Normal(const qel_CUtilStr& path, std::string& normal) const;
  // Re-shows `chunk` in every view of `path` except `source`.
  void RefreshViews(const std::string& path, qel_CGuiInterfDep* source);
  // Takes a group back (undo) or applies it again (redo).
  void ApplyGroup(const UndoGroup& group, bool undo);
  void RecordChange(qel_CUtilSnkChunk* chunk, const std::string& path);

  qel_CEditorFrame* m_Frame;
  qel_CGuiWxTree* m_Tree;
  bool m_Headless = false;
  qel_CEditorPaths m_Paths;
  qel_CUtilPtrArray<qel_CGuiInterfIlk> m_Ilks;
  qel_CEditorViewList m_Views;
  std::map<std::string, std::unique_ptr<qel_CEditorOwn>> m_Owns;
  // Shared chunks, and the bytes each had after its last recorded change.
  std::map<std::string, qel_CUtilPtr<qel_CUtilSnkChunk>> m_Chunks;
  std::map<std::string, std::vector<unsigned char>> m_Known;
  qel_CUtilEye<qel_CGuiInterfDep> m_Edit;
  std::string m_EditPath;
  qel_CUtilEye<qel_CGuiInterfDep> m_Active;
  qel_CUtilPtr<qel_CGuiInterfProp> m_Prop;
  int m_NextCmdId;
  int m_SaveCmd = -1;  // the owners' "Save" item
  int m_UndoDepth = 0;
  std::vector<UndoGroup> m_Undo;
  std::vector<UndoGroup> m_Redo;
  bool m_Applying = false;
  wxProgressDialog* m_Progress = nullptr;
};

#endif
