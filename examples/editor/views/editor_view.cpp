#include "editor_view.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <set>

#include "gui/interf/gui_interf_str.h"
#include "gui/interf/gui_interf_tree.h"

namespace {

enum { kCmdCopyPath };

// Bytes that are not UTF-8 (a file's name) show U+FFFD, never an empty text.
wxString Wx(const std::string& text) { return qel_GuiInterfWxStrOfEngChars(text.c_str()); }

// Depth-first search below `item` (the item included) for a node of `ilk`.
bool FindBelow(qel_CGuiInterfEnv* env, qel_CGuiInterfTree* tree,
               qel_CGuiInterfIlk* ilk, const wxTreeItemId& item,
               wxTreeItemId& result) {
  // An item without a node is not a match, but its children are still searched.
  qel_CGuiInterfNode* node = qel_CGuiInterfNode::NodeOfTreeItemId(tree, item);
  if (node != nullptr && env->EnvGetIlkOfDep(node) == ilk) {
    result = item;
    return true;
  }
  wxTreeItemId child;
  tree->TreeGetFirstChild(child, item);
  for (; child.IsOk(); tree->TreeGetNextSibling(child, child))
    if (FindBelow(env, tree, ilk, child, result)) return true;
  return false;
}

}  // namespace

// Fails when there is no environment, kind, tree or root item. `result` is written only on
// success, and a folder that matches comes before anything inside it.
bool qel_EditorFindItemOfIlk(qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk,
                             wxTreeItemId& result) {
  if (env == nullptr || ilk == nullptr || env->EnvGetTree() == nullptr)
    return false;
  wxTreeItemId root;
  env->EnvGetRootItem(root);
  return root.IsOk() && FindBelow(env, env->EnvGetTree(), ilk, root, result);
}

void qel_EditorPopupMenu(qel_CGuiInterfDep* dep, qel_CGuiInterfOwn* own,
                         wxWindow* wnd, const wxPoint& pos) {
  if (dep == nullptr || wnd == nullptr) return;
  wxMenu menu;
  dep->DepOwnMenuItems(&menu);
  // The ids are noted before the owner adds its items; this is how the choice is sent back to the
  // right side. An id used by both goes to the dep.
  std::set<int> depCmds;
  for (const wxMenuItem* item : menu.GetMenuItems()) depCmds.insert(item->GetId());
  if (own != nullptr) {
    if (menu.GetMenuItemCount() > 0) menu.AppendSeparator();
    own->OwnDepMenuItems(dep, &menu);
  }
  if (menu.GetMenuItemCount() == 0) return;
  // Blocks until the user chooses, and answers wxID_NONE when the menu is dismissed.
  const int cmd = wnd->GetPopupMenuSelectionFromUser(menu, pos);
  if (cmd == wxID_NONE) return;
  if (depCmds.count(cmd) != 0)
    dep->DepCmd(cmd);
  else if (own != nullptr)
    own->OwnDepCmd(dep, cmd);
}

// --- qel_CEditorNode ----------------------------------------------------

qel_CUtilPtr<qel_CEditorNodeKind> qel_EditorNodeKind(
    qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk, const char* tag, int firstCmd) {
  qel_CUtilPtr<qel_CEditorNodeKind> kind = new qel_CEditorNodeKind;
  kind->env = env;
  kind->ilk = ilk;
  kind->tag = tag != nullptr ? tag : "";
  kind->firstCmd = firstCmd;
  return kind;
}

qel_CEditorNode::qel_CEditorNode(qel_CEditorNodeKind* kind) : m_Kind(kind) {}

// Null when the node has no kind or the kind has no environment, so callers check the answer. A
// non-null answer also proves that m_Kind is set.
qel_CGuiInterfEnv* qel_CEditorNode::Env() const {
  return m_Kind != nullptr ? static_cast<qel_CGuiInterfEnv*>(m_Kind->env) : nullptr;
}

// Asked from the tree at each call rather than stored. An empty answer can mean the project folder
// as well as a node that has no item yet.
std::string qel_CEditorNode::Path() const {
  qel_CGuiInterfEnv* env = Env();
  if (env == nullptr || !m_Item.IsOk()) return std::string();
  return env->EnvGetPathOfItem(m_Item).GetChars();
}

void qel_CEditorNode::NodeInit(const qel_CUtilStr&, qel_CGuiInterfEnv*,
                               qel_CUtilSnkChunk*) {}

