// qel_CGuiInterfEnv: the environment, the editor's services to the kinds,
// nodes and panels it hosts.
//
// A kind receives it in IlkInit, a node in NodeInit, a panel in PropInit, as
// a borrowed pointer. Every operation is abstract: the editor implements all
// of them; this library declares them and calls none.
//
// Conventions of the operations:
// - Paths are project paths: '/'-separated, relative to the project folder
//   (EnvGetProjectPath). A path that leaves the project ("..", an absolute
//   path elsewhere) names nothing: look-ups answer null, false or empty, and
//   nothing outside the project is read, written or renamed.
// - Results that are ids, lists or several texts come first, as non-const
//   references; inputs follow as const references. A list result is appended
//   to, not cleared.
// - Raw pointers that are passed in (dependents, chunks, kinds, panels) are
//   borrowed for the call: the environment takes no ownership, and keeps a
//   counted object beyond the call only through a qel_CUtilPtr of its own.
// - Raw pointers that are returned are borrowed; counted pointers that are
//   returned hand the caller its own reference.
// - Prompts answer their documented default without asking when the editor
//   runs without a user (headless runs, self tests).
//
// Lifetime: watchable (virtual qel_CUtilEyeBase), not counted; a holder that
// keeps the pointer beyond an initialisation call watches it with an eye.
//
// Threading: the editor's GUI thread only.
#ifndef QEL_GUI_INTERF_GUI_INTERF_ENV_H
#define QEL_GUI_INTERF_GUI_INTERF_ENV_H

#include <wx/treebase.h>

#include "gui/interf/gui_interf_api.h"
#include "util/base/util_array.h"
#include "util/base/util_eyebase.h"
#include "util/base/util_ptr.h"
#include "util/base/util_ptrarray.h"
#include "util/base/util_snk.h"
#include "util/base/util_str.h"

class wxWindow;
class qel_CGuiInterfDep;
class qel_CGuiInterfIlk;
class qel_CGuiInterfNode;
class qel_CGuiInterfOwn;
class qel_CGuiInterfProp;
class qel_CGuiInterfTree;

class QEL_GUI_INTERF_API qel_CGuiInterfEnv : public virtual qel_CUtilEyeBase {
 public:
  qel_CGuiInterfEnv();
  // A new object with no eyes attached.
  qel_CGuiInterfEnv(const qel_CGuiInterfEnv& other);
  // Keeps this object's eyes; there is nothing else to assign.
  qel_CGuiInterfEnv& operator=(const qel_CGuiInterfEnv& other);

  // --- Windows and messages -------------------------------------------
  // The editor's main window; never null while the editor runs.
  virtual wxWindow* EnvGetMainWnd() = 0;
  // The parent window for editing views.
  virtual wxWindow* EnvGetEditParentWnd() = 0;
  // The parent window for property panels.
  virtual wxWindow* EnvGetPropParentWnd() = 0;
  // Shows `text` in the status line.
  virtual void EnvSetStatusText(const qel_CUtilStr& text) = 0;
  // The text the status line shows.
  virtual qel_CUtilStr EnvGetStatusText() = 0;
  // Tells the user something; returns once it has been shown.
  virtual void EnvShowMessage(const qel_CUtilStr& title,
                              const qel_CUtilStr& text) = 0;
  // Reports an error to the user (and to the editor's log).
  virtual void EnvReportError(const qel_CUtilStr& text) = 0;

  // --- Tree and selection ---------------------------------------------
  // The facade of the editor's resource tree; borrowed.
  virtual qel_CGuiInterfTree* EnvGetTree() = 0;
  // Writes the tree's root item into `result`.
  virtual void EnvGetRootItem(wxTreeItemId& result) = 0;
  // Writes the selected item into `result` (invalid when none).
  virtual void EnvGetSelection(wxTreeItemId& result) = 0;
  // Selects `item` and shows it.
  virtual void EnvSetSelection(const wxTreeItemId& item) = 0;
  // The node of the selected item, borrowed; null when none.
  virtual qel_CGuiInterfNode* EnvGetSelectedNode() = 0;
  // Writes the item that shows the resource at `path` into `result`
  // (invalid when none).
  virtual void EnvFindItemOfPath(wxTreeItemId& result,
                                 const qel_CUtilStr& path) = 0;
  // The project path of the resource `item` shows; empty when none.
  virtual qel_CUtilStr EnvGetPathOfItem(const wxTreeItemId& item) = 0;
  // Re-reads the text, icon and bold state of `item` from its owner.
  virtual void EnvRefreshItem(const wxTreeItemId& item) = 0;

