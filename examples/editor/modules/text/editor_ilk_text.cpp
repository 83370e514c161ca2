#include "editor_ilk_text.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "editor_view.h"
#include "gui/interf/gui_interf_module.h"
#include "gui/interf/gui_interf_str.h"

namespace {

// Node commands come first, then the view's.
enum { kCmdRevert = 2, kCmdCount, kCmdTotal };

const char* const kExtensions[] = {".txt", ".md", ".cfg", ".ini",
                                   ".json", ".xml", ".csv", ".log"};

std::string TextOf(qel_CUtilSnkChunk* chunk) {
  if (chunk == nullptr || chunk->GetSize() == 0) return std::string();
  return std::string(reinterpret_cast<const char*>(chunk->GetData()),
                     static_cast<size_t>(chunk->GetSize()));
}

class TextEdit : public qel_CEditorEdit {
 public:
  TextEdit(wxWindow* parent, qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk,
           int firstCmd)
      : qel_CEditorEdit(parent, env, ilk, "text", firstCmd) {
    m_Text = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition,
                            wxDefaultSize, wxTE_MULTILINE | wxTE_RICH2);
    AddBody(m_Text);
    m_Text->Bind(wxEVT_TEXT, &TextEdit::OnText, this);
  }

  // Writes the control's text into the chunk; the environment refreshes the
  // other views and marks the owner dirty.
  bool DepFlush() override {
    if (m_Chunk == nullptr) return true;
    const qel_CUtilStr text = qel_GuiInterfEngStrOfWxStr(m_Text->GetValue());
    m_Chunk->SetData(text.GetChars(), text.GetLen());
    if (m_Env != nullptr) m_Env->EnvChunkChanged(m_Chunk, this);
    return true;
  }
  bool DepSaveAll() override {
    if (!DepFlush()) return false;
    if (m_Own != nullptr) m_Own->OwnSave();
    return m_Own == nullptr || !m_Own->OwnIsDirty();
  }
  void DepActivate() override { m_Text->SetFocus(); }
  // `info` is a 1-based line number.
  bool DepJumpToInfo(const qel_CUtilStr& info) override {
    const long line = std::strtol(info.GetChars(), nullptr, 10);
    if (line < 1 || line > m_Text->GetNumberOfLines()) return false;
    const long pos = m_Text->XYToPosition(0, line - 1);
    m_Text->SetInsertionPoint(pos);
    m_Text->ShowPosition(pos);
    return true;
  }
  bool DepExtChanged(const qel_CUtilStr& path) override {
    return m_Path == path.GetChars();
  }
  void DepOwnMenuItems(wxMenu* menu) override {
    if (menu == nullptr || m_FirstCmd < 0) return;
    menu->Append(m_FirstCmd + kCmdRevert, "Revert to saved");
    menu->Append(m_FirstCmd + kCmdCount, "Count lines");
  }
  void DepCmd(int cmd) override {
    if (m_Env == nullptr || m_FirstCmd < 0) return;
    if (cmd == m_FirstCmd + kCmdRevert) {
      m_Env->EnvFileChanged(m_Path.c_str());
    } else if (cmd == m_FirstCmd + kCmdCount) {
      const std::string lines = std::to_string(m_Text->GetNumberOfLines());
      m_Env->EnvShowMessage(m_Path.c_str(), (lines + " lines").c_str());
    }
  }

