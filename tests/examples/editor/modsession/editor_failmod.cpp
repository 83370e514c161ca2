// A test module that fails: built once per operation (QEL_FAILMOD_OP, the
// operation's name), it throws from that one operation and behaves
// otherwise. Its kind "Failing" claims files named *.fail by path, or, when
// the operation is DetectByChunk, files whose bytes start with "qelfail".
// Its editing view is a panel with a button; when the operation is
// "Click", the button's handler throws, when it is "Idle", the panel's idle
// handler (event handlers of the module's own window).
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "gui/interf/gui_interf_env.h"
#include "gui/interf/gui_interf_module.h"
#include "util/base/util_eye.h"
#include "util/base/util_snk.h"

namespace {

// Throws when `op` is the operation this build fails in.
void MaybeThrow(const char* op) {
  if (std::strcmp(QEL_FAILMOD_OP, op) == 0)
    throw std::runtime_error(std::string(op) + " out of order");
}

class FailNode : public qel_CGuiInterfNode {
 public:
  void NodeInit(const qel_CUtilStr&, qel_CGuiInterfEnv*, qel_CUtilSnkChunk*) override {
    MaybeThrow("NodeInit");
  }
  void NodeSetItem(qel_CGuiInterfTree*, const wxTreeItemId&) override {
    MaybeThrow("NodeSetItem");
  }
  void DepDestroy() override { MaybeThrow("NodeDepDestroy"); }
};

class FailEdit : public qel_CGuiInterfDep {
 public:
  explicit FailEdit(wxWindow* parent) : m_Panel(new wxPanel(parent)) {
    auto* button = new wxButton(m_Panel, wxID_ANY, "Fail");
    m_Panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_Panel->GetSizer()->Add(button, 1, wxEXPAND);
    button->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { MaybeThrow("Click"); });
    m_Panel->Bind(wxEVT_IDLE, [](wxIdleEvent& event) {
      event.Skip();
      MaybeThrow("Idle");
    });
    m_Panel->SetName("qel_failmod_view");
    parent->GetSizer()->Add(m_Panel, 1, wxEXPAND);
    parent->Layout();
  }
  void DepSetChunk(qel_CUtilSnkChunk* chunk) override {
    MaybeThrow("DepSetChunk");
    m_Chunk = chunk;
  }
  void DepActivate() override { MaybeThrow("DepActivate"); }
  bool DepFlush() override {
    MaybeThrow("DepFlush");
    return true;
  }
  bool DepIsDirty() override {
    MaybeThrow("DepIsDirty");
    return false;
  }
  bool DepFinish() override {
    MaybeThrow("DepFinish");
    return true;
  }
  // Ends itself, then throws: the editor must go on without it.
  void DepDestroy() override {
    m_Panel->Destroy();
    delete this;
    MaybeThrow("DepDestroy");
  }

 private:
  wxPanel* m_Panel;
  qel_CUtilPtr<qel_CUtilSnkChunk> m_Chunk;
};

class FailProp : public qel_CGuiInterfProp {
 public:
  void PropInit(qel_CGuiInterfEnv*, qel_CUtilSnkChunk*) override { MaybeThrow("PropInit"); }
  void PropAssignWnd(wxWindow*, wxSizer*) override { MaybeThrow("PropAssignWnd"); }
};

class FailIlk : public qel_CGuiInterfIlk {
 public:
  void IlkInit(qel_CGuiInterfEnv* env, qel_CUtilSnkChunk*) override {
    MaybeThrow("IlkInit");
    m_Env = env;
  }
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByPath(const qel_CUtilStr& path) override {
    const std::string p = path.GetChars();
    const bool ours = p.size() > 5 && p.compare(p.size() - 5, 5, ".fail") == 0;
    if (!ours || std::strcmp(QEL_FAILMOD_OP, "DetectByChunk") == 0) return nullptr;
    MaybeThrow("DetectByPath");
    return this;
  }
  qel_CUtilPtr<qel_CGuiInterfIlk> DetectByChunk(qel_CUtilSnkChunk* chunk) override {
    const bool ours = chunk != nullptr && chunk->GetSize() >= 7 &&
                      std::memcmp(chunk->GetData(), "qelfail", 7) == 0;
    if (!ours) return nullptr;
    MaybeThrow("DetectByChunk");
    return this;
  }
  qel_CUtilStr GetDesc() override { return "Failing"; }
  void GetIcon(qel_CUtilStr& icon, qel_CUtilStr& selected) override {
    MaybeThrow("GetIcon");
    icon = "text";
    selected = "text";
  }
  qel_CUtilPtr<qel_CGuiInterfNode> CreateNode() override {
    MaybeThrow("CreateNode");
    return qel_CUtilPtr<qel_CGuiInterfNode>(new FailNode);
  }
  qel_CGuiInterfDep* CreateEdit() override {
    MaybeThrow("CreateEdit");
    wxWindow* parent = m_Env != nullptr ? m_Env->EnvGetEditParentWnd() : nullptr;
    return parent != nullptr ? new FailEdit(parent) : nullptr;
  }
  qel_CUtilPtr<qel_CGuiInterfProp> CreateProp() override {
    MaybeThrow("CreateProp");
    return qel_CUtilPtr<qel_CGuiInterfProp>(new FailProp);
  }
  void SelfTest(qel_CUtilSet<qel_CUtilStr>& results) override {
    MaybeThrow("SelfTest");
    qel_CGuiInterfIlk::SelfTest(results);
  }

 private:
  qel_CUtilEye<qel_CGuiInterfEnv> m_Env;
};

void AddKinds(qel_CUtilPtrArray<qel_CGuiInterfIlk>& ilks) {
  MaybeThrow("AddKinds");
  ilks.InsertBack(new FailIlk);
}

}  // namespace

// Specific: asked before the sample kinds, which take any text or bytes.
QEL_GUI_INTERF_MODULE_PRECEDENCE("failing", AddKinds, qel_kGuiInterfPrecedenceSpecific)
