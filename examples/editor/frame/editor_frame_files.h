// qel_CEditorFrameFiles: the tree's file operations (File > New file, New
// folder; Edit > Rename, Duplicate, Move to trash; dragging an item onto a
// folder; the same in an item's context menu and as keys in the tree).
//
// Each is checked by the project's confinement (qel_CEditorFileOps),
// recorded for Edit > Undo in the tree, and shown in the tree at once: the
// item of a moved entry goes and the entry's new item is placed in name
// order (the folder watch then finds it there). A document at or below a
// moved entry follows it (views, tabs, unsaved text, undo, recovery); one
// whose kind would change with its name while it has unsaved changes is
// not renamed. Failures say why (EnvReportError) and change nothing.
//
// Ownership and lifetime: the frame makes this before its menus and owns
// it; it lives exactly as long as the frame. The host (the frame), the
// environment, the facade and the folder watch are borrowed, and so are the
// tree control, the lister and the tabs that BindTree hands it once the
// panes are made (no operation runs before).
//
// Threading: the GUI thread.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_FRAME_FILES_H
#define QEL_EXAMPLES_EDITOR_EDITOR_FRAME_FILES_H

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/treebase.h>

#include <set>
#include <string>
#include <vector>

#include "undo/editor_fileundo.h"

class qel_CEditorEnv;
class qel_CEditorFolderWatch;
class qel_CEditorFrameTabs;
class qel_CEditorLister;
class qel_CGuiWxTree;
class wxFrame;
class wxKeyEvent;
class wxMenu;
class wxTreeCtrl;
class wxTreeEvent;

class qel_CEditorFrameFiles {
 public:
  // What the file operations need of the frame that owns them.
  class Host {
   public:
    // The frame's window: its menu commands, delayed calls and dialogs.
    virtual wxFrame* FilesWindow() = 0;
    // Whether the frame is shut down: a delayed operation is dropped.
    virtual bool FilesShut() const = 0;
    // Whether no prompts or dialogs are shown (qel_CEditorFrame's
    // `headless`).
    virtual bool FilesHeadless() const = 0;
    // Lists the folder of `item` now, unless it is listed already.
    virtual void FilesListFolder(const wxTreeItemId& item) = 0;
    // Ends the node of `item` and deletes the item with those below it.
    virtual void FilesDestroyItem(const wxTreeItemId& item) = 0;
    // Expands the folders above `path` and selects its item (RevealPath);
    // selects the item of `path` (SelectPath). False when there is none.
    virtual bool FilesRevealPath(const std::string& path) = 0;
    virtual bool FilesSelectPath(const std::string& path) = 0;
    // The status bar's counts follow the tree.
    virtual void FilesUpdateStatus() = 0;

   protected:
    ~Host() = default;
  };

  qel_CEditorFrameFiles(Host& host, qel_CEditorEnv& env, qel_CGuiWxTree& facade,
                        qel_CEditorFolderWatch& watch);

  // Renames the entry at `path` to `name` in its folder.
  bool RenamePath(const std::string& path, const std::string& name);
  // Moves the entry at `path` into the folder `folder` (drag and drop).
  bool MovePath(const std::string& path, const std::string& folder);
  // Makes an empty file or folder `name` in `folder`, selects it.
  bool MakePath(const std::string& folder, const std::string& name, bool isFolder);
  // Copies the entry at `path` beside it ("name copy.ext"), selects it.
  bool DuplicatePath(const std::string& path);
  // Asks (naming the entry), then moves the entry at `path` to the desktop
  // trash; headless, nothing is asked and nothing is moved. Refused while
  // it holds unsaved changes.
  bool TrashPath(const std::string& path);
  // Undoes (redoes) the last file operation; false with the reason when it
  // cannot be.
  bool StepFiles(bool undo);
  // The history of the file operations; the reason of the last refusal.
  qel_CEditorFileUndo& History() { return m_FileUndo; }
  const std::string& LastError() const { return m_FileError; }
  // The labels of the context menu of `item`, as it would show them
  // (" (disabled)" after one that is greyed out).
  std::vector<std::string> ItemMenuLabels(const wxTreeItemId& item);

  // The file menus' items (File: New file, New folder; Edit: Rename,
  // Duplicate, Move to trash), their commands bound on the frame.
  void AddMenuItems(wxMenu* file, wxMenu* edit);
  // Once the panes are made: the tree's label editing and dragging, and
  // the parts the operations work on.
  void BindTree(wxTreeCtrl* tree, qel_CEditorLister* lister, qel_CEditorFrameTabs* tabs);
  // F2, Delete, Ctrl+D in the tree; true when the key was one of them.
  bool OnKey(wxKeyEvent& event);
  // Ctrl+Z, Ctrl+Y while the tree has the keyboard: true when it was the
  // file history's to answer.
  bool OnUndo(bool undo);
  // The tree's context menu of `item`: the commands that apply to it.
  void ShowItemMenu(const wxTreeItemId& item, const wxPoint& at);
  // After the entry at `from` moved to `to` on disk: what is kept follows,
  // its item goes, its new item is placed (and selected with `select`).
  void Placed(const std::string& from, const std::string& to, bool select);
  // The entry at `path` appeared (its item placed) or went (its item and
  // what is kept of it go).
  void Appeared(const std::string& path, bool select);
  void Went(const std::string& path);

 private:
  // Fills `menu` with the commands that apply to `item`; `depCmds` gets the
  // ids that are its node's.
  void FillItemMenu(const wxTreeItemId& item, wxMenu& menu, std::set<int>& depCmds);
  // The folder the new entries go to: the selected folder, or the
  // selected file's.
  std::string TargetFolder();
  // Starts editing a name in place: of the selected item (rename), or of
  // a new item in the target folder.
  void StartRename();
  void StartNew(bool isFolder);
  void OnBeginLabelEdit(wxTreeEvent& event);
  void OnEndLabelEdit(wxTreeEvent& event);
  void OnBeginDrag(wxTreeEvent& event);
  void OnEndDrag(wxTreeEvent& event);
  // Whether the kind of the entry moved from `from` to `to` stays; when
  // not, a document with unsaved changes is moved back (false, `reason`),
  // a clean one is forgotten to be opened by its new kind.
  bool KindFollows(const std::string& from, const std::string& to, std::string& reason);
  // Tells the user `what` failed and why.
  bool Refuse(const std::string& what, const std::string& reason);

  Host& m_Host;
  qel_CEditorEnv& m_Env;
  qel_CGuiWxTree& m_Tree;
  qel_CEditorFolderWatch& m_FolderWatch;
  wxTreeCtrl* m_Ctrl = nullptr;
  qel_CEditorLister* m_Lister = nullptr;
  qel_CEditorFrameTabs* m_Tabs = nullptr;
  // The history, the last refusal, the item whose name is edited in place
  // (a new one for New file or folder), what it makes, and the item
  // dragged.
  qel_CEditorFileUndo m_FileUndo;
  std::string m_FileError;
  enum class NameEdit { kNone, kRename, kNewFile, kNewFolder };
  NameEdit m_NameEdit = NameEdit::kNone;
  wxTreeItemId m_NameItem;
  std::string m_NameFolder;
  wxString m_NameShown;  // the renamed item's text before, marks and all
  wxTreeItemId m_Dragged;
  int m_FileIds[5] = {};
};

#endif
