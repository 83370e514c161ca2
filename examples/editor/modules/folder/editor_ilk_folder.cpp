#include "editor_ilk_folder.h"

#include <wx/listbox.h>
#include <wx/menu.h>

#include <string>

#include "editor_view.h"
#include "gui/interf/gui_interf_module.h"
#include "gui/interf/gui_interf_str.h"
#include "gui/interf/gui_interf_tree.h"

namespace {

enum { kCmdRefresh = 2, kCmdTotal };

std::string Child(const std::string& folder, const char* name) {
  return folder.empty() ? std::string(name) : folder + "/" + name;
}

class FolderEdit : public qel_CEditorEdit {
 public:
  FolderEdit(wxWindow* parent, qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk,
             int firstCmd)
      : qel_CEditorEdit(parent, env, ilk, "folder", firstCmd) {
    m_List = new wxListBox(this, wxID_ANY);
    AddBody(m_List);
  }

  // A folder shows its entries, so a new path is new content.
  void DepSetPath(const qel_CUtilStr& path) override {
    qel_CEditorEdit::DepSetPath(path);
    ShowChunk();
  }
  bool DepExtChanged(const qel_CUtilStr& path) override {
    const std::string changed = path.GetChars();
    return changed.compare(0, m_Path.size(), m_Path) == 0;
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
      check.Expect(names.GetCnt() > 0, "the project has entries");
      check.Expect(static_cast<int>(m_List->GetCount()) == names.GetCnt(),
                   "one row per entry");
      bool sorted = true;
      for (int i = 1; i < names.GetCnt(); ++i)
        sorted = sorted && names[i - 1] < names[i];
      check.Expect(sorted, "entries sorted");
      bool named = true;
      for (int i = 0; i < names.GetCnt() && i < static_cast<int>(m_List->GetCount()); ++i)
        named = named && m_List->GetString(static_cast<unsigned>(i))
                             .StartsWith(qel_GuiInterfWxStrOfEngStr(names[i]));
      check.Expect(named, "rows name the entries");
    }
    check.Report(results);
  }

 protected:
  void ShowChunk() override {
    m_List->Clear();
    if (m_Env == nullptr) return;
    qel_CUtilArray<qel_CUtilStr> names;
    m_Env->EnvListFolder(names, m_Path.c_str());
    // The tree lists the folder in the same order and knows each entry's
    // kind from its node: a walk of its items beside the names reads no
    // file. An entry the walk does not meet is detected here.
    // Finding the first entry's item has the tree list the folder.
    qel_CGuiInterfTree* tree = m_Env->EnvGetTree();
    wxTreeItemId child;
    if (tree != nullptr && names.GetCnt() > 0)
      m_Env->EnvFindItemOfPath(child, Child(m_Path, names[0].GetChars()).c_str());
    wxArrayString rows;
    rows.reserve(static_cast<size_t>(names.GetCnt()));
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
      const qel_CUtilStr desc = ilk != nullptr ? ilk->GetDesc() : "(no kind)";
      rows.push_back(qel_GuiInterfWxStrOfEngStr(names[i]) + "  \xE2\x80\x94  " +
                     qel_GuiInterfWxStrOfEngStr(desc));
    }
    // One call for all rows: the list lays itself out once.
    m_List->Set(rows);
  }

 private:
  wxListBox* m_List;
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
QEL_GUI_INTERF_MODULE("folder", AddIlks)
