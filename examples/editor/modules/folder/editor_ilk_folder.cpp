#include "editor_ilk_folder.h"

#include <wx/listctrl.h>
#include <wx/menu.h>

#include <string>
#include <vector>

#include "editor_view.h"
#include "gui/interf/gui_interf_module.h"
#include "gui/interf/gui_interf_str.h"
#include "gui/interf/gui_interf_tree.h"

namespace {

enum { kCmdRefresh = 2, kCmdTotal };

std::string Child(const std::string& folder, const char* name) {
  return folder.empty() ? std::string(name) : folder + "/" + name;
}

// The folder's rows, one per entry: its name and its kind's description.
// A virtual list: the control asks for a row's text only when the row comes
// on screen, so a folder of any size shows at the cost of one screen.
class EntryRows : public wxListCtrl {
 public:
  enum { kName, kKind };

  explicit EntryRows(wxWindow* parent)
      : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL) {
    AppendColumn("Name", wxLIST_FORMAT_LEFT, FromDIP(320));
    AppendColumn("Kind", wxLIST_FORMAT_LEFT, FromDIP(160));
  }

  // Shows `names` (taken over); row i's kind is descs[kinds[i]]. Selection
  // and focus start afresh, as the rows may be other entries now.
  void SetRows(qel_CUtilArray<qel_CUtilStr>& names, std::vector<int>& kinds,
            std::vector<wxString>& descs) {
    DeleteAllItems();
    std::swap(m_Names, names);
    std::swap(m_Kinds, kinds);
    std::swap(m_Descs, descs);
    SetItemCount(m_Names.GetCnt());
    Refresh();
  }

 protected:
  wxString OnGetItemText(long row, long column) const override {
    if (row < 0 || row >= m_Names.GetCnt()) return wxString();
    const int at = static_cast<int>(row);
    if (column == kName) return qel_GuiInterfWxStrOfEngStr(m_Names[at]);
    if (column == kKind) return m_Descs[static_cast<size_t>(m_Kinds[static_cast<size_t>(at)])];
    return wxString();
  }

 private:
  qel_CUtilArray<qel_CUtilStr> m_Names;
  std::vector<int> m_Kinds;
  std::vector<wxString> m_Descs;
};

class FolderEdit : public qel_CEditorEdit {
 public:
  FolderEdit(wxWindow* parent, qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk,
             int firstCmd)
      : qel_CEditorEdit(parent, env, ilk, "folder", firstCmd) {
    m_List = new EntryRows(this);
    AddBody(m_List);
    m_List->Bind(wxEVT_CONTEXT_MENU, &FolderEdit::OnListMenu, this);
  }

  // A folder shows its entries, so a new path is new content.
  void DepSetPath(const qel_CUtilStr& path) override {
    qel_CEditorEdit::DepSetPath(path);
    ShowChunk();
  }
  // The folder itself or a path below it (not a sibling sharing its
  // name's start); everything is below the project folder.
  bool DepExtChanged(const qel_CUtilStr& path) override {
    const std::string changed = path.GetChars();
    return m_Path.empty() || changed == m_Path ||
           changed.compare(0, m_Path.size() + 1, m_Path + "/") == 0;
  }
  void DepOwnMenuItems(wxMenu* menu) override {
    if (menu != nullptr && m_FirstCmd >= 0)
      menu->Append(m_FirstCmd + kCmdRefresh, "Refresh");
  }
  void DepCmd(int cmd) override {
    if (m_FirstCmd >= 0 && cmd == m_FirstCmd + kCmdRefresh) ShowChunk();
  }