void qel_CEditorNode::NodeSetItem(qel_CGuiInterfTree*, const wxTreeItemId& item) {
  m_Item = item;
}

// Only records the call, which DepSelfTest checks; references decide how long the object lives.
void qel_CEditorNode::DepDestroy() { m_Destroyed = true; }

// A node keeps no dirty state of its own: it answers for its owner, and is clean without one.
bool qel_CEditorNode::DepIsDirty() {
  qel_CGuiInterfEnv* env = Env();
  qel_CGuiInterfOwn* own = env != nullptr ? env->EnvGetOwnOfDep(this) : nullptr;
  return own != nullptr && own->OwnIsDirty();
}

void qel_CEditorNode::DepCtxMenu(const wxPoint& pos) {
  qel_CGuiInterfEnv* env = Env();
  qel_CGuiInterfTree* tree = env != nullptr ? env->EnvGetTree() : nullptr;
  wxWindow* wnd = tree != nullptr ? tree->TreeGetTreeCtrl() : nullptr;
  // Without a tree the window is null, and the call then shows nothing.
  qel_EditorPopupMenu(this, env != nullptr ? env->EnvGetOwnOfDep(this) : nullptr,
                      wnd, pos);
}

void qel_CEditorNode::DepOwnMenuItems(wxMenu* menu) {
  if (menu == nullptr || m_Kind == nullptr || m_Kind->firstCmd < 0) return;
  // Renaming is the editor's own command (in place, in the tree).
  menu->Append(m_Kind->firstCmd + kCmdCopyPath, "Copy path");
}

void qel_CEditorNode::DepCmd(int cmd) {
  qel_CGuiInterfEnv* env = Env();
  if (env == nullptr || m_Kind->firstCmd < 0) return;
  if (cmd == m_Kind->firstCmd + kCmdCopyPath) env->EnvClipboardSetText(Path().c_str());
}

// Checks the tree's lookups on an existing item, then binds this node to a temporary item and
// removes it. The caller must hold a reference, as the node is still used after the item has
// released its own.
void qel_CEditorNode::DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) {
  qel_CEditorCheck check(std::string(m_Kind != nullptr ? m_Kind->tag : "") + ".node");
  qel_CGuiInterfEnv* env = Env();
  qel_CGuiInterfTree* tree = env != nullptr ? env->EnvGetTree() : nullptr;
  wxTreeItemId item;
  // Without a tree the search is not run and the line reports a failure; with a tree but no item
  // of this kind it reports a skip.
  const bool found = check.Expect(tree != nullptr, "the tree") &&
                     qel_EditorFindItemOfIlk(env, m_Kind->ilk, item);
  if (tree != nullptr && !found) check.Skip();
  if (found) {
    qel_CGuiInterfNode* bound = NodeOfTreeItemId(tree, item);
    const qel_CUtilStr path = env->EnvGetPathOfItem(item);
    wxTreeItemId back;
    env->EnvFindItemOfPath(back, path);
    check.Expect(back == item, "its path leads back to its item");
    const std::string root = env->EnvGetProjectPath().GetChars();
    // The project folder has an empty path and must resolve to the root without a trailing slash.
    const std::string spelled = path.GetLen() == 0 ? root : root + "/" + path.GetChars();
    check.Expect(env->EnvResolvePath(path) == qel_CUtilStr(spelled.c_str()),
                 "its path is in normal form");
    check.Expect(env->EnvPathExists(path), "its resource exists");
    wxTreeItemId parent;
    tree->TreeGetParent(parent, item);
    // The root item has no parent, and so no position to compare.
    if (parent.IsOk())
      check.Expect(NodeIdxOfDep(tree, parent, bound) ==
                       tree->TreeGetChildIdx(parent, item),
                   "NodeIdxOfDep finds it at its position");

    // This node on a scratch item at the end of the same folder.
    const wxTreeItemId under = parent.IsOk() ? parent : item;
    // Serves as the insertion index, as the position expected for the scratch item and as the
    // count expected once it is deleted.
    const int cnt = tree->TreeGetChildrenCnt(under);
    wxTreeItemId scratch;
    tree->TreeInsertItemAt(scratch, under, cnt);
    if (check.Expect(scratch.IsOk(), "a scratch item")) {
      NodeAssign(tree, scratch, this);
      // Taken after NodeAssign, so it includes the item's reference and the last check expects one
      // less.
      const int refs = RefCntGet();
      check.Expect(NodeOfTreeItemId(tree, scratch) == this, "bound to it");
      check.Expect(NodeIdxOfDep(tree, under, this) == cnt, "found at the end");
      // Reset so that only NodeDestroyItem can make the next check pass.
      m_Destroyed = false;
      NodeDestroyItem(tree, scratch);
      check.Expect(m_Destroyed, "NodeDestroyItem ends the node");
      check.Expect(tree->TreeGetChildrenCnt(under) == cnt, "item deleted");
      check.Expect(RefCntGet() == refs - 1, "item released its reference");
    }
  }
  check.Report(results);
}

