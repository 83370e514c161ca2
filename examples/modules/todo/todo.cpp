#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "gui/interf/gui_interf.h"

namespace {

// Lines that start with "[x]".
int DoneCount(const std::string& text) {
  int done = 0;
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    if (text.compare(at, 3, "[x]") == 0) ++done;
    if (text.find('\n', at) == std::string::npos) break;
  }
  return done;
}

// The editing view: a window under the editor's edit area.
class TodoEdit : public wxPanel, public qel_CGuiInterfDep {
 public:
  QEL_UTIL_USE_ENGINE_HEAP;

  explicit TodoEdit(wxWindow* parent) : wxPanel(parent) {
    m_Done = new wxStaticText(this, wxID_ANY, "");
    m_Text = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition,
                            wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_Done, 0, wxALL, 6);
    sizer->Add(m_Text, 1, wxEXPAND);
    SetSizer(sizer);
  }
  void DepSetChunk(qel_CUtilSnkChunk* chunk) override {
    m_Chunk = chunk;  // a counted reference of our own
    const std::string text =
        chunk == nullptr ? std::string()
                         : std::string(reinterpret_cast<const char*>(chunk->GetData()),
                                       static_cast<std::size_t>(chunk->GetSize()));
    m_Text->SetValue(wxString::FromUTF8(text.c_str()));
    m_Done->SetLabel(std::to_string(DoneCount(text)) + " done");
  }
  void DepDestroy() override { Destroy(); }  // the view ends itself
  void DepSelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    const bool ok = DoneCount("[x] a\n[ ] b\n[x] c") == 2;
    results.Insert(ok ? "todo.edit: ok" : "todo.edit: FAIL counting");
  }

 private:
  wxStaticText* m_Done;
  wxTextCtrl* m_Text;
  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
};

class TodoIlk : public qel_CGuiInterfIlk {
 public:
  void IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk*) override { m_Env = env; }
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByPath(const qel_CUtilStr& path) override {
    const std::string p = path.GetChars();
    const bool todo = p.size() > 5 && p.compare(p.size() - 5, 5, ".todo") == 0;
    return todo ? this : nullptr;
  }
  qel_CUtilStr GetDesc() override { return "To-do list"; }  // its name: unique
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override {
    return qel_CUtilPtr<qel_CGuiInterfNode>(new qel_CGuiInterfNode);
  }
  qel_CGuiInterfDep* CreateEdit() override {
    wxWindow* parent = m_Env != nullptr ? m_Env->EnvGetEditParentWnd() : nullptr;
    return parent != nullptr ? new TodoEdit(parent) : nullptr;
  }

 private:
  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;  // watched: reads null once it is gone
};

void AddKinds(qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks) {
  ilks.InsertBack(new TodoIlk);
}

}  // namespace

QEL_GUI_INTERF_MODULE("todo", AddKinds)