  // Lists the project folder and compares with the environment's listing.
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    qel_CEditorCheck check("folder.edit");
    if (check.Expect(m_Env != nullptr, "the environment")) {
      DepSetPath("");
      qel_CUtilArray<qel_CUtilStr> names;
      m_Env->EnvListFolder(names, "");
      // An empty project is a project: no entry is required.
      check.Expect(m_List->GetItemCount() == names.GetCnt(), "one row per entry");
      bool sorted = true;
      for (int i = 1; i < names.GetCnt(); ++i)
        sorted = sorted && names[i - 1] < names[i];
      check.Expect(sorted, "entries sorted");
      // Read back through the control, as it asks for rows on screen.
      bool named = true;
      bool folders = true;
      for (int i = 0; i < names.GetCnt() && i < m_List->GetItemCount(); ++i) {
        named = named && m_List->GetItemText(i, EntryRows::kName) ==
                             qel_GuiInterfWxStrOfEngStr(names[i]);
        if (m_Env->EnvIsFolder(names[i]))
          folders = folders && m_List->GetItemText(i, EntryRows::kKind) == "Folder";
      }
      check.Expect(named, "rows name the entries");
      check.Expect(folders, "folders shown as folders");
    }
    check.Report(results);
  }

 protected:
  void ShowChunk() override {
    qel_CUtilArray<qel_CUtilStr> names;
    std::vector<int> kinds;
    std::vector<wxString> descs;
    if (m_Env == nullptr) {
      m_List->SetRows(names, kinds, descs);
      return;
    }
    m_Env->EnvListFolder(names, m_Path.c_str());
    // The tree lists the folder in the same order and knows each entry's
    // kind from its node: a walk of its items beside the names reads no
    // file. An entry the walk does not meet is detected here.
    // Finding the first entry's item has the tree list the folder.
    qel_CGuiInterfTree* tree = m_Env->EnvGetTree();
    wxTreeItemId child;
    if (tree != nullptr && names.GetCnt() > 0)
      m_Env->EnvFindItemOfPath(child, Child(m_Path, names[0].GetChars()).c_str());
    // Kinds are few: each row keeps the index of its kind's description.
    std::vector<qel_CGuiInterfIlk*> seen;
    kinds.reserve(static_cast<size_t>(names.GetCnt()));
    for (int i = 0; i < names.GetCnt(); ++i) {
      const std::string path = Child(m_Path, names[i].GetChars());
      qel_CUtilPtr<qel_CGuiInterfIlk> ilk;
      // Items that name no entry (a mark in the text) are stepped over.
      qel_CUtilStr text;
      while (child.IsOk() && (text = tree->TreeGetItemText(child)) < names[i])
        tree->TreeGetNextSibling(child, child);
      if (child.IsOk() && text == names[i]) {
        ilk = m_Env->EnvGetIlkOfDep(qel_CGuiInterfNode::NodeOfTreeItemId(tree, child));
        tree->TreeGetNextSibling(child, child);
      }
      if (ilk == nullptr) ilk = m_Env->EnvFindIlkOfPath(path.c_str());
      if (ilk == nullptr) {
        qel_CUtilPtr<qel_CUtilSnkChunk> chunk = m_Env->EnvFindChunk(path.c_str());
        ilk = m_Env->EnvFindIlkOfChunk(chunk);
      }
      qel_CGuiInterfIlk* const of = ilk;
      size_t kind = 0;
      while (kind < seen.size() && seen[kind] != of) ++kind;
      if (kind == seen.size()) {
        seen.push_back(of);
        descs.push_back(qel_GuiInterfWxStrOfEngStr(ilk != nullptr ? ilk->GetDesc()
                                                                   : qel_CUtilStr("(no kind)")));
      }
      kinds.push_back(static_cast<int>(kind));
    }
    m_List->SetRows(names, kinds, descs);
  }

 private:
  // One right click on the list brings two context-menu events (the list
  // sends one and so does the toolkit); requests that arrive before the
  // menu opens open it once, at the first one's place.
  void OnListMenu(wxContextMenuEvent& event) {
    if (m_MenuPending) return;
    m_MenuPending = true;
    const wxPoint at = event.GetPosition() == wxDefaultPosition
                           ? wxPoint(0, 0)
                           : ScreenToClient(event.GetPosition());
    CallAfter([this, at] {
      m_MenuPending = false;
      DepCtxMenu(at);
    });
  }

  EntryRows* m_List;
  bool m_MenuPending = false;
};

class FolderProp : public qel_CEditorProp {
 public:
  FolderProp(qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk)
      : qel_CEditorProp(env, ilk, "folder") {}

 protected:
  std::string SizeText() override {
    qel_CUtilArray<qel_CUtilStr> names;
    if (m_Env != nullptr) m_Env->EnvListFolder(names, m_Path.c_str());
    return std::to_string(names.GetCnt()) + " entries";
  }
};

}  // namespace

void qel_CEditorIlkFolder::IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk*) {
  m_Env = env;
  m_FirstCmd = env != nullptr ? env->EnvAllocCmdIds(kCmdTotal) : -1;
  m_NodeKind = qel_EditorNodeKind(env, this, "folder", m_FirstCmd);
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorIlkFolder::DetectByPath(
    const qel_CUtilStr& path) {
  if (m_Env == nullptr || !m_Env->EnvIsFolder(path)) return nullptr;
  return this;
}

void qel_CEditorIlkFolder::GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selectedIcon) {
  icon = "folder";
  selectedIcon = "folder-open";
}

qel_CUtilPtr<qel_CGuiInterfNode> qel_CEditorIlkFolder::CreateNode() {
  return new qel_CEditorNode(m_NodeKind);
}

qel_CGuiInterfDep* qel_CEditorIlkFolder::CreateEdit() {
  wxWindow* parent = m_Env != nullptr ? m_Env->EnvGetEditParentWnd() : nullptr;
  if (parent == nullptr) return nullptr;
  return new FolderEdit(parent, m_Env, this, m_FirstCmd);
}

qel_CUtilPtr<qel_CGuiInterfProp> qel_CEditorIlkFolder::CreateProp() {
  return new FolderProp(m_Env, this);
}

// The module's entry point: its one kind.
namespace {
void AddIlks(qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks) {
  ilks.InsertBack(new qel_CEditorIlkFolder);
}
}  // namespace
QEL_GUI_INTERF_MODULE_PRECEDENCE("folder", AddIlks, qel_kGuiInterfPrecedenceFallback)