  // Shows a sample document of the project through a private copy of its
  // chunk, types into the control and checks what reaches the chunk.
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    qel_CEditorCheck check("text.edit");
    const std::string path = SamplePath();
    qel_CUtilPtr<qel_CUtilSnkChunk> shared =
        !path.empty() ? m_Env->EnvFindChunk(path.c_str()) : nullptr;
    if (path.empty()) check.Skip();
    if (!path.empty() && check.Expect(shared != nullptr, "its chunk")) {
      const std::string before = TextOf(shared);
      qel_CUtilPtr<qel_CUtilSnkChunk> copy =
          qel_CUtilSnkWork::CreateChunkCopy(shared);
      DepSetPath(path.c_str());
      DepSetChunk(copy);
      check.Expect(qel_GuiInterfEngStrOfWxStr(m_Text->GetValue()) ==
                       qel_CUtilStr(before.c_str()),
                   "shows the document's text");
      check.Expect(!DepIsDirty(), "clean when shown");
      const char* typed = " \xE2\x9C\x93";  // a check mark, beyond ASCII
      m_Text->AppendText(wxString::FromUTF8(typed));
      check.Expect(DepIsDirty(), "typing makes it dirty");
      check.Expect(TextOf(copy) == before + typed, "the typing reaches the chunk");
      check.Expect(TextOf(shared) == before, "the shared chunk stays untouched");
      DepResetDirty();
      check.Expect(!DepIsDirty(), "clean after a reset");
      check.Expect(DepJumpToInfo("1") && !DepJumpToInfo("0") &&
                       !DepJumpToInfo("100000"),
                   "jumps to existing lines only");
    }
    check.Report(results);
  }

 protected:
  void ShowChunk() override {
    // ChangeValue sends no change event: showing is not editing.
    m_Text->ChangeValue(qel_GuiInterfWxStrOfEngStr(TextOf(m_Chunk).c_str()));
    m_Text->SetEditable(!DepPreventModify());
  }

 private:
  void OnText(wxCommandEvent&) {
    MarkDirty();
    DepFlush();
  }

  wxTextCtrl* m_Text;
};

class TextProp : public qel_CEditorProp {
 public:
  TextProp(qel_CGuiInterfEnv* env, qel_CGuiInterfIlk* ilk)
      : qel_CEditorProp(env, ilk, "text") {}

 protected:
  void CollectRows(Rows& rows) override {
    qel_CEditorProp::CollectRows(rows);
    const std::string text = TextOf(m_Chunk);
    const auto breaks = std::count(text.begin(), text.end(), '\n');
    const bool open = !text.empty() && text.back() != '\n';
    rows.emplace_back("Lines", std::to_string(breaks + (open ? 1 : 0)));
  }
};

}  // namespace

void qel_CEditorIlkText::IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk*) {
  m_Env = env;
  m_FirstCmd = env != nullptr ? env->EnvAllocCmdIds(kCmdTotal) : -1;
  m_NodeKind = qel_EditorNodeKind(env, this, "text", m_FirstCmd);
}

qel_CUtilPtr<qel_CGuiInterfIlk> qel_CEditorIlkText::DetectByPath(
    const qel_CUtilStr& path) {
  const std::string name = path.GetChars();
  if (m_Env == nullptr || m_Env->EnvIsFolder(path)) return nullptr;
  for (const char* ext : kExtensions) {
    const std::string suffix = ext;
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return this;
  }
  return nullptr;
}

void qel_CEditorIlkText::GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selectedIcon) {
  icon = "text";
  selectedIcon = "text";
}

qel_CUtilPtr<qel_CGuiInterfNode> qel_CEditorIlkText::CreateNode() {
  return new qel_CEditorNode(m_NodeKind);
}

qel_CGuiInterfDep* qel_CEditorIlkText::CreateEdit() {
  wxWindow* parent = m_Env != nullptr ? m_Env->EnvGetEditParentWnd() : nullptr;
  if (parent == nullptr) return nullptr;
  return new TextEdit(parent, m_Env, this, m_FirstCmd);
}

qel_CUtilPtr<qel_CGuiInterfProp> qel_CEditorIlkText::CreateProp() {
  return new TextProp(m_Env, this);
}

void qel_CEditorIlkText::CreateNewFile(const qel_CUtilStr& path) {
  if (m_Env == nullptr || m_Env->EnvPathExists(path)) return;
  qel_CUtilPtr<qel_CUtilSnkChunk> empty = new qel_CUtilSnkChunk;
  m_Env->EnvWriteFile(path, empty);
}

// The module's entry point: its one kind.
namespace {
void AddIlks(qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks) {
  ilks.InsertBack(new qel_CEditorIlkText);
}
}  // namespace
QEL_GUI_INTERF_MODULE("text", AddIlks)