// --- qel_CEditorEdit ----------------------------------------------------

qel_CEditorEdit::qel_CEditorEdit(wxWindow* parent, qel_CGuiInterfEnv* env,
                                 qel_CGuiInterfIlk* ilk, const char* tag,
                                 int firstCmd)
    : wxPanel(parent), m_Env(env), m_Ilk(ilk), m_Tag(tag),
      m_FirstCmd(firstCmd) {
  m_Heading = new wxStaticText(this, wxID_ANY, wxString());
  m_Heading->SetFont(m_Heading->GetFont().Bold());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_Heading, 0, wxEXPAND | wxALL, 6);
  SetSizer(sizer);
  Bind(wxEVT_CONTEXT_MENU, &qel_CEditorEdit::OnContextMenu, this);
}

void qel_CEditorEdit::AddBody(wxWindow* body) {
  // Proportion 1 gives the body all the height left over; anything meant to stand above it has to
  // be added first.
  GetSizer()->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
}

// Destroy() deletes the panel, so the view must not be used after this call.
void qel_CEditorEdit::DepDestroy() { Destroy(); }

void qel_CEditorEdit::DepSetOwn(qel_CGuiInterfOwn* own) { m_Own = own; }

void qel_CEditorEdit::DepSetPath(const qel_CUtilStr& path) {
  m_Path = path.GetChars();
  const std::string desc =
      m_Ilk != nullptr ? m_Ilk->GetDesc().GetChars() : std::string();
  m_Heading->SetLabel(Wx((m_Path.empty() ? "(project)" : m_Path) + "  \xE2\x80\x94  " + desc));
}

void qel_CEditorEdit::DepSetChunk(qel_CUtilSnkChunk* chunk) {
  // Stored before ShowChunk, which reads it. The chunk may be null, so a derived ShowChunk has to
  // cope with that.
  m_Chunk = chunk;
  m_Dirty = false;
  ShowChunk();
}

bool qel_CEditorEdit::DepPreventModify() {
  // Asks the owner at each call; a view without an owner may be changed.
  return m_Own != nullptr && !m_Own->OwnWantModify(this);
}

void qel_CEditorEdit::DepCtxMenu(const wxPoint& pos) {
  qel_EditorPopupMenu(this, m_Own, this, pos);
}

void qel_CEditorEdit::OnContextMenu(wxContextMenuEvent& event) {
  // A menu opened from the keyboard carries no position and appears at the panel's top left
  // corner. Mouse positions arrive in screen coordinates, while the popup takes client ones.
  const wxPoint at = event.GetPosition() == wxDefaultPosition
                         ? wxPoint(0, 0)
                         : ScreenToClient(event.GetPosition());
  DepCtxMenu(at);
}

void qel_CEditorEdit::MarkDirty() {
  // Set before the owner is told, so an owner that asks back during the call finds the view dirty.
  m_Dirty = true;
  if (m_Own != nullptr) m_Own->OwnModified(this);
}

// Empty when the project has no item of this kind, but also when the item found is the project
// folder.
std::string qel_CEditorEdit::SamplePath() {
  wxTreeItemId item;
  if (!qel_EditorFindItemOfIlk(m_Env, m_Ilk, item)) return std::string();
  return m_Env->EnvGetPathOfItem(item).GetChars();
}

// --- qel_CEditorProp ----------------------------------------------------

qel_CEditorProp::qel_CEditorProp(qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk,
                                 const char* tag)
    : m_Env(env), m_Ilk(ilk), m_Tag(tag) {}

void qel_CEditorProp::PropInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk* chunk) {
  m_Env = env;
  m_Chunk = chunk;
  // With no chunk the path stays as it was, and DepSetPath has to supply it.
  if (env != nullptr && chunk != nullptr)
    m_Path = env->EnvGetChunkPath(chunk).GetChars();
}

void qel_CEditorProp::DepSetPath(const qel_CUtilStr& path) {
  m_Path = path.GetChars();
  DepRefresh();
}