  // --- Owners and views -----------------------------------------------
  // The owner of the resource at `path`, borrowed; null when none.
  virtual qel_CGuiInterfOwn* EnvGetOwnOfPath(const qel_CUtilStr& path) = 0;
  // The owner that holds `dep`, borrowed; null when none.
  virtual qel_CGuiInterfOwn* EnvGetOwnOfDep(qel_CGuiInterfDep* dep) = 0;
  // Opens (or finds) the editing view of the resource at `path`, borrowed;
  // null when no kind edits it.
  virtual qel_CGuiInterfDep* EnvOpenEdit(const qel_CUtilStr& path) = 0;
  // Closes an editing view through DepFinish and DepDestroy; false when the
  // view refused to finish or is not open. After true, `dep` may be gone.
  virtual bool EnvCloseEdit(qel_CGuiInterfDep* dep) = 0;
  // The active view, borrowed; null when none.
  virtual qel_CGuiInterfDep* EnvGetActiveDep() = 0;
  // Makes `dep` the active view.
  virtual void EnvActivateDep(qel_CGuiInterfDep* dep) = 0;
  // Shows `prop` in the property area (the editor takes its own reference);
  // null clears the area.
  virtual void EnvShowProp(qel_CGuiInterfProp* prop) = 0;

  // --- Kinds ------------------------------------------------------------
  // Appends every registered kind to `result`.
  virtual void EnvGetIlkArray(qel_CUtilPtrArray<qel_CGuiInterfIlk>& result) = 0;
  // The kind that detects the resource at `path`; null when none.
  virtual qel_CUtilPtr<qel_CGuiInterfIlk> EnvFindIlkOfPath(
      const qel_CUtilStr& path) = 0;
  // The kind that detects `chunk`; null when none or for null.
  virtual qel_CUtilPtr<qel_CGuiInterfIlk> EnvFindIlkOfChunk(
      qel_CUtilSnkChunk* chunk) = 0;
  // The kind whose view `dep` is, borrowed; null when unknown.
  virtual qel_CGuiInterfIlk* EnvGetIlkOfDep(qel_CGuiInterfDep* dep) = 0;

  // --- Project files --------------------------------------------------
  // The project folder, as an absolute file-system path.
  virtual qel_CUtilStr EnvGetProjectPath() = 0;
  // The absolute file-system path of a project path; empty when the path
  // leaves the project.
  virtual qel_CUtilStr EnvResolvePath(const qel_CUtilStr& path) = 0;
  // Whether a file or folder exists at the project path.
  virtual bool EnvPathExists(const qel_CUtilStr& path) = 0;
  // Whether the project path names a folder.
  virtual bool EnvIsFolder(const qel_CUtilStr& path) = 0;
  // Appends the names of the entries of the folder at `path`, sorted.
  virtual void EnvListFolder(qel_CUtilArray<qel_CUtilStr>& result,
                             const qel_CUtilStr& path) = 0;
  // The contents of the file at `path` as a new chunk named after the path;
  // null when it cannot be read.
  virtual qel_CUtilPtr<qel_CUtilSnkChunk> EnvReadFile(
      const qel_CUtilStr& path) = 0;
  // Replaces the file at `path` with the bytes of `chunk`; false on failure.
  // The old contents stay intact when writing fails.
  virtual bool EnvWriteFile(const qel_CUtilStr& path,
                            qel_CUtilSnkChunk* chunk) = 0;
  // Renames a file or folder inside the project; false on failure.
  virtual bool EnvRenamePath(const qel_CUtilStr& from,
                             const qel_CUtilStr& to) = 0;
  // Tells every view that the file at `path` changed outside the editor.
  virtual void EnvFileChanged(const qel_CUtilStr& path) = 0;

