// The parts shared by the sample kinds' views: the tree node, the base of
// the editing views, the base of the property panels and the context menu.
// They reach the editor only through qel_CGuiInterfEnv, so every module
// links them without knowing which editor hosts it.
//
// Every view keeps the environment and its owner through eyes (they may go
// first), and its chunk through a counted pointer. The kinds allocate a
// block of command numbers in IlkInit and hand its start to their views.
//
// A self test adds one line per view to the result set, "<kind>.<view>: ..."
// (qel_CEditorCheck). The checks run on the real tree and files of the
// loaded project and change nothing that outlives the test.
#ifndef QEL_EXAMPLES_EDITOR_EDITOR_VIEW_H
#define QEL_EXAMPLES_EDITOR_EDITOR_VIEW_H

#include <wx/panel.h>
#include <wx/weakref.h>

#include <string>
#include <utility>
#include <vector>

#include "editor_check.h"
#include "gui/interf/gui_interf_dep.h"
#include "gui/interf/gui_interf_env.h"
#include "gui/interf/gui_interf_ilk.h"
#include "gui/interf/gui_interf_node.h"
#include "gui/interf/gui_interf_own.h"
#include "gui/interf/gui_interf_prop.h"
#include "util/base/util_eye.h"
#include "util/base/util_ptr.h"
#include "util/base/util_ptrbase.h"

class wxStaticText;

// The first item of the project tree whose node is of kind `ilk`, found by
// a walk through the facade; false when there is none.
bool qel_EditorFindItemOfIlk(qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk,
                             wxTreeItemId& result);

// Shows the context menu of `dep` on `wnd` at `pos`: the view's own items,
// then its owner's, and runs the chosen command on whichever added it.
void qel_EditorPopupMenu(qel_CGuiInterfDep* dep, qel_CGuiInterfOwn* own,
                         wxWindow* wnd, const wxPoint& pos);

// What every node of one kind shares: the kind's environment and the kind
// (watched), its tag ("text", "folder"...; a string that outlives the
// kind) and its first command number. A kind makes one in IlkInit and hands
// it to every node it creates, so a node carries one pointer for them.
// Counted: it lives while the kind or one of its nodes holds it.
struct qel_CEditorNodeKind : public qel_CUtilPtrBase {
  qel_CUtilEye<qel_CGuiInterfEnv> env;
  qel_CUtilEye<qel_CGuiInterfIlk> ilk;
  const char* tag = "";
  int firstCmd = -1;
};

// The shared part of the nodes of `ilk`; command numbers `firstCmd` and
// `firstCmd` + 1 are the nodes'.
qel_CUtilPtr<qel_CEditorNodeKind> qel_EditorNodeKind(
    qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk, const char* tag, int firstCmd);

// The tree node of every sample kind. Its path is its item's (the text
// given to NodeInit names the same resource); its menu copies the path and
// renames the resource. Its owner is the one the environment has for it.
// Small: the kind's part is shared, the path lives in the tree, and it
// keeps no chunk (it shows no bytes).
class qel_CEditorNode : public qel_CGuiInterfNode {
 public:
  // A node of the kind `kind` (null: a node that answers neutrally).
  explicit qel_CEditorNode(qel_CEditorNodeKind* kind);

  // Keeps nothing: the path comes from the item, the environment is the
  // kind's, and no chunk is shown.
  void NodeInit(const qel_CUtilStr& text, qel_CGuiInterfEnv* env,
                qel_CUtilSnkChunk* chunk) override;
  void NodeSetItem(qel_CGuiInterfTree* tree, const wxTreeItemId& item) override;

  // Marks the node ended; the tree item stays in place.
  void DepDestroy() override;
  bool DepIsDirty() override;
  void DepCtxMenu(const wxPoint& pos) override;
  void DepOwnMenuItems(wxMenu* menu) override;
  void DepCmd(int cmd) override;
  // Checks the binding on the real tree: a bound node of this kind maps to
  // its item and back (path, position), and this node, bound to a scratch
  // item, is found there and ended through NodeDestroyItem.
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override;

 private:
  qel_CGuiInterfEnv* Env() const;
  // The path of the item the node was set on; read while the item is
  // alive (the node is used through it).
  std::string Path() const;

  qel_CUtilPtr<qel_CEditorNodeKind> m_Kind;
  wxTreeItemId m_Item;
  bool m_Destroyed = false;
};

// The base of the editing views: a panel in the editor's edit area with a
// heading (the resource's path and kind) above the view's own controls.
// DepDestroy destroys the panel. Its memory comes from the engine heap, also
// in toolkit builds whose wxObject declares allocation functions of its own.
class qel_CEditorEdit : public wxPanel, public qel_CGuiInterfDep {
 public:
  QEL_UTIL_USE_ENGINE_HEAP;

  // Command numbers from `firstCmd` on are the view's.
  qel_CEditorEdit(wxWindow* parent, qel_CGuiInterfEnv* env,
                  qel_CGuiInterfIlk* ilk, const char* tag, int firstCmd);

  void DepRefresh() override { ShowChunk(); }
  void DepDestroy() override;
  void DepSetOwn(qel_CGuiInterfOwn* own) override;
  void DepSetPath(const qel_CUtilStr& path) override;
  void DepSetChunk(qel_CUtilSnkChunk* chunk) override;
  bool DepPreventModify() override;
  void DepResetDirty() override { m_Dirty = false; }
  bool DepIsDirty() override { return m_Dirty; }
  void DepCtxMenu(const wxPoint& pos) override;

 protected:
  // Shows the chunk's bytes in the view's controls.
  virtual void ShowChunk() = 0;
  // Adds the view's controls below the heading.
  void AddBody(wxWindow* body);
  // The user changed the view: dirty, and the owner hears of it.
  void MarkDirty();
  // A project resource of this view's kind for the self test; empty when
  // the project has none.
  std::string SamplePath();

  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
  qel_CUtilEye<qel_CGuiInterfIlk> m_Ilk;
  qel_CUtilEye<qel_CGuiInterfOwn> m_Own;
  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
  std::string m_Tag;
  int m_FirstCmd;
  std::string m_Path;
  bool m_Dirty = false;

 private:
  void OnContextMenu(wxContextMenuEvent& event);

  wxStaticText* m_Heading;
};

// The base of the property panels: rows of name and value built into the
// window the editor hands over, kept up to date by DepRefresh. Shows the
// path, the kind, the size and the unsaved-changes state; kinds add rows.
class qel_CEditorProp : public qel_CGuiInterfProp {
 public:
  using Rows = std::vector<std::pair<std::string, std::string>>;

  // `env` and `ilk` are the creating kind's (borrowed, watched).
  qel_CEditorProp(qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk,
                  const char* tag);

  void PropInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk) override;
  void PropAssignWnd(wxWindow* wnd, wxSizer* sizer) override;
  void DepRefresh() override;
  void DepSetPath(const qel_CUtilStr& path) override;
  // Builds the panel on a real, scratch window for a project resource of
  // this kind and checks the values shown against the resource.
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override;

 protected:
  // The rows to show, in order; the base adds the four common ones.
  virtual void CollectRows(Rows& rows);
  // The size row's text.
  virtual std::string SizeText();

  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
  qel_CUtilEye<qel_CGuiInterfIlk> m_Ilk;
  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
  std::string m_Tag;
  std::string m_Path;

 private:
  // The value controls; they read null once the editor clears the area.
  std::vector<wxWeakRef<wxStaticText>> m_Values;
};

#endif