std::string qel_CEditorProp::SizeText() {
  const int size = m_Chunk != nullptr ? m_Chunk->GetSize() : 0;
  return std::to_string(size) + " bytes";
}

void qel_CEditorProp::CollectRows(Rows& rows) {
  // Looked up by path each time, so a refresh shows the owner's current state.
  qel_CGuiInterfOwn* own =
      m_Env != nullptr ? m_Env->EnvGetOwnOfPath(m_Path.c_str()) : nullptr;
  // DepSelfTest expects the path at index 0 and the size at index 2, so further rows belong at the
  // end.
  rows.emplace_back("Path", m_Path.empty() ? "(project)" : m_Path);
  rows.emplace_back("Kind", m_Ilk != nullptr ? m_Ilk->GetDesc().GetChars() : "");
  rows.emplace_back("Size", SizeText());
  rows.emplace_back("Unsaved changes",
                    own != nullptr && own->OwnIsDirty() ? "yes" : "no");
}

void qel_CEditorProp::PropAssignWnd(wxWindow* wnd, wxSizer* sizer) {
  // Drops the controls of an earlier window, even when no new ones are made.
  m_Values.clear();
  if (wnd == nullptr || sizer == nullptr) return;
  Rows rows;
  CollectRows(rows);
  auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
  // The value column takes the spare width; the names keep theirs.
  grid->AddGrowableCol(1);
  for (const auto& row : rows) {
    auto* name = new wxStaticText(wnd, wxID_ANY, Wx(row.first));
    name->SetFont(name->GetFont().Bold());
    auto* value = new wxStaticText(wnd, wxID_ANY, Wx(row.second));
    grid->Add(name);
    grid->Add(value, 1, wxEXPAND);
    // These references turn null when the window deletes its controls, which DepRefresh relies on.
    m_Values.emplace_back(value);
  }
  sizer->Add(grid, 0, wxEXPAND | wxALL, 8);
  wnd->Layout();
}

void qel_CEditorProp::DepRefresh() {
  Rows rows;
  CollectRows(rows);
  // Values are matched to controls by position, so CollectRows must keep its order between calls.
  // Before PropAssignWnd there are no controls and nothing happens.
  for (size_t i = 0; i < rows.size() && i < m_Values.size(); ++i)
    if (m_Values[i]) m_Values[i]->SetLabel(Wx(rows[i].second));
}

void qel_CEditorProp::DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) {
  qel_CEditorCheck check(m_Tag + ".panel");
  wxTreeItemId item;
  qel_CGuiInterfEnv* env = m_Env;
  const bool found = qel_EditorFindItemOfIlk(env, m_Ilk, item);
  if (!found) check.Skip();
  if (found &&
      check.Expect(env->EnvGetPropParentWnd() != nullptr, "a parent window")) {
    const qel_CUtilStr path = env->EnvGetPathOfItem(item);
    PropInit(env, env->EnvFindChunk(path));
    // Sets the path even when the sample has no chunk, a case in which PropInit leaves it alone.
    DepSetPath(path);
    // The controls are built in a hidden window of their own, so the test does not disturb the
    // panel on screen.
    auto* scratch = new wxPanel(env->EnvGetPropParentWnd());
    scratch->Hide();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    scratch->SetSizer(sizer);
    PropAssignWnd(scratch, sizer);
    Rows rows;
    CollectRows(rows);
    check.Expect(m_Values.size() == rows.size(), "one value control per row");
    bool shown = true;
    for (size_t i = 0; i < rows.size() && i < m_Values.size(); ++i)
      shown = shown && m_Values[i] &&
              m_Values[i]->GetLabel() == Wx(rows[i].second);
    check.Expect(shown, "the controls show the rows");
    const std::string shownPath = path.GetLen() > 0 ? path.GetChars() : "(project)";
    check.Expect(!rows.empty() && rows[0].second == shownPath, "the path row");
    if (m_Chunk != nullptr)
      check.Expect(rows.size() > 2 && rows[2].second ==
                       std::to_string(m_Chunk->GetSize()) + " bytes",
                   "the size row");
    // A child window is deleted at once, not at idle, so the references can be checked right
    // after.
    scratch->Destroy();
    bool cleared = true;
    for (const auto& value : m_Values) cleared = cleared && !value;
    check.Expect(cleared, "the controls go with their window");
    DepRefresh();  // must skip the controls that are gone
  }
  check.Report(results);
}