  // --- Chunks ---------------------------------------------------------
  // The chunk that `path` names ("file" or "file#chunk"), shared with every
  // other holder; null when none.
  virtual qel_CUtilPtr<qel_CUtilSnkChunk> EnvFindChunk(
      const qel_CUtilStr& path) = 0;
  // The path of a chunk the editor holds; empty when unknown.
  virtual qel_CUtilStr EnvGetChunkPath(qel_CUtilSnkChunk* chunk) = 0;
  // Appends the names of the chunks of the file at `path`.
  virtual void EnvListChunks(qel_CUtilArray<qel_CUtilStr>& result,
                             const qel_CUtilStr& path) = 0;
  // `source` changed `chunk`: refresh every other view of it and mark its
  // owner dirty. `source` may be null.
  virtual void EnvChunkChanged(qel_CUtilSnkChunk* chunk,
                               qel_CGuiInterfDep* source) = 0;
  // Writes `chunk` back to the file it came from; false on failure.
  virtual bool EnvSaveChunk(qel_CUtilSnkChunk* chunk) = 0;

  // --- Icons ----------------------------------------------------------
  // Registers the icon `name`, loaded from the project path `file`, or
  // from the bytes of `file` when it is a data URI ("data:[<media
  // type>][;base64],<bytes>", gui_interf_resource.h), which needs no
  // project: a kind registers its embedded icons in IlkInit. False when
  // the bytes cannot be read as an image. A name registered again is
  // replaced.
  virtual bool EnvRegisterIcon(const qel_CUtilStr& name,
                               const qel_CUtilStr& file) = 0;
  // The index of icon `name` in the tree's image list; -1 for none.
  virtual int EnvGetIconIdx(const qel_CUtilStr& name) = 0;

  // --- Commands -------------------------------------------------------
  // Reserves `count` consecutive command numbers for DepOwnMenuItems and
  // DepCmd and returns the first; -1 when `count` is not positive or the
  // range is exhausted.
  virtual int EnvAllocCmdIds(int count) = 0;

  // --- Undo -----------------------------------------------------------
  // Starts a group of changes that undo takes back in one step; groups nest.
  virtual void EnvUndoBegin(const qel_CUtilStr& label) = 0;
  // Ends the innermost group.
  virtual void EnvUndoEnd() = 0;
  // Whether EnvUndo has a group to take back.
  virtual bool EnvCanUndo() = 0;
  // Whether EnvRedo has an undone group to redo.
  virtual bool EnvCanRedo() = 0;
  // Takes back the last group; false when there is none.
  virtual bool EnvUndo() = 0;
  // Redoes the last undone group; false when there is none.
  virtual bool EnvRedo() = 0;

  // --- Clipboard ------------------------------------------------------
  // Puts `text` on the clipboard; false when the clipboard is unavailable.
  virtual bool EnvClipboardSetText(const qel_CUtilStr& text) = 0;
  // Writes the clipboard's text into `result`; false (result untouched)
  // when it holds none.
  virtual bool EnvClipboardGetText(qel_CUtilStr& result) = 0;
  // Whether the clipboard holds text.
  virtual bool EnvClipboardHasText() = 0;

  // --- Prompts --------------------------------------------------------
  // Asks a yes/no question; headless: false.
  virtual bool EnvAskYesNo(const qel_CUtilStr& title,
                           const qel_CUtilStr& question) = 0;
  // Asks for a text, offering `initial`; false (result untouched) when the
  // user cancels; headless: false.
  virtual bool EnvAskText(qel_CUtilStr& result, const qel_CUtilStr& prompt,
                          const qel_CUtilStr& initial) = 0;
  // Asks for a project path to open, or to save to when `forSave`; false
  // (result untouched) when the user cancels; headless: false.
  virtual bool EnvAskPath(qel_CUtilStr& result, const qel_CUtilStr& prompt,
                          bool forSave) = 0;

  // --- Progress of long work ------------------------------------------
  // Starts showing progress of `total` steps (0: unknown).
  virtual void EnvProgressBegin(const qel_CUtilStr& title, int total) = 0;
  // `done` steps are done; false when the user asked to cancel.
  virtual bool EnvProgressStep(int done) = 0;
  // Ends the progress display.
  virtual void EnvProgressEnd() = 0;

  // Declared after the operations, so that they take the first slots.
  ~qel_CGuiInterfEnv() override;
};

#endif
